// Blit throughput of the 16-colour back-end per sprite kind, each against a plain memory copy of
// the same number of sprite bytes. After the runs, one line per kind gives blit time / copy time
// from the medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "display/draw.h"
#include "display/ega/ega_display.h"
#include "harness/fake_machine.h"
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

// A picture with a fifth of its pixels transparent, so that the mask test has work to do.
IndexedImage pattern(int width, int height) {
  IndexedImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int c = (x * 7 + y * 3) % 20;
      image.set(x, y, static_cast<std::uint8_t>(c < 4 ? 0 : c % 15 + 1));
    }
  }
  return image;
}

std::size_t sprite_bytes(const SpriteKind& kind) {
  return static_cast<std::size_t>((kind.width + 15) / 16 * 2) * 4 *
         static_cast<std::size_t>(kind.height);
}

void blit(benchmark::State& state, const SpriteKind& kind) {
  testing_support::FakeMachine machine;
  display::ega::EgaDisplay backend(machine);
  backend.video_init('\0');
  std::vector<std::uint8_t> bytes = sheetcodec::assemble_ega_sheet(
      {sheetcodec::encode_ega_record(pattern(kind.width, kind.height))});
  display::SheetBuffer sheet(display::kPictureBufferSize);
  std::memcpy(sheet.storage().data(), bytes.data(), bytes.size());
  sheet.set_loaded_size(bytes.size());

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
    backend.blit(r);
    benchmark::DoNotOptimize(backend.plane(0).data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sprite_bytes(kind)));
}

void copy(benchmark::State& state, const SpriteKind& kind) {
  std::vector<std::uint8_t> from(sprite_bytes(kind), 0x5A);
  std::vector<std::uint8_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * from.size()));
}

// Prints the usual table, then the ratio of the medians of each "blit/KIND" and "memcpy/KIND".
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
    for (const SpriteKind& kind : kKinds) {
      auto b = medians_.find(std::string("blit/") + kind.name);
      auto c = medians_.find(std::string("memcpy/") + kind.name);
      if (b == medians_.end() || c == medians_.end() || c->second <= 0) continue;
      std::printf("ratio %-20s blit %10.1f ns  memcpy %8.1f ns  blit/memcpy %6.1f\n", kind.name,
                  b->second, c->second, b->second / c->second);
    }
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const SpriteKind& kind : kKinds) {
    benchmark::RegisterBenchmark((std::string("blit/") + kind.name).c_str(), blit, kind)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark((std::string("memcpy/") + kind.name).c_str(), copy, kind)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
