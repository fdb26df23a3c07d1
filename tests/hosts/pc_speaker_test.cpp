#include "hosts/common/pc_speaker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using hosts::PcSpeaker;
using hosts::SpeakerEvent;
using hosts::SpeakerEventKind;

std::string describe(const SpeakerEvent& event) {
  switch (event.kind) {
    case SpeakerEventKind::kOn:
      return "on " + std::to_string(event.divisor);
    case SpeakerEventKind::kOff:
      return "off";
    case SpeakerEventKind::kClick:
      return "click";
    case SpeakerEventKind::kBell:
      return "bell";
  }
  return "?";
}

struct PortCase {
  const char* what;
  std::vector<std::pair<std::uint16_t, std::uint8_t>> writes;
  std::vector<std::string> events;
};

// Divisor 1193 (04A9h) is about 1000 Hz; 2711 (0A97h) about 440 Hz.
const PortCase kPortCases[] = {
    {"programmed, then gate and data opened",
     {{0x43, 0xB6}, {0x42, 0xA9}, {0x42, 0x04}, {0x61, 0x03}},
     {"on 1193"}},
    {"opened first, then programmed: the tone starts with the divisor",
     {{0x61, 0x03}, {0x43, 0xB6}, {0x42, 0xA9}, {0x42, 0x04}},
     {"on 0", "on 1193"}},
    {"divisor changed while sounding, then closed",
     {{0x43, 0xB6},
      {0x42, 0xA9},
      {0x42, 0x04},
      {0x61, 0x4B},
      {0x42, 0x97},
      {0x42, 0x0A},
      {0x61, 0x48}},
     {"on 1193", "on 2711", "off"}},
    {"only the gate or only the data bit: silence",
     {{0x43, 0xB6}, {0x42, 0xA9}, {0x42, 0x04}, {0x61, 0x01}, {0x61, 0x00}},
     {}},
    {"data bit dropped by hand with the gate closed clicks once per fall",
     {{0x61, 0x02}, {0x61, 0x02}, {0x61, 0x00}, {0x61, 0x02}, {0x61, 0x00}, {0x61, 0x00}},
     {"click", "click"}},
    {"the clock's double pulse in the middle of a tone: both pulses click",
     {{0x43, 0xB6},
      {0x42, 0xA9},
      {0x42, 0x04},
      {0x61, 0x03},
      {0x61, 0x02},
      {0x61, 0x00},
      {0x61, 0x02},
      {0x61, 0x00},
      {0x61, 0x03}},
     {"on 1193", "off", "click", "click", "on 1193"}},
    {"a control word for another channel does not disturb the byte order",
     {{0x43, 0xB6}, {0x42, 0xA9}, {0x43, 0x36}, {0x42, 0x04}, {0x61, 0x03}},
     {"on 1193"}},
    {"a new control word restarts at the low byte",
     {{0x43, 0xB6}, {0x42, 0x11}, {0x43, 0xB6}, {0x42, 0xA9}, {0x42, 0x04}, {0x61, 0x03}},
     {"on 1193"}},
    {"other ports are ignored", {{0x20, 0x20}, {0x40, 0x12}, {0x60, 0x01}}, {}},
};

TEST(PcSpeakerTest, PortWritesGiveTheseEvents) {
  for (const PortCase& c : kPortCases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> events;
    PcSpeaker speaker([&](const SpeakerEvent& event) { events.push_back(describe(event)); });
    for (auto [port, value] : c.writes) speaker.write_port(port, value);
    EXPECT_EQ(events, c.events);
  }
}

TEST(PcSpeakerTest, PortsReadBackAndBellIsAnEvent) {
  std::vector<std::string> events;
  PcSpeaker speaker([&](const SpeakerEvent& event) { events.push_back(describe(event)); });
  EXPECT_EQ(speaker.read_port(0x61), 0);
  speaker.write_port(0x61, 0x4F);
  EXPECT_EQ(speaker.read_port(0x61), 0x4F);
  EXPECT_EQ(speaker.read_port(0x42), 0);
  EXPECT_TRUE(speaker.tone_on());
  speaker.bell();
  EXPECT_EQ(events, (std::vector<std::string>{"on 0", "bell"}));
}

}  // namespace
