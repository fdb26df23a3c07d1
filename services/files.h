// Whole-file load and save through the one shared file-name buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "display/sheet.h"
#include "machine/machine.h"

namespace services {

inline constexpr std::size_t kMaxImageRead = 40000;

enum class LoadStatus { kLoaded, kFailed, kTooLarge };

struct LoadResult {
  LoadStatus status = LoadStatus::kFailed;
  std::size_t bytes = 0;
  bool ok() const { return status == LoadStatus::kLoaded; }
};

class Files {
 public:
  explicit Files(machine::Machine& machine) : machine_(machine) {}

  // 14 bytes: an image name ("des4.img") or the save name ("ABC.mem"), zero-terminated.
  std::array<char, 14>& file_name() { return file_name_; }
  const std::array<char, 14>& file_name() const { return file_name_; }
  std::string_view file_name_view() const;
  void set_file_name(std::string_view name);

  // Reads the named file (at most into.size() bytes) with one read; shorter files count as
  // success. A file longer than `into` is reported as too large when `refuse_larger`.
  LoadResult read_file(machine::FileArea area, std::span<std::uint8_t> into, bool refuse_larger);
  // Creates or replaces the named save with exactly these bytes; false on any failure.
  bool write_game_state(std::span<const std::uint8_t> record);

  // Copies `name` + `extension` into the file name and loads it whole into the buffer, never
  // more than the buffer holds.
  LoadResult load_image(std::string_view name, std::string_view extension,
                        display::SheetBuffer& buffer);
  // As load_image of a tile sheet, keeping the file name (a save name being typed).
  LoadResult load_tile_sheet(std::string_view name, std::string_view extension,
                             display::SheetBuffer& tiles);

 private:
  machine::Machine& machine_;
  std::array<char, 14> file_name_{};
};

}  // namespace services
