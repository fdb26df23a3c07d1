#include "services/sound.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "harness/fake_machine.h"
#include "tests/services/services_fixture.h"

namespace services_test {
namespace {

using PortWrites = std::vector<std::pair<std::uint16_t, std::uint8_t>>;

class SoundTest : public ::testing::Test {
 protected:
  // The divisors sent to timer channel 2, each as its low byte then its high byte.
  std::vector<std::uint16_t> divisors() const {
    std::vector<std::uint16_t> out;
    const PortWrites& writes = machine.port_writes;
    for (std::size_t i = 0; i < writes.size(); ++i) {
      if (writes[i].first != 0x42) continue;
      EXPECT_LT(i + 1, writes.size());
      if (i + 1 >= writes.size()) break;
      EXPECT_EQ(writes[i + 1].first, 0x42);
      out.push_back(static_cast<std::uint16_t>(writes[i].second | writes[i + 1].second << 8));
      ++i;
    }
    return out;
  }
  PortWrites writes_to(std::uint16_t port) const {
    PortWrites out;
    for (const auto& w : machine.port_writes) {
      if (w.first == port) out.push_back(w);
    }
    return out;
  }

  testing_support::FakeMachine machine;
  TestSoundSwitch sound_switch;
  services::Sound sound{machine, sound_switch};
};

TEST_F(SoundTest, SwapSweepOpensTheSpeakerSendsTheWholeTableAndCloses) {
  machine.port61 = 0x4C;
  sound.begin_sweep();
  EXPECT_EQ(machine.port_writes, (PortWrites{{0x61, 0x4F}, {0x43, 0xB6}}));
  for (int frame = 0; frame < 9; ++frame) sound.step();
  sound.end();
  EXPECT_EQ(divisors(), (std::vector<std::uint16_t>{60536, 47836, 35136, 22436, 15000, 22436, 35136,
                                                    47836, 60536}));
  EXPECT_EQ(machine.port_writes.back(), (std::pair<std::uint16_t, std::uint8_t>{0x61, 0x4C}));
  EXPECT_EQ(writes_to(0x61).size(), 2u);
}

TEST_F(SoundTest, ClearWhistleSendsEightDivisorsAndNeverTheLast) {
  sound.begin_whistle();
  for (int frame = 0; frame < 8; ++frame) sound.step();
  sound.end();
  EXPECT_EQ(divisors(), (std::vector<std::uint16_t>{2000, 550, 400, 300, 250, 200, 150, 100}));
}

TEST_F(SoundTest, StepsPastTheEndOfATableSendNothing) {
  sound.step();
  sound.step_back();
  EXPECT_TRUE(machine.port_writes.empty());
  sound.begin_whistle();
  for (int frame = 0; frame < 12; ++frame) sound.step();
  EXPECT_EQ(divisors().size(), 9u);
  EXPECT_EQ(divisors().back(), 50);
}

TEST_F(SoundTest, SirenAlternatesItsTwoTonesOnEveryFallStep) {
  sound.begin_siren();
  for (int step = 0; step < 7; ++step) sound.step_back();
  EXPECT_EQ(divisors(),
            (std::vector<std::uint16_t>{40000, 30000, 40000, 30000, 40000, 30000, 40000}));
  // A new falling phase starts again from the low tone.
  machine.port_writes.clear();
  sound.begin_siren();
  sound.step_back();
  EXPECT_EQ(divisors(), (std::vector<std::uint16_t>{40000}));
}

TEST_F(SoundTest, SoundOffLeavesTheSpeakerAndTheBellAlone) {
  sound_switch.on = false;
  sound.begin_sweep();
  sound.step();
  sound.begin_whistle();
  sound.step();
  sound.begin_siren();
  sound.step_back();
  sound.end();
  sound.tick_click();
  sound.beep();
  EXPECT_TRUE(machine.port_writes.empty());
  EXPECT_EQ(machine.bells, 0);
}

TEST_F(SoundTest, SoundSwitchedOnMidwayStartsFromTheEffectsFirstEntry) {
  sound_switch.on = false;
  sound.begin_whistle();
  sound_switch.on = true;
  sound.step();
  EXPECT_EQ(divisors(), (std::vector<std::uint16_t>{2000}));
}

TEST_F(SoundTest, BeepRingsTheBellWhenSoundIsOn) {
  sound.beep();
  EXPECT_EQ(machine.bells, 1);
  EXPECT_TRUE(machine.port_writes.empty());
}

TEST_F(SoundTest, TickClickPulsesTheDataBitTwiceWithTheGateClosedAndRestoresThePort) {
  machine.port61 = 0x4D;
  sound.tick_click();
  EXPECT_EQ(machine.port_writes,
            (PortWrites{{0x61, 0x4E}, {0x61, 0x4C}, {0x61, 0x4E}, {0x61, 0x4C}, {0x61, 0x4D}}));
}

}  // namespace
}  // namespace services_test
