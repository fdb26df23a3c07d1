// The disk errors a player can cause, through the script host on real folders: a save folder
// that cannot be written is a write-protected disk, a missing one an empty drive. Each is shown
// in the message area until a key is pressed, then erased, and the operation fails as any
// failed one does; any other failure beeps and says why on standard error.
#include "shell/disk_errors.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "display/ega/ega_display.h"
#include "harness/fake_machine.h"
#include "harness/saved_records.h"
#include "harness/scenario.h"
#include "play/shapes.h"
#include "services/services.h"
#include "tests/display/screen_pixels.h"
#include "tests/shell/dialog_support.h"

namespace {

using dialog_test::SaveFolder;
using scenario::json_number;
using scenario::json_string;

using dialog_test::run_unprivileged;

struct DiskErrorCase {
  const char* name;
  bool read_only;     // the folder is there but cannot be written; otherwise it is missing
  std::string lines;  // up to the moment the error is met
  const char* message;
  bool failed_ok;  // the error came from "ok": a beep and an emptied name follow
};

void PrintTo(const DiskErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class DiskError : public ::testing::TestWithParam<DiskErrorCase> {};

TEST_P(DiskError, IsShownUntilAKeyThenErasedAndTheOperationFails) {
  const DiskErrorCase& c = GetParam();
  SaveFolder folder(c.name);
  const play::GameState& game = saved_records::hand_made_record(play::kLargeSquares);
  folder.put("OLD.mem", game);
  std::filesystem::path save_dir = folder.path();
  // Readable by anyone and written by its owner only; the test's user is not its owner.
  std::filesystem::permissions(
      folder.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                         std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                         std::filesystem::perms::others_exec);
  if (c.read_only) {
    std::filesystem::permissions(
        folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                           std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                           std::filesystem::perms::others_read |
                           std::filesystem::perms::others_exec);
  } else {
    save_dir /= "missing";
  }
  std::string script = c.lines +
                       "wait 10\nstate during.json\nscreenshot during.png\nwait 20\n"
                       "state still.json\nkey space\nwait 5\nstate after.json\n"
                       "point 300 190\nwait 2\nscreenshot after.png\n";
  scenario::Run run = run_unprivileged(c.name, script, save_dir);
  ASSERT_EQ(run.exit_status, 0);

  std::string during = run.read("during.json");
  EXPECT_EQ(json_string(during, "screen"), "file_dialog");
  EXPECT_EQ(dialog_test::message_of(during),
            "\"" + std::string(c.message) + "\", \"APPUYER SUR\", \"UNE TOUCHE\"");
  EXPECT_EQ(dialog_test::message_of(run.read("still.json")), dialog_test::message_of(during))
      << "the message waits for a key";
  dialog_test::Picture shown = dialog_test::read_picture(run.folder / "during.png");
  int ink = 0;
  for (int y = 16; y < 72; ++y) {
    for (int x = 184; x < 304; ++x) ink += shown.at(x, y) == dialog_test::kInk;
  }
  EXPECT_GT(ink, 300) << "three lines of black text on cream";
  EXPECT_EQ(shown.at(180, 2), dialog_test::kPaper);
  // The error line keeps off both edges of the area (x 176 to 303) alike, as far as its 15
  // cells of 8 pixels allow in the area's 16.
  int left = 320;
  int right = -1;
  for (int y = 16; y < 24; ++y) {
    for (int x = 176; x < 304; ++x) {
      if (shown.at(x, y) != dialog_test::kInk) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_GE(left - 176, 3) << "from x " << left << " to " << right;
  EXPECT_GE(303 - right, 3) << "from x " << left << " to " << right;

  std::string after = run.read("after.json");
  EXPECT_EQ(dialog_test::message_of(after), "");
  EXPECT_EQ(json_string(after, "screen"), "file_dialog");
  // The whole area is blank cells now, over what was there before.
  dialog_test::Picture erased = dialog_test::read_picture(run.folder / "after.png");
  for (int y = 0; y < 78; ++y) {
    for (int x = 176; x < 304; ++x) {
      ASSERT_EQ(erased.at(x, y), dialog_test::kPaper) << x << "," << y;
    }
  }
  dialog_test::DialogState d = dialog_test::dialog_of(after);
  EXPECT_EQ(d.name_count, c.read_only ? 1 : 0);
  if (c.failed_ok) {
    EXPECT_EQ(d.name_field, "");
    EXPECT_NE(run.read("sound.log").find(" bell\n"), std::string::npos);
  }
  if (c.read_only) {
    EXPECT_EQ(dialog_test::first_difference(folder.read("OLD.mem"), game.bytes()), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, DiskError,
    ::testing::Values(DiskErrorCase{"ReadOnlyFolderWhileSaving", true,
                                    dialog_test::open_dialog(true) + dialog_test::type_name("OLD") +
                                        "click 135 155\n",
                                    "WRITE PROTECTED", true},
                      // The listing ends at the error: no names.
                      DiskErrorCase{"MissingFolderWhileListing", false,
                                    "wait 90\nclick 198 60\nwait 5\nkey space\n", "DRIVE NOT READY",
                                    false},
                      DiskErrorCase{"MissingFolderWhileSaving", false,
                                    dialog_test::open_dialog(true) + "key space\nwait 5\n" +
                                        dialog_test::type_name("NEW") + "click 135 155\n",
                                    "DRIVE NOT READY", true},
                      DiskErrorCase{"MissingFolderWhileLoading", false,
                                    dialog_test::open_dialog(false) + "key space\nwait 5\n" +
                                        dialog_test::type_name("OLD") + "click 135 155\n",
                                    "DRIVE NOT READY", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither disk error: the save fails with a beep, and standard error says why; the old save
// stays whole.
TEST(DiskError, AFullDiskBeepsAndSaysWhyOnStandardError) {
  SaveFolder folder("full_disk");
  const play::GameState& game = saved_records::hand_made_record(play::kSmallSquares);
  folder.put("FULL.mem", game);
  std::string script = dialog_test::open_dialog(true) + dialog_test::type_name("full") +
                       dialog_test::kOk + "wait 5\nstate after.json\n";

  // A file size limit makes the disk look full after 4000 bytes; the run's own small outputs
  // still fit.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
  rlimit limited = saved;
  limited.rlim_cur = 4000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  testing::internal::CaptureStderr();
  scenario::Run run = scenario::run_script("full_disk", script, {}, folder.path());
  std::string errors = testing::internal::GetCapturedStderr();
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);

  ASSERT_EQ(run.exit_status, 0);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_EQ(errors.find("game-ega: cannot save FULL.mem in " + folder.path().string() + ": "), 0u)
      << errors;
  std::string after = run.read("after.json");
  EXPECT_EQ(dialog_test::message_of(after), "");
  EXPECT_EQ(dialog_test::dialog_of(after).name_field, "");
  EXPECT_NE(run.read("sound.log").find(" bell\n"), std::string::npos);
  EXPECT_EQ(dialog_test::first_difference(folder.read("FULL.mem"), game.bytes()), "");
}

}  // namespace

namespace {

class QuietSwitch final : public services::SoundSwitch {
 public:
  bool sound_on() const override { return false; }
  void toggle_sound() override {}
};

// Shows the screen as it is a few idles into the wait, then presses a key.
class WaitingMachine final : public testing_support::FakeMachine {
 public:
  void idle(machine::Until until) override {
    FakeMachine::idle(until);
    if (++idles_ != 5) return;
    if (frame_source_ != nullptr) frame_source_->render_frame(frame);
    hooked_while_waiting = keyboard != nullptr;
    bios_keys.push_back(0x3920);
  }
  void set_frame_source(const machine::FrameSource* source) override { frame_source_ = source; }

  std::array<std::uint32_t, machine::kScreenWidth * machine::kScreenHeight> frame{};
  bool hooked_while_waiting = true;

 private:
  const machine::FrameSource* frame_source_ = nullptr;
  int idles_ = 0;
};

// Over a title picture's colours the message would be drawn in them; it is drawn in the play
// colours instead, so that it reads.
TEST(DiskErrorMessage, ReadsOverATitlePictureAndGivesTheKeyboardBack) {
  WaitingMachine machine;
  display::ega::EgaDisplay display(machine);
  machine.set_frame_source(&display);
  display::Sheets sheets;
  std::ifstream font(scenario::artwork_folder() / "des4.img", std::ios::binary);
  std::span<std::uint8_t> storage = sheets.font.storage();
  font.read(reinterpret_cast<char*>(storage.data()), static_cast<std::streamsize>(storage.size()));
  sheets.font.set_loaded_size(static_cast<std::size_t>(font.gcount()));
  QuietSwitch sound;
  services::Services services(machine, display, sheets, sound);
  display.video_init('\0');
  services.pointer.start(true);
  services.pointer.hook_keyboard();
  services.pointer.show();
  display.set_palette(display::ColourSet::kLogo);
  display.clear_screen();

  shell::DiskErrorMessages messages(services);
  messages.critical_error(machine::CriticalError::kWriteProtected);

  auto at = [&](int x, int y) { return machine.frame[static_cast<std::size_t>(y) * 320 + x]; };
  EXPECT_EQ(at(180, 2), dialog_test::kPaper);
  int ink = 0;
  for (int y = 16; y < 24; ++y) {
    for (int x = 184; x < 304; ++x) ink += at(x, y) == dialog_test::kInk;
  }
  EXPECT_GT(ink, 100) << "WRITE PROTECTED in black on cream";
  EXPECT_FALSE(machine.hooked_while_waiting) << "the key comes through the system's keyboard";
  EXPECT_TRUE(services.pointer.keyboard_hooked());
  EXPECT_TRUE(services.pointer.shown());
  EXPECT_EQ(messages.shown(), "");
  EXPECT_EQ(screen_test::pixel(display, 300, 70), screen_test::pixel(display, 176, 0))
      << "erased in blank cells";
}

}  // namespace
