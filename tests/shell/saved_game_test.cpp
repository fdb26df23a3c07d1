// Entries of the save folder that are not saved games are refused without reading more than a
// record and one byte, and without touching the game in progress; the dialog lists only the
// names it can draw.
#include "shell/saved_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/fake_machine.h"
#include "harness/saved_records.h"
#include "harness/scenario.h"
#include "hosts/common/host_files.h"
#include "play/shapes.h"
#include "tests/shell/dialog_support.h"

namespace {

// The real files of a folder, with every byte that is read counted.
class CountingMachine final : public testing_support::FakeMachine {
 public:
  // Opening, reading and closing go to the real folder; whatever isn't overridden here stays with
  // the fake machine.
  explicit CountingMachine(const std::filesystem::path& folder) : files_({}, folder) {}

  machine::FileHandle open_file(machine::FileArea area, std::string_view name) override {
    return files_.open_file(area, name);
  }
  int read_file(machine::FileHandle file, std::span<std::uint8_t> into) override {
    int read = files_.read_file(file, into);
    // Only a positive result is a number of bytes: adding a negative one would lower the total and
    // could hide a read past the bound.
    if (read > 0) bytes_read += read;
    return read;
  }
  bool close_file(machine::FileHandle file) override { return files_.close_file(file); }

  // Runs on over every file read through this machine, so a bound for one file needs a fresh
  // machine.
  long bytes_read = 0;

 private:
  hosts::HostFiles files_;
};

TEST(SavedGame, EntriesThatAreNotSavesAreRefusedAfterAtMostARecordAndAByte) {
  dialog_test::SaveFolder folder("not_saves");
  std::filesystem::create_directory(folder.path() / "X.mem");
  folder.put("E.mem", std::vector<std::uint8_t>{});
  // The one byte creates the file, and the temporary stream closes at the end of the statement,
  // before the resize to 2^30 bytes.
  std::ofstream(folder.path() / "BIG.mem").put('\0');
  std::filesystem::resize_file(folder.path() / "BIG.mem", 1ull << 30);
  std::vector<const char*> names = {"X.mem", "E.mem", "BIG.mem"};
#ifndef _WIN32
  // This device never runs out of bytes, so a reader that goes on to the end of the file would not
  // return.
  std::filesystem::create_symlink("/dev/zero", folder.path() / "Z.mem");
  names.push_back("Z.mem");
#endif
  // A full record under a name that cannot be listed: its absence from the rows below comes from
  // the name, not the contents.
  folder.put("A B.mem", saved_records::hand_made_record(play::kLargeSquares));

  const play::GameState game = saved_records::hand_made_record(play::kSmallSquares);
  for (const char* name : names) {
    SCOPED_TRACE(name);
    CountingMachine machine(folder.path());
    services::Files files(machine);
    files.set_file_name(name);
    // Starts as a copy of a filled record, so even a partly written load shows as a difference.
    play::GameState loaded = game;
    EXPECT_FALSE(shell::read_saved_game(files, loaded, display::ProgramId::kEga));
    EXPECT_LE(machine.bytes_read, static_cast<long>(play::kRecordSize) + 1);
    EXPECT_EQ(dialog_test::first_difference(loaded.bytes(), game.bytes()), "");
  }

  // A name with a space cannot be typed, nor drawn in a row.
  scenario::Run run =
      scenario::run_script("not_saves",
                           dialog_test::open_dialog(false) + "state listed.json\n" +
                               dialog_test::press_row(1) + dialog_test::kOk + "state after.json\n",
                           {}, folder.path());
  ASSERT_EQ(run.exit_status, 0);
  dialog_test::DialogState listed = dialog_test::dialog_of(run.read("listed.json"));
  // BIG and E are no saves but are listed all the same; being listed does not mean that a file
  // will load.
  EXPECT_EQ(listed.rows, (std::vector<std::string>{"BIG", "E", "", "", "", "", "", ""}));
  EXPECT_EQ(scenario::json_string(run.read("after.json"), "screen"), "file_dialog");
}

TEST(SavedGame, AWholeRecordOfAShapeThatPlaysReplacesTheGame) {
  dialog_test::SaveFolder folder("a_save");
  const play::GameState saved = saved_records::played_records().front().state;
  folder.put("GAME.mem", saved);
  CountingMachine machine(folder.path());
  services::Files files(machine);
  files.set_file_name("GAME.mem");
  play::GameState game;
  ASSERT_TRUE(shell::read_saved_game(files, game, display::ProgramId::kEga));
  EXPECT_EQ(dialog_test::first_difference(game.bytes(), saved.bytes()), "");
  // An exact count also proves that the counter works; one stuck at zero would pass the upper
  // bound in the test above.
  EXPECT_EQ(machine.bytes_read, static_cast<long>(play::kRecordSize));
}

}  // namespace
