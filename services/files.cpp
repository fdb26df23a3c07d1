#include "services/files.h"

#include <algorithm>
#include <string>

namespace services {

std::string_view Files::file_name_view() const {
  const char* begin = file_name_.data();
  const char* end = std::find(begin, begin + file_name_.size(), '\0');
  return {begin, static_cast<std::size_t>(end - begin)};
}

void Files::set_file_name(std::string_view name) {
  file_name_.fill('\0');
  // The last byte always stays zero, so the name is terminated whatever it was given.
  std::size_t length = std::min(name.size(), file_name_.size() - 1);
  std::copy_n(name.begin(), length, file_name_.begin());
}

LoadResult Files::read_file(machine::FileArea area, std::span<std::uint8_t> into,
                            bool refuse_larger) {
  machine::FileHandle file = machine_.open_file(area, file_name_view());
  if (file == machine::kNoFile) return {};
  int bytes = machine_.read_file(file, into);
  if (bytes < 0) {
    machine_.close_file(file);
    return {};
  }
  LoadResult result{LoadStatus::kLoaded, static_cast<std::size_t>(bytes)};
  if (refuse_larger) {
    std::uint8_t beyond = 0;
    int extra = machine_.read_file(file, {&beyond, 1});
    if (extra < 0) {
      result.status = LoadStatus::kFailed;
    } else if (extra > 0) {
      result.status = LoadStatus::kTooLarge;
    }
  }
  if (!machine_.close_file(file)) result.status = LoadStatus::kFailed;
  return result;
}

bool Files::write_game_state(std::span<const std::uint8_t> record) {
  machine::FileHandle file = machine_.create_file(machine::FileArea::kSaves, file_name_view());
  if (file == machine::kNoFile) return false;
  int written = machine_.write_file(file, record);
  if (written < 0 || static_cast<std::size_t>(written) < record.size()) {
    machine_.close_file(file);
    return false;
  }
  return machine_.close_file(file);
}

LoadResult Files::load_image(std::string_view name, std::string_view extension,
                             display::SheetBuffer& buffer) {
  std::string full_name(name);
  full_name += extension;
  set_file_name(full_name);
  std::span<std::uint8_t> storage = buffer.storage();
  LoadResult result = read_file(machine::FileArea::kArtwork,
                                storage.first(std::min(kMaxImageRead, storage.size())), true);
  if (result.ok()) buffer.set_loaded_size(result.bytes);
  return result;
}

LoadResult Files::load_tile_sheet(std::string_view name, std::string_view extension,
                                  display::SheetBuffer& tiles) {
  const std::array<char, 14> kept = file_name_;
  LoadResult result = load_image(name, extension, tiles);
  file_name_ = kept;
  return result;
}

}  // namespace services
