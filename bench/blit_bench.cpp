// Blit throughput of both back-ends per sprite kind, each against a plain memory copy of the
// same number of sprite bytes, and the conversion of a whole frame into the pixels a host
// presents. After the runs, one line per kind and program gives blit time / copy time from the
// medians, with game-cga's time beside game-ega's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/cga/cga_display.h"
#include "display/draw.h"
#include "display/ega/ega_display.h"
#include "harness/fake_machine.h"
#include "tools/sheetcodec/cga_sheet.h"
#include "tools/sheetcodec/ega_sheet.h"

namespace {

using sheetcodec::IndexedImage;

struct SpriteKind {
  const char* name;
  int width;
  int height;
  int x;
  bool transparent;
  bool mirrored;
};

constexpr SpriteKind kKinds[] = {
    {"opaque_full_screen", 320, 200, 0, false, false},
    {"sprite16_aligned", 16, 16, 64, true, false},
    {"sprite16_unaligned", 16, 16, 67, true, false},
    {"sprite16_mirrored", 16, 16, 67, true, true},
};

struct Program {
  const char* name;
  // The sheet of one sprite in the program's format, and the bytes its record draws from.
  std::vector<std::uint8_t> (*sheet)(const SpriteKind& kind);
  std::size_t (*sprite_bytes)(const SpriteKind& kind);
  std::unique_ptr<display::Backend> (*make)(machine::Machine& machine);
};

// A picture with a fifth of its pixels transparent, so that the mask test has work to do.
IndexedImage pattern(int width, int height, int colours) {
  IndexedImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int c = (x * 7 + y * 3) % 20;
      image.set(x, y, static_cast<std::uint8_t>(c < 4 ? 0 : c % (colours - 1) + 1));
    }
  }
  return image;
}

std::vector<std::uint8_t> ega_sheet(const SpriteKind& kind) {
  return sheetcodec::assemble_ega_sheet(
      {sheetcodec::encode_ega_record(pattern(kind.width, kind.height, 16))});
}

std::size_t ega_bytes(const SpriteKind& kind) {
  return static_cast<std::size_t>((kind.width + 15) / 16 * 2) * 4 *
         static_cast<std::size_t>(kind.height);
}

// Colour 0 lets the screen through, as the artwork's masks do.
std::vector<std::uint8_t> cga_sheet(const SpriteKind& kind) {
  IndexedImage image = pattern(kind.width, kind.height, 4);
  IndexedImage mask(kind.width, kind.height);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) mask.pixels[i] = image.pixels[i] ? 0 : 3;
  return sheetcodec::assemble_cga_sheet(
      {sheetcodec::encode_cga_record(image, kind.transparent ? &mask : nullptr)});
}

std::size_t cga_bytes(const SpriteKind& kind) {
  return static_cast<std::size_t>((kind.width + 3) / 4) * static_cast<std::size_t>(kind.height) *
         (kind.transparent ? 2 : 1);
}

const Program kPrograms[] = {
    {"ega", ega_sheet, ega_bytes,
     [](machine::Machine& m) -> std::unique_ptr<display::Backend> {
       return std::make_unique<display::ega::EgaDisplay>(m);
     }},
    {"cga", cga_sheet, cga_bytes,
     [](machine::Machine& m) -> std::unique_ptr<display::Backend> {
       return std::make_unique<display::cga::CgaDisplay>(m);
     }},
};

// A picture-sized buffer holding the program's sheet of one sprite of the kind.
display::SheetBuffer loaded_sheet(const Program& program, const SpriteKind& kind) {
  std::vector<std::uint8_t> bytes = program.sheet(kind);
  display::SheetBuffer sheet(display::kPictureBufferSize);
  std::memcpy(sheet.storage().data(), bytes.data(), bytes.size());
  sheet.set_loaded_size(bytes.size());
  return sheet;
}

void blit(benchmark::State& state, const Program& program, const SpriteKind& kind) {
  testing_support::FakeMachine machine;
  std::unique_ptr<display::Backend> backend = program.make(machine);
  backend->video_init('\0');
  display::SheetBuffer sheet = loaded_sheet(program, kind);

  display::BlitRequest r;
  r.sheet = &sheet;
  r.sprite = 1;
  r.x = static_cast<std::int16_t>(kind.x);
  r.y = 40;
  if (kind.height == 200) r.y = 0;
  r.transparent = kind.transparent;
  r.mirrored = kind.mirrored;
  r.clip = kind.transparent ? 0 : display::kClipColumns | display::kClipRows;
  for (auto _ : state) {
    backend->blit(r);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * program.sprite_bytes(kind)));
}

void copy(benchmark::State& state, std::size_t size) {
  std::vector<std::uint8_t> from(size, 0x5A);
  std::vector<std::uint8_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * from.size()));
}

// The whole screen as the 0x00RRGGBB pixels a host presents, after a full-screen picture.
void frame(benchmark::State& state, const Program& program) {
  testing_support::FakeMachine machine;
  std::unique_ptr<display::Backend> backend = program.make(machine);
  backend->video_init('\0');
  display::SheetBuffer sheet = loaded_sheet(program, kKinds[0]);
  display::draw_picture(*backend, sheet, 1, 0, 0);
  std::vector<std::uint32_t> pixels(machine::kScreenWidth * machine::kScreenHeight);
  std::span<std::uint32_t, machine::kScreenWidth * machine::kScreenHeight> out(pixels.data(),
                                                                               pixels.size());
  for (auto _ : state) {
    backend->render_frame(out);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// Prints the usual table, then the ratio of the medians of each "blit/PROGRAM/KIND" and
// "memcpy/PROGRAM/KIND", and the frame times of both programs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n");
    for (const SpriteKind& kind : kKinds) {
      std::map<std::string, double> blits;  // by program name
      for (const Program& program : kPrograms) {
        std::string suffix = std::string(program.name) + "/" + kind.name;
        auto b = medians_.find("blit/" + suffix);
        auto c = medians_.find("memcpy/" + suffix);
        if (b == medians_.end() || c == medians_.end() || c->second <= 0) continue;
        blits[program.name] = b->second;
        std::printf("ratio %s %-20s blit %10.1f ns  memcpy %8.1f ns  blit/memcpy %6.1f\n",
                    program.name, kind.name, b->second, c->second, b->second / c->second);
      }
      if (blits["ega"] > 0 && blits["cga"] > 0) {
        std::printf("ratio cga/ega %-20s %6.2f\n", kind.name, blits["cga"] / blits["ega"]);
      }
    }
    for (const Program& program : kPrograms) {
      auto f = medians_.find(std::string("frame/") + program.name);
      if (f != medians_.end()) std::printf("frame %s %10.1f ns\n", program.name, f->second);
    }
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const Program& program : kPrograms) {
    for (const SpriteKind& kind : kKinds) {
      std::string suffix = std::string(program.name) + "/" + kind.name;
      benchmark::RegisterBenchmark(("blit/" + suffix).c_str(), blit, program, kind);
      benchmark::RegisterBenchmark(("memcpy/" + suffix).c_str(), copy, program.sprite_bytes(kind));
    }
    benchmark::RegisterBenchmark((std::string("frame/") + program.name).c_str(), frame, program);
  }
  // Nine repetitions and their aggregates unless the command line says otherwise: the later flag
  // wins.
  std::string repetitions = "--benchmark_repetitions=9";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  std::vector<char*> arguments{argv[0], repetitions.data(), aggregates.data()};
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
