// The recorder's script for sequences of the program's calls, as a host reports them: which
// calls it writes, and the waits and passes that put each input in the same call of the replay.
#include "hosts/common/script_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/common/bios_clock.h"

namespace {

using hosts::ScriptRecorder;
using Call = ScriptRecorder::Call;

constexpr const char* kHeader = "recorded game-ega 2.0 09:30:00.01 mouse\n";

struct RecorderCase {
  const char* name;
  std::function<void(ScriptRecorder&)> calls;
  const char* script;  // after the header
};

// An idle at `tick` that returned at `returned`, as its deadline had it or not.
void idle(ScriptRecorder& r, std::uint64_t tick, std::uint64_t returned, bool as_deadline) {
  r.call_began(Call::kIdle, tick);
  r.call_returned(returned, as_deadline);
}

void pause(ScriptRecorder& r, std::uint64_t tick) {
  r.call_began(Call::kPause, tick);
  r.call_returned(tick, true);
}

constexpr std::nullopt_t kAsItReturns = std::nullopt;

const RecorderCase kCases[] = {
    // The pause at tick 2 is the first call there: the wait ends in it, and a pass lets it go.
    {"PlainCallsBeforeAnInputBecomeOneWaitToItsTick",
     [](ScriptRecorder& r) {
       idle(r, 0, 1, true);
       idle(r, 1, 2, true);
       pause(r, 2);
       r.call_began(Call::kIdle, 2);
       r.buttons(1, kAsItReturns);
       r.call_returned(2, false);
     },
     "wait 2\npass\nbuttons 1\npass\n"},
    {"InputHandedOverAsAnIdleReturnsRunsInTheTickBefore",
     [](ScriptRecorder& r) {
       r.call_began(Call::kIdle, 4);
       r.scan_code(0x4C, kAsItReturns);
       r.call_returned(9, false);
       idle(r, 9, 10, true);
     },
     "wait 4\nscan 4C\nwait 1\nwait 1\n"},
    {"InputGivenAtItsOwnTickRunsThere",
     [](ScriptRecorder& r) {
       r.call_began(Call::kIdle, 4);
       r.scan_code(0x4C, 7);
       r.call_returned(8, false);
     },
     "wait 3\nscan 4C\nwait 1\n"},
    {"PlainCallsAlreadyAtTheInputsTickEachGetAPass",
     [](ScriptRecorder& r) {
       idle(r, 3, 4, true);
       pause(r, 4);
       pause(r, 4);
       r.call_began(Call::kIdle, 4);
       r.keystroke(0x1C0D, kAsItReturns);
       r.call_returned(4, false);
     },
     "wait 1\npass\npass\nkeystroke 1C0D\npass\n"},
    {"AQuickClickIsTwoButtonStatesInOneCall",
     [](ScriptRecorder& r) {
       r.call_began(Call::kIdle, 0);
       r.buttons(1, kAsItReturns);
       r.buttons(0, kAsItReturns);
       r.call_returned(0, false);
       r.call_began(Call::kIdle, 0);
       r.buttons(1, kAsItReturns);
       r.call_returned(0, false);
     },
     "buttons 1\nbuttons 0\npass\nbuttons 1\npass\n"},
    {"MotionReadAfterACallGoesWithThatCall",
     [](ScriptRecorder& r) {
       idle(r, 0, 3, true);
       r.motion_read({-3, 4});
       idle(r, 3, 4, true);
     },
     "wait 2\nmove -3 4\nwait 1\nwait 1\n"},
    {"AReturnBeforeTheDeadlineWithNothingToReadStopsWithAPass",
     [](ScriptRecorder& r) {
       idle(r, 0, 2, true);
       idle(r, 2, 6, false);
       idle(r, 6, 7, true);
     },
     "wait 2\nwait 4\npass\nwait 1\n"},
    {"InputInAPauseRunsThereAndEndsIt",
     [](ScriptRecorder& r) {
       idle(r, 0, 1, true);
       r.call_began(Call::kPause, 1);
       r.scan_code(0x1F, kAsItReturns);
       r.call_returned(1, true);
       pause(r, 1);
     },
     "wait 1\nscan 1F\npass\npass\n"},
    {"AClosedWindowQuitsInTheCallWhereItWasSeen",
     [](ScriptRecorder& r) {
       idle(r, 0, 5, true);
       idle(r, 5, 6, true);
       r.call_began(Call::kIdle, 6);
       r.quit();
     },
     "wait 6\nquit\n"},
    {"TheLastCallIsWrittenWhenTheProgramEndsByItself",
     [](ScriptRecorder& r) {
       idle(r, 0, 1, true);
       idle(r, 1, 3, true);
     },
     "wait 1\nwait 2\n"},
    {"AProgramStoppedInsideACallIsReplayedUpToIt",
     [](ScriptRecorder& r) {
       idle(r, 0, 2, true);
       r.call_began(Call::kIdle, 2);
     },
     "wait 2\n"},
    {"OutputsRunAtTheirTick",
     [](ScriptRecorder& r) {
       idle(r, 0, 1, true);
       r.call_began(Call::kIdle, 1);
       r.output("screenshot", "a.png", 3);
       r.call_returned(5, true);
     },
     "wait 1\nwait 2\nscreenshot a.png\nwait 2\n"},
};

class ScriptRecorderTest : public ::testing::TestWithParam<RecorderCase> {};

TEST_P(ScriptRecorderTest, WritesThisScript) {
  auto out = std::make_unique<std::ostringstream>();
  std::ostringstream* text = out.get();
  ScriptRecorder recorder(std::move(out), {"game-ega", "2.0", {9, 30, 0, 1}, true});
  GetParam().calls(recorder);
  recorder.finish();
  EXPECT_EQ(text->str(), std::string(kHeader) + GetParam().script);
}

INSTANTIATE_TEST_SUITE_P(Calls, ScriptRecorderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RecorderCase>& info) {
                           return std::string(info.param.name);
                         });

// The header's time starts the replay on the recorded tick, whatever tick of the day that was.
TEST(RecordedStartTime, StartsTheReplayOnTheSameTick) {
  for (std::uint64_t tick : {0ull, 1ull, 622662ull, 786520ull, 1573039ull, 1573040ull}) {
    SCOPED_TRACE(tick);
    machine::TimeOfDay time = hosts::recorded_start_time(tick);
    EXPECT_EQ(hosts::first_tick_at_or_after(time), tick % machine::kTicksPerDay);
  }
}

}  // namespace
