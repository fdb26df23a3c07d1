/*
 * Counts latencies in fixed-width buckets and walks them from the shortest up to find a
 * percentile, so a result is a bucket's lower edge and not an exact sample.
 */
#include "hosts/common/latency_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hosts {

void LatencyStats::add(std::chrono::microseconds latency) {
  // 250 microseconds go to bucket 2; a negative latency counts in bucket 0 and anything from one
  // second up in the last.
  auto bucket = static_cast<std::size_t>(
      std::clamp<std::int64_t>(latency / kResolution, 0, static_cast<std::int64_t>(kBuckets - 1)));
  ++buckets_[bucket];
  ++count_;
}

std::chrono::microseconds LatencyStats::percentile(double percent) const {
  if (count_ == 0) return {};
  // The rank-th smallest sample, counting from 1.
  auto rank = static_cast<std::uint64_t>(
      std::ceil(std::clamp(percent, 0.0, 100.0) * static_cast<double>(count_) / 100.0));
  // A percent of 0 gives rank 0, which the empty first bucket would already satisfy; rank 1 finds
  // the smallest sample.
  rank = std::max<std::uint64_t>(rank, 1);
  std::uint64_t seen = 0;
  for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
    seen += buckets_[bucket];
    if (seen >= rank) return kResolution * static_cast<std::int64_t>(bucket);
  }
  return kLongest;
}

std::string LatencyStats::summary(std::uint64_t presents) const {
  auto milliseconds = [](std::chrono::microseconds value) {
    return std::chrono::duration<double, std::milli>(value).count();
  };
  char line[160];
  std::snprintf(line, sizeof line,
                "input to present: median %.1f ms, 99th percentile %.1f ms of %llu inputs; "
                "%llu presents",
                milliseconds(percentile(50)), milliseconds(percentile(99)),
                static_cast<unsigned long long>(count_), static_cast<unsigned long long>(presents));
  return line;
}

}  // namespace hosts
