#include "services/files.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "harness/fake_machine.h"
#include "play/game_state.h"

namespace services_test {
namespace {

using machine::FileArea;
using services::LoadStatus;

std::vector<std::uint8_t> counting_bytes(std::size_t n, std::uint8_t first = 1) {
  std::vector<std::uint8_t> bytes(n);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

// A machine whose file calls can be made to fail one at a time.
class FailingMachine : public testing_support::FakeMachine {
 public:
  bool fail_read = false;
  bool fail_second_read = false;
  bool fail_write = false;
  bool fail_close = false;
  bool fail_create = false;
  int reads = 0;
  int closes = 0;

  machine::FileHandle create_file(FileArea area, std::string_view name) override {
    if (fail_create) return machine::kNoFile;
    return FakeMachine::create_file(area, name);
  }
  int read_file(machine::FileHandle file, std::span<std::uint8_t> into) override {
    ++reads;
    if (fail_read || (fail_second_read && reads == 2)) return -1;
    return FakeMachine::read_file(file, into);
  }
  int write_file(machine::FileHandle file, std::span<const std::uint8_t> from) override {
    if (fail_write) return -1;
    return FakeMachine::write_file(file, from);
  }
  bool close_file(machine::FileHandle file) override {
    ++closes;
    return !fail_close && FakeMachine::close_file(file);
  }
};

class FilesTest : public ::testing::Test {
 protected:
  FailingMachine machine;
  services::Files files{machine};
  std::vector<std::uint8_t> state = std::vector<std::uint8_t>(play::kRecordSize, 0xEE);
};

TEST_F(FilesTest, ShortSaveLoadsAndChangesOnlyItsOwnBytes) {
  machine.save_files["SHORT.mem"] = counting_bytes(100);
  files.set_file_name("SHORT.mem");
  services::LoadResult result = files.read_file(FileArea::kSaves, state, false);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.bytes, 100u);
  EXPECT_TRUE(std::equal(state.begin(), state.begin() + 100, counting_bytes(100).begin()));
  EXPECT_TRUE(std::all_of(state.begin() + 100, state.end(), [](auto b) { return b == 0xEE; }));
  EXPECT_EQ(machine.closes, 1);
}

TEST_F(FilesTest, LongerFileIsCutAtTheDestinationUnlessRefused) {
  machine.save_files["LONG.mem"] = counting_bytes(play::kRecordSize + 10);
  files.set_file_name("LONG.mem");
  EXPECT_EQ(files.read_file(FileArea::kSaves, state, false).status, LoadStatus::kLoaded);
  EXPECT_EQ(files.read_file(FileArea::kSaves, state, true).status, LoadStatus::kTooLarge);
  EXPECT_EQ(machine.closes, 2);

  machine.save_files["EXACT.mem"] = counting_bytes(play::kRecordSize);
  files.set_file_name("EXACT.mem");
  EXPECT_EQ(files.read_file(FileArea::kSaves, state, true).status, LoadStatus::kLoaded);
}

TEST_F(FilesTest, EveryFailingCallFailsTheLoad) {
  machine.save_files["GAME.mem"] = counting_bytes(200);
  files.set_file_name("GAME.mem");
  bool FailingMachine::*faults[] = {&FailingMachine::fail_read, &FailingMachine::fail_second_read,
                                    &FailingMachine::fail_close};
  for (bool FailingMachine::*fault : faults) {
    machine.*fault = true;
    machine.reads = 0;
    machine.closes = 0;
    EXPECT_FALSE(files.read_file(FileArea::kSaves, state, true).ok());
    EXPECT_EQ(machine.closes, 1) << "the file is closed after a failed read";
    machine.*fault = false;
  }
  files.set_file_name("NONE.mem");
  EXPECT_EQ(files.read_file(FileArea::kSaves, state, false).status, LoadStatus::kFailed);
  // The name is looked up in the area asked for.
  files.set_file_name("GAME.mem");
  EXPECT_FALSE(files.read_file(FileArea::kArtwork, state, false).ok());
}

TEST_F(FilesTest, SavingOverALongerFileLeavesExactlyTheRecord) {
  machine.save_files["OLD.mem"] = std::vector<std::uint8_t>(20000, 0x11);
  files.set_file_name("OLD.mem");
  std::vector<std::uint8_t> record = counting_bytes(play::kRecordSize, 7);
  EXPECT_TRUE(files.write_game_state(record));
  EXPECT_EQ(machine.save_files["OLD.mem"], record);
}

TEST_F(FilesTest, FailedWritesReportFailure) {
  std::vector<std::uint8_t> record = counting_bytes(play::kRecordSize);
  files.set_file_name("FULL.mem");
  machine.save_space = 4000;
  EXPECT_FALSE(files.write_game_state(record));
  EXPECT_EQ(machine.closes, 1);
  machine.save_space = -1;

  bool FailingMachine::*faults[] = {&FailingMachine::fail_create, &FailingMachine::fail_write,
                                    &FailingMachine::fail_close};
  for (bool FailingMachine::*fault : faults) {
    machine.*fault = true;
    EXPECT_FALSE(files.write_game_state(record));
    machine.*fault = false;
  }
  EXPECT_TRUE(files.write_game_state(record));
}

TEST_F(FilesTest, FileNameIsTerminatedWithinItsFourteenBytes) {
  files.set_file_name("ABCDEFGH.mem");
  EXPECT_EQ(files.file_name_view(), "ABCDEFGH.mem");
  files.set_file_name("des4.img");
  EXPECT_EQ(files.file_name_view(), "des4.img");
  EXPECT_EQ(files.file_name()[8], '\0');
  files.set_file_name("ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(files.file_name_view(), "ABCDEFGHIJKLM");
  EXPECT_EQ(files.file_name()[13], '\0');
}

TEST_F(FilesTest, ImageFillsItsBufferAndNamesItself) {
  machine.artwork_files["des4.img"] = counting_bytes(3000);
  display::SheetBuffer font(display::kFontBufferSize);
  services::LoadResult result = files.load_image("des4", ".img", font);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(files.file_name_view(), "des4.img");
  EXPECT_EQ(font.loaded_size(), 3000u);
  EXPECT_TRUE(std::equal(font.contents().begin(), font.contents().end(),
                         machine.artwork_files["des4.img"].begin()));
}

TEST_F(FilesTest, ImageLargerThanItsBufferOrTheReadLimitIsRefused) {
  struct Case {
    std::size_t capacity;
    std::size_t file_size;
    LoadStatus status;
  };
  const Case cases[] = {
      {display::kFontBufferSize, display::kFontBufferSize, LoadStatus::kLoaded},
      {display::kFontBufferSize, display::kFontBufferSize + 1, LoadStatus::kTooLarge},
      {50000, services::kMaxImageRead, LoadStatus::kLoaded},
      {50000, services::kMaxImageRead + 1, LoadStatus::kTooLarge},
  };
  for (const Case& c : cases) {
    machine.artwork_files["desg.cmg"] = counting_bytes(c.file_size);
    display::SheetBuffer buffer(c.capacity);
    services::LoadResult result = files.load_image("desg", ".cmg", buffer);
    EXPECT_EQ(result.status, c.status) << c.capacity << " " << c.file_size;
    EXPECT_EQ(buffer.loaded_size(), c.status == LoadStatus::kLoaded ? c.file_size : 0u);
  }
}

TEST_F(FilesTest, TileSheetReloadKeepsTheSaveNameBeingTyped) {
  struct Sheet {
    const char* name;
    std::size_t size;
  };
  const Sheet sheets[] = {{"desg", 100}, {"desp", 200}, {"dest", 300}, {"desh", 400}};
  for (const Sheet& sheet : sheets) {
    machine.artwork_files[std::string(sheet.name) + ".img"] = counting_bytes(sheet.size);
  }
  files.set_file_name("MYGAME.mem");
  display::SheetBuffer tiles(display::kTileBufferSize);
  for (const Sheet& sheet : sheets) {
    EXPECT_TRUE(files.load_tile_sheet(sheet.name, ".img", tiles).ok());
    EXPECT_EQ(tiles.loaded_size(), sheet.size);
    EXPECT_EQ(files.file_name_view(), "MYGAME.mem");
  }
}

}  // namespace
}  // namespace services_test
