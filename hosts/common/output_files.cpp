#include "hosts/common/output_files.h"

#include <fstream>
#include <span>
#include <vector>

#include "png/png_writer.h"

namespace hosts {
namespace {

bool write_whole_file(const std::string& path, const char* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

bool write_screenshot(const std::string& path, const machine::FrameSource& source) {
  constexpr std::size_t kPixels = std::size_t{machine::kScreenWidth} * machine::kScreenHeight;
  std::vector<std::uint32_t> pixels(kPixels);
  source.render_frame(std::span<std::uint32_t, kPixels>(pixels.data(), kPixels));
  return png::write_rgb(path, machine::kScreenWidth, machine::kScreenHeight, pixels);
}

bool write_state(const std::string& path, const machine::Inspector& inspector,
                 std::uint64_t ticks_since_start) {
  std::string json = inspector.state_json(ticks_since_start) + "\n";
  return write_whole_file(path, json.data(), json.size());
}

bool write_record(const std::string& path, const machine::Inspector& inspector) {
  std::span<const std::uint8_t> record = inspector.record();
  return write_whole_file(path, reinterpret_cast<const char*>(record.data()), record.size());
}

}  // namespace hosts
