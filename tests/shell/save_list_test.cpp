// The save list on the dialog's state alone: which files are listed and how, the full list that
// still counts what it no longer holds, and the page scrolled one name at a time.
#include "shell/save_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using shell::FileDialogState;

struct NameCase {
  const char* file;
  std::optional<std::string> listed;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.file;
}

class ListedName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ListedName, IsOneToEightDigitsAndLettersInCapitals) {
  EXPECT_EQ(shell::listed_name(GetParam().file), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ListedName,
    ::testing::Values(NameCase{"GAME1.mem", "GAME1"}, NameCase{"game1.mem", "GAME1"},
                      NameCase{"12345678.mem", "12345678"}, NameCase{"A.mem", "A"},
                      NameCase{"123456789.mem", std::nullopt}, NameCase{".mem", std::nullopt},
                      NameCase{"MY-GAME.mem", std::nullopt}, NameCase{"A B.mem", std::nullopt},
                      NameCase{"\xe9t\xe9.mem", std::nullopt}));

std::string numbered(int n) {
  std::string digits = std::to_string(n);
  return "NAME" + std::string(4 - digits.size(), '0') + digits;
}

// A list of `count` names NAME0001, NAME0002, ..., its page laid out at the start.
std::unique_ptr<FileDialogState> list_of(int count) {
  auto dialog = std::make_unique<FileDialogState>();
  shell::clear_save_list(*dialog);
  for (int n = 1; n <= count; ++n) shell::add_found_file(*dialog, numbered(n) + ".mem");
  shell::lay_out_page(*dialog);
  return dialog;
}

std::vector<std::string> page(const FileDialogState& dialog) {
  std::vector<std::string> rows;
  for (int row = 0; row < dialog.page_rows; ++row) {
    rows.emplace_back(dialog.listed_name(dialog.page_names[static_cast<std::size_t>(row)]));
  }
  return rows;
}

TEST(SaveList, SkipsNamesItCannotShowWithoutCountingThem) {
  auto dialog = list_of(0);
  for (const char* file : {"ONE.mem", "BAD-NAME.mem", "two.mem", "NINECHARS.mem"}) {
    shell::add_found_file(*dialog, file);
  }
  shell::lay_out_page(*dialog);
  EXPECT_EQ(dialog->name_count, 2);
  EXPECT_EQ(page(*dialog), (std::vector<std::string>{"ONE", "TWO"}));
}

// Eight-letter names take nine bytes: listing stops at the first that starts past the limit,
// the longest name still fits, and every file found is counted.
TEST(SaveList, AFullListStopsListingButCountsOn) {
  auto dialog = list_of(3000);
  const int listed = static_cast<int>((shell::kListStop + 8) / 9);
  EXPECT_EQ(dialog->name_count, 3000);
  EXPECT_EQ(dialog->list_end, static_cast<std::size_t>(listed) * 9);
  EXPECT_LE(dialog->list_end, FileDialogState::kNameListSize);
  EXPECT_EQ(dialog->listed_name(dialog->list_end - 9), numbered(listed));
}

TEST(SaveList, ScrollsOneNameAtATimeBetweenTheEnds) {
  auto dialog = list_of(10);
  EXPECT_EQ(page(*dialog).front(), "NAME0001");
  EXPECT_EQ(dialog->page_rows, 8);
  EXPECT_FALSE(shell::scroll_up(*dialog));
  EXPECT_TRUE(shell::scroll_down(*dialog));
  EXPECT_TRUE(shell::scroll_down(*dialog));
  EXPECT_EQ(page(*dialog).front(), "NAME0003");
  EXPECT_EQ(page(*dialog).back(), "NAME0010");
  // The last name is on the page: the list goes no further.
  EXPECT_FALSE(shell::scroll_down(*dialog));
  EXPECT_EQ(page(*dialog).front(), "NAME0003");
  EXPECT_TRUE(shell::scroll_up(*dialog));
  EXPECT_TRUE(shell::scroll_up(*dialog));
  EXPECT_EQ(page(*dialog).front(), "NAME0001");
  EXPECT_FALSE(shell::scroll_up(*dialog));
}

TEST(SaveList, AShortListFillsOnlyItsRowsAndDoesNotScroll) {
  auto dialog = list_of(3);
  EXPECT_EQ(page(*dialog), (std::vector<std::string>{"NAME0001", "NAME0002", "NAME0003"}));
  EXPECT_FALSE(shell::scroll_down(*dialog));
  EXPECT_FALSE(shell::scroll_up(*dialog));
}

// Names of different lengths: scrolling up finds the start of the name before, however long.
TEST(SaveList, ScrollsUpOverNamesOfAnyLength) {
  auto dialog = list_of(0);
  for (const char* file : {"A.mem", "BBBBBBBB.mem", "CC.mem", "D.mem", "E.mem", "F.mem", "G.mem",
                           "H.mem", "I.mem", "J.mem"}) {
    shell::add_found_file(*dialog, file);
  }
  shell::lay_out_page(*dialog);
  ASSERT_TRUE(shell::scroll_down(*dialog));
  ASSERT_TRUE(shell::scroll_down(*dialog));
  EXPECT_EQ(page(*dialog).front(), "CC");
  ASSERT_TRUE(shell::scroll_up(*dialog));
  EXPECT_EQ(page(*dialog).front(), "BBBBBBBB");
  EXPECT_EQ(page(*dialog).back(), "I");
  ASSERT_TRUE(shell::scroll_up(*dialog));
  EXPECT_EQ(page(*dialog).front(), "A");
}

}  // namespace
