// Every line said through PrefixedLines begins with the prefix, however it was written.
#include "hosts/common/prefixed_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace hosts {
namespace {

// The pieces are written one after another, and said is all that the target must then hold. A line
// split over several pieces still gets a single prefix.
struct WrittenCase {
  std::vector<std::string> pieces;
  std::string said;
};

TEST(PrefixedLines, HeadsEveryLineWithThePrefix) {
  const std::vector<WrittenCase> cases = {
      {{"a.script:3: cannot write state s.json\n"},
       "game-ega: a.script:3: cannot write state s.json\n"},
      {{"first\nsecond\n"}, "game-ega: first\ngame-ega: second\n"},
      {{"a line written ", "in pieces", "\n", "then another\n"},
       "game-ega: a line written in pieces\ngame-ega: then another\n"},
      {{"\n"}, "game-ega: \n"},
      {{"unfinished"}, "game-ega: unfinished"},
      {{}, ""},
  };
  for (const WrittenCase& c : cases) {
    std::ostringstream target;
    PrefixedLines lines(target, "game-ega: ");
    for (const std::string& piece : c.pieces) lines << piece;
    // The target is read only after a flush, since an unfinished line has no newline to end it; it
    // must come out as it is, with none added.
    lines.flush();
    EXPECT_EQ(target.str(), c.said);
    EXPECT_TRUE(lines.good());
  }
}

}  // namespace
}  // namespace hosts
