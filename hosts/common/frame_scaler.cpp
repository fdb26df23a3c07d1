/*
 * Scales the machine's frame to the picture size from two tables: one Tap per output column and
 * one per output row, naming the source pixel to read and how much of the next to mix in.
 * set_output builds the tables and must come before output_of and scale, which read them.
 * changed_rect finds a rectangle in frame pixels, output_of turns such a rectangle into picture
 * pixels, and scale redraws a region given in those. scale keeps its mixed row in a member, so two
 * calls on one FrameScaler must not overlap.
 */
#include "hosts/common/frame_scaler.h"

#include <algorithm>
#include <cstring>

namespace hosts {
namespace {

constexpr int kWidth = machine::kScreenWidth;
constexpr int kHeight = machine::kScreenHeight;

// The outputs [begin, end) whose taps read any of the source pixels [first, last).
std::pair<int, int> outputs_reading(const std::vector<Tap>& taps, int first, int last) {
  auto reads_up_to = [](const Tap& tap) { return tap.first + (tap.next_weight > 0 ? 1 : 0); };
  // The taps rise in source order, so the outputs found are one unbroken run: from the first tap
  // whose last pixel read reaches `first` up to the tap that starts at or past `last`.
  auto begin = std::find_if(taps.begin(), taps.end(),
                            [&](const Tap& tap) { return reads_up_to(tap) >= first; });
  auto end = std::find_if(begin, taps.end(), [&](const Tap& tap) { return tap.first >= last; });
  return {static_cast<int>(begin - taps.begin()), static_cast<int>(end - taps.begin())};
}

}  // namespace

std::vector<Tap> axis_taps(int source, int output, int factor) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(output, 0)));
  if (source <= 0 || output <= 0) return taps;
  if (output < source) {
    for (int d = 0; d < output; ++d) {
      // The source pixel under the output pixel's centre: from 320 to 160, output 0 reads 1 * 320
      // / 320 = pixel 1.
      taps[static_cast<std::size_t>(d)].first =
          static_cast<int>((2 * static_cast<long long>(d) + 1) * source / (2LL * output));
    }
    return taps;
  }
  // In units of 1/output of a scaled-up pixel: output pixel d covers [d I, (d + 1) I) with I the
  // scaled-up length, source pixel s covers [s k output, (s + 1) k output).
  long long scaled = static_cast<long long>(std::max(factor, 1)) * source;
  long long source_length = static_cast<long long>(std::max(factor, 1)) * output;
  for (int d = 0; d < output; ++d) {
    // The output is no smaller than the source here, so a stretch touches at most two source
    // pixels. From 200 to 300 with factor 2, scaled is 400 and source_length 600: output 0 is
    // pixel 0 alone, output 1 has 200 of its 400 in pixel 1 (weight 128), output 2 is pixel 1
    // alone.
    long long start = d * scaled;
    long long first = start / source_length;
    long long into_next = std::max(0LL, start + scaled - (first + 1) * source_length);
    Tap& tap = taps[static_cast<std::size_t>(d)];
    tap.first = static_cast<int>(first);
    tap.next_weight = static_cast<int>((into_next * 256 + scaled / 2) / scaled);
  }
  return taps;
}

void FrameScaler::set_output(Size picture) {
  // The empty check lets a first call build the tables even if its size equals the initial
  // output_.
  if (picture == output_ && !columns_.empty()) return;
  output_ = picture;
  Size factors = whole_scale_factors({0, 0, picture.w, picture.h}, {});
  columns_ = axis_taps(kWidth, picture.w, factors.w);
  rows_ = axis_taps(kHeight, picture.h, factors.h);
  bool columns_whole = picture.w == factors.w * kWidth;
  column_factor_ = columns_whole ? factors.w : 0;
  mixed_row_.assign(kWidth, 0);
}

Rect FrameScaler::output_of(Rect source) const {
  auto [left, right] = outputs_reading(columns_, source.x, source.x + source.w);
  auto [top, bottom] = outputs_reading(rows_, source.y, source.y + source.h);
  // A shrunken picture skips source pixels, so a change may reach no output at all.
  if (left >= right || top >= bottom) return {};
  return {left, top, right - left, bottom - top};
}

void FrameScaler::scale(FramePixels frame, Rect region, std::uint32_t* out, std::ptrdiff_t pitch) {
  region.w = std::min(region.w, output_.w - region.x);
  region.h = std::min(region.h, output_.h - region.y);
  if (region.w <= 0 || region.h <= 0 || region.x < 0 || region.y < 0) return;
  const int right = region.x + region.w;
  // The source columns this region reads, for mixing two rows.
  const int first_column = columns_[static_cast<std::size_t>(region.x)].first;
  const int last_column =
      std::min(kWidth - 1, columns_[static_cast<std::size_t>(right - 1)].first + 1);

  const Tap* previous = nullptr;
  for (int y = region.y; y < region.y + region.h; ++y, out += pitch) {
    const Tap& row = rows_[static_cast<std::size_t>(y)];
    // A row of the same tap as the one above is the same pixels.
    if (previous != nullptr && *previous == row) {
      std::memcpy(out, out - pitch, static_cast<std::size_t>(region.w) * sizeof(std::uint32_t));
      continue;
    }
    previous = &row;

    const std::uint32_t* source = frame.data() + static_cast<std::ptrdiff_t>(row.first) * kWidth;
    if (row.next_weight > 0) {
      const std::uint32_t* next = source + (row.first + 1 < kHeight ? kWidth : 0);
      for (int x = first_column; x <= last_column; ++x) {
        mixed_row_[static_cast<std::size_t>(x)] = blend(source[x], next[x], row.next_weight);
      }
      source = mixed_row_.data();
    }

    if (column_factor_ > 0) {
      const int factor = column_factor_;
      int x = region.x;
      while (x < right) {
        int from = x / factor;
        // A region may begin inside a run: with factor 4 and x = 6, `from` is 1 and run_end 8, so
        // two pixels are filled before the runs of four.
        int run_end = std::min(right, (from + 1) * factor);
        std::fill(out + (x - region.x), out + (run_end - region.x), source[from]);
        x = run_end;
      }
    } else {
      for (int x = region.x; x < right; ++x) {
        const Tap& column = columns_[static_cast<std::size_t>(x)];
        std::uint32_t pixel = source[column.first];
        out[x - region.x] =
            column.next_weight > 0
                ? blend(pixel, source[std::min(column.first + 1, kWidth - 1)], column.next_weight)
                : pixel;
      }
    }
  }
}

Rect changed_rect(FramePixels before, FramePixels after) {
  auto row_differs = [&](int y) {
    return std::memcmp(before.data() + y * kWidth, after.data() + y * kWidth,
                       kWidth * sizeof(std::uint32_t)) != 0;
  };
  int top = 0;
  while (top < kHeight && !row_differs(top)) ++top;
  if (top == kHeight) return {};
  // Row `top` is known to differ, so this scan stops there at the latest and needs no bound.
  int bottom = kHeight;
  while (!row_differs(bottom - 1)) --bottom;
  int left = kWidth;
  int right = 0;
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* a = before.data() + y * kWidth;
    const std::uint32_t* b = after.data() + y * kWidth;
    // Only pixels outside the bounds found so far can widen them, so both scans of a row end
    // there.
    for (int x = 0; x < left; ++x) {
      if (a[x] != b[x]) {
        left = x;
        break;
      }
    }
    for (int x = kWidth - 1; x >= right; --x) {
      if (a[x] != b[x]) {
        right = x + 1;
        break;
      }
    }
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace hosts
