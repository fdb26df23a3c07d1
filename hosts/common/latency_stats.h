// A host's --stats figures: how long each input took to reach the screen, kept as a
// histogram to a tenth of a millisecond (a second and more count as one second), so that a
// session of any length keeps the same few kilobytes.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace hosts {

class LatencyStats {
 public:
  static constexpr std::chrono::microseconds kResolution{100};
  static constexpr std::chrono::microseconds kLongest{1'000'000};

  void add(std::chrono::microseconds latency);
  std::uint64_t count() const { return count_; }
  // The value below which `percent` of the samples lie (nearest rank, 0 to 100), to the
  // resolution; zero without samples.
  std::chrono::microseconds percentile(double percent) const;
  // "input to present: median 4.2 ms, 99th percentile 15.1 ms of 812 inputs; 903 presents"
  std::string summary(std::uint64_t presents) const;

 private:
  static constexpr std::size_t kBuckets = static_cast<std::size_t>(kLongest / kResolution) + 1;
  std::array<std::uint32_t, kBuckets> buckets_{};
  std::uint64_t count_ = 0;
};

}  // namespace hosts
