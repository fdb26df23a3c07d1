// The window host's own share of a present: scaling the frame into the picture (the whole
// picture, as after a change of size, and the 16 x 16 patch a pointer move changes), finding
// what changed, and opening the audio device, which the first picture no longer waits for.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "hosts/common/frame_scaler.h"
#include "hosts/sdl/sdl_audio.h"

namespace {

using hosts::FramePixels;
using hosts::FrameScaler;
using hosts::kFramePixels;
using hosts::Rect;
using hosts::Size;

std::vector<std::uint32_t> frame_of_runs() {
  std::mt19937 random(1);
  std::vector<std::uint32_t> frame(kFramePixels);
  std::uint32_t colour = 0;
  for (std::uint32_t& pixel : frame) {
    if (random() % 8 == 0) colour = random() & 0xFFFFFFu;
    pixel = colour;
  }
  return frame;
}

// Arguments: the picture's width and height, and whether only a pointer's patch changed.
void BM_ScalePicture(benchmark::State& state) {
  Size picture{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  bool patch = state.range(2) != 0;
  std::vector<std::uint32_t> frame = frame_of_runs();
  std::vector<std::uint32_t> out(static_cast<std::size_t>(picture.w) * picture.h);
  FrameScaler scaler;
  scaler.set_output(picture);
  Rect region = patch ? scaler.output_of({150, 90, 16, 16}) : Rect{0, 0, picture.w, picture.h};
  for (auto _ : state) {
    scaler.scale(FramePixels(frame.data(), kFramePixels), region,
                 out.data() + region.y * picture.w + region.x, picture.w);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * region.w * region.h);
}
BENCHMARK(BM_ScalePicture)
    ->ArgNames({"w", "h", "patch"})
    ->Args({1280, 960, 0})
    ->Args({1440, 1080, 0})
    ->Args({1280, 960, 1})
    ->Args({1440, 1080, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_ChangedRect(benchmark::State& state) {
  std::vector<std::uint32_t> before = frame_of_runs();
  std::vector<std::uint32_t> after = before;
  after[100 * 320 + 160] ^= 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(hosts::changed_rect(FramePixels(before.data(), kFramePixels),
                                                 FramePixels(after.data(), kFramePixels)));
  }
}
BENCHMARK(BM_ChangedRect)->Unit(benchmark::kMicrosecond);

// The default device, as the machine has it (SDL_AUDIODRIVER chooses another).
void BM_OpenAudio(benchmark::State& state) {
  for (auto _ : state) {
    hosts::sdl::AudioOutput audio("present_bench", false);
    benchmark::DoNotOptimize(audio.wait_until_open());
  }
}
BENCHMARK(BM_OpenAudio)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
