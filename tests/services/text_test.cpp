#include "services/text.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/services/services_fixture.h"

namespace services_test {
namespace {

// A glyph as drawn: sprite number and top-left corner.
struct Cell {
  int sprite;
  int x;
  int y;
  bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cell& c) {
  return out << "{" << c.sprite << " at " << c.x << "," << c.y << "}";
}

class TextTest : public ::testing::Test {
 protected:
  // The cells drawn, checking that each came from `sheet`, transparently.
  std::vector<Cell> cells(const display::SheetBuffer& sheet) const {
    std::vector<Cell> out;
    for (const display::BlitRequest& b : rig.display.blits()) {
      EXPECT_EQ(b.sheet, &sheet);
      EXPECT_EQ(b.transparent, 1);
      out.push_back({b.sprite, b.x, b.y});
    }
    return out;
  }
  std::vector<Cell> font_cells() const { return cells(rig.sheets.font); }

  ServicesRig rig;
};

TEST_F(TextTest, CancelLabelDrawsTwelveCellsWithTheSlashGlyph) {
  services::draw_text(rig.services, "cancel/annul", 58, 169);
  const int glyphs[] = {13, 11, 24, 13, 15, 22, 117, 11, 24, 24, 31, 22};
  std::vector<Cell> expected;
  for (int i = 0; i < 12; ++i) expected.push_back({glyphs[i], 58 + 8 * i, 169});
  EXPECT_EQ(font_cells(), expected);
}

TEST_F(TextTest, CapitalsUseTheSmallLettersAndSpacesLeaveBlankCells) {
  services::draw_text(rig.services, "APPUYER SUR UNE TOUCHE", 0, 100);
  std::vector<Cell> drawn = font_cells();
  ASSERT_EQ(drawn.size(), 19u);
  EXPECT_EQ(drawn[0], (Cell{11, 0, 100}));
  EXPECT_EQ(drawn[6], (Cell{28, 48, 100}));    // "R"
  EXPECT_EQ(drawn[7], (Cell{29, 64, 100}));    // "S" after the blank cell at 56
  EXPECT_EQ(drawn[13], (Cell{30, 128, 100}));  // "T" after the third blank cell
  EXPECT_EQ(drawn.back(), (Cell{15, 168, 100}));
}

TEST_F(TextTest, TextEndsAtTheFirstCharacterOutsideTheFont) {
  struct Case {
    std::string_view text;
    std::vector<Cell> cells;
  };
  const Case cases[] = {
      {"AB1.mem", {{11, 10, 5}, {12, 18, 5}, {2, 26, 5}}},
      {"09", {{1, 10, 5}, {10, 18, 5}}},
      {"z-a", {{36, 10, 5}}},
      {std::string_view("q\0r", 3), {{27, 10, 5}}},
      {" /", {{117, 18, 5}}},
      {".", {}},
  };
  for (const Case& c : cases) {
    rig.display.calls.clear();
    services::draw_text(rig.services, c.text, 10, 5);
    EXPECT_EQ(font_cells(), c.cells) << c.text;
  }
}

TEST_F(TextTest, NameCharactersAdvanceTheCursor) {
  services::TextCursor cursor{40, 184};
  for (char ch : {'A', '0', 'Z', '9'}) services::draw_name_char(rig.services, cursor, ch);
  EXPECT_EQ(font_cells(),
            (std::vector<Cell>{{11, 40, 184}, {1, 48, 184}, {36, 56, 184}, {10, 64, 184}}));
  EXPECT_EQ(cursor.x, 72);
  EXPECT_EQ(cursor.y, 184);
}

TEST_F(TextTest, PaddingFillsBlankCellsUpToTheEndOfTheField) {
  services::pad_name_field(rig.services, {100, 184});
  EXPECT_EQ(font_cells(), (std::vector<Cell>{{116, 100, 184}, {116, 108, 184}, {116, 116, 184}}));
  rig.display.calls.clear();
  services::pad_name_field(rig.services, {124, 184});
  EXPECT_TRUE(font_cells().empty());
}

TEST_F(TextTest, NumbersLeaveLeadingZeroCellsUntouched) {
  struct Case {
    std::uint16_t value;
    std::vector<Cell> cells;
  };
  const Case cases[] = {
      {0, {{31, 282, 57}}},
      {7, {{38, 282, 57}}},
      {120, {{32, 266, 57}, {33, 274, 57}, {31, 282, 57}}},
      {10000, {{32, 250, 57}, {31, 258, 57}, {31, 266, 57}, {31, 274, 57}, {31, 282, 57}}},
      {65535, {{37, 250, 57}, {36, 258, 57}, {36, 266, 57}, {34, 274, 57}, {36, 282, 57}}},
  };
  for (const Case& c : cases) {
    rig.display.calls.clear();
    services::draw_number(rig.services, c.value);
    EXPECT_EQ(cells(rig.sheets.side_panel), c.cells) << c.value;
  }
}

}  // namespace
}  // namespace services_test
