/*
 * Checks how a script's text becomes commands, by giving parse_script() short texts and comparing
 * the result with tables. Accepted texts are compared by their actions, and some also by start
 * time, mouse, output names and line numbers. Refused ones are compared by their full message,
 * which names the script and the line. Recordings have rules of their own for the first line and
 * for a last line without a newline. The last tests try a NUL byte in a file name and texts just
 * at and just past the size limits.
 */
#include "hosts/script/script_parser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace hosts::script {

// Readable failures for the command tables.
void PrintTo(const Action& action, std::ostream* out) {
  *out << "action #" << action.index();
  // Kinds without a branch here, such as Press or Screenshot, print just their index. The branches
  // are constexpr because each kind has different fields, and the others would not compile.
  std::visit(
      [out](const auto& a) {
        using T = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<T, Wait>) *out << " wait " << a.ticks;
        if constexpr (std::is_same_v<T, Move>) *out << " move " << a.dx << " " << a.dy;
        if constexpr (std::is_same_v<T, Point>) *out << " point " << a.x << " " << a.y;
        // Made an int so that the stream prints a number and not a character.
        if constexpr (std::is_same_v<T, Scan>) *out << " scan " << int{a.code};
        if constexpr (std::is_same_v<T, Key>) *out << " key " << int{a.make} << "/" << a.bios;
        if constexpr (std::is_same_v<T, Buttons>) *out << " buttons " << a.state;
        if constexpr (std::is_same_v<T, Keystroke>) *out << " keystroke " << a.word;
      },
      action);
}

namespace {

struct GoodCase {
  const char* text;
  std::vector<Action> actions;
};

// Drops the line numbers, so the tables need to give only the actions.
std::vector<Action> actions_of(const Script& script) {
  std::vector<Action> actions;
  for (const Command& command : script.commands) actions.push_back(command.action);
  return actions;
}

TEST(ScriptParserTest, GoodLinesGiveTheseCommands) {
  // A click is spelled out as five commands, so the machine needs no click of its own. A key has
  // its make code and its BIOS word, with the character in the low byte: S is 0x1F with 0x1F53. A
  // shifted character has the scan code of its key, so # and 3 share 0x04. The numbers in
  // Screenshot, State and Record are places in output_paths, counted over all three kinds.
  const GoodCase cases[] = {
      {"wait 0", {Wait{0}}},
      {"wait 4294967295", {Wait{4294967295u}}},
      {"move -32768 32767", {Move{-32768, 32767}}},
      {"point 0 0", {Point{0, 0}}},
      {"point 319 199", {Point{319, 199}}},
      {"click 10 20", {Point{10, 20}, Press{}, Wait{1}, Release{}, Wait{1}}},
      {"press\nrelease", {Press{}, Release{}}},
      {"buttons 0\nbuttons 7\nbuttons 2", {Buttons{0}, Buttons{7}, Buttons{2}}},
      {"keystroke 1E61\nkeystroke 0000\nkeystroke ffff",
       {Keystroke{0x1E61}, Keystroke{0x0000}, Keystroke{0xFFFF}}},
      {"pass\nwait 2\npass\nquit", {Pass{}, Wait{2}, Pass{}, Quit{}}},
      {"scan 4c\nscan CC\nscan 00", {Scan{0x4C}, Scan{0xCC}, Scan{0x00}}},
      {"key a", {Key{0x1E, 0x1E61}}},
      {"key S", {Key{0x1F, 0x1F53}}},
      {"key 1", {Key{0x02, 0x0231}}},
      {"key 0", {Key{0x0B, 0x0B30}}},
      {"key enter", {Key{0x1C, 0x1C0D}}},
      {"key backspace", {Key{0x0E, 0x0E08}}},
      {"key escape", {Key{0x01, 0x011B}}},
      {"key space", {Key{0x39, 0x3920}}},
      {"key #", {Key{0x04, 0x0423}}},
      {"key /", {Key{0x35, 0x352F}}},
      {"type Ab 9", {Key{0x1E, 0x1E41}, Key{0x30, 0x3062}, Key{0x39, 0x3920}, Key{0x0A, 0x0A39}}},
      {"type   z#  \r", {Key{0x2C, 0x2C7A}, Key{0x04, 0x0423}}},
      {"screenshot out/a.png\nstate s.json\nrecord r.mem", {Screenshot{0}, State{1}, Record{2}}},
      {"  wait \t 3  \r\n\n# a comment\n   #another\n\t\nwait 4", {Wait{3}, Wait{4}}},
      {"", {}},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.text);
    ParseResult result = parse_script(c.text, "t.script");
    // Stops at the first text that is refused, since its actions would mean nothing.
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(actions_of(result.script), c.actions);
  }
}

TEST(ScriptParserTest, OutputsNameTheirFilesInTheOrderTheyCome) {
  ParseResult result =
      parse_script("record r.mem\nwait 1\nscreenshot out/a.png\nrecord r.mem\n", "t.script");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(actions_of(result.script),
            (std::vector<Action>{Record{0}, Wait{1}, Screenshot{1}, Record{2}}));
  // Names are not merged: r.mem is given twice and has places 0 and 2, so an index is also the
  // number of outputs that came before it.
  EXPECT_EQ(result.script.output_paths, (std::vector<std::string>{"r.mem", "out/a.png", "r.mem"}));
}

TEST(ScriptParserTest, HeaderSetsStartTimeAndMouseAndCommandsKeepTheirLines) {
  ParseResult result =
      parse_script("# start\ntime 23:59:59.99\nnomouse\n\nwait 1\ntype ab\n", "t.script");
  ASSERT_TRUE(result.ok()) << result.error;
  const Script& script = result.script;
  EXPECT_EQ(script.start_time.hours, 23);
  EXPECT_EQ(script.start_time.minutes, 59);
  EXPECT_EQ(script.start_time.seconds, 59);
  EXPECT_EQ(script.start_time.hundredths, 99);
  EXPECT_FALSE(script.mouse);
  // An assertion, because the lines below index the commands.
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_EQ(script.commands[0].line, 5);
  EXPECT_EQ(script.commands[1].line, 6);
  EXPECT_EQ(script.commands[2].line, 6);

  // Without a header the clock starts at 12:00, the mouse is present and the script does not count
  // as a recording.
  ParseResult plain = parse_script("wait 1", "t.script");
  EXPECT_EQ(plain.script.start_time.hours, 12);
  EXPECT_EQ(plain.script.start_time.minutes, 0);
  EXPECT_TRUE(plain.script.mouse);
  EXPECT_FALSE(plain.script.recorded_by);
}

// The one line does the work of both time and nomouse. The version is kept as text, so it may have
// several dots.
TEST(ScriptParserTest, ARecordingsFirstLineNamesItsProgramTimeAndMouse) {
  ParseResult result =
      parse_script("recorded game-cga 1.2.3 07:08:09.10 nomouse\nwait 1\n", "t.script");
  ASSERT_TRUE(result.ok()) << result.error;
  const Script& script = result.script;
  ASSERT_TRUE(script.recorded_by);
  EXPECT_EQ(*script.recorded_by, (RecordedBy{"game-cga", "1.2.3"}));
  EXPECT_EQ(script.start_time.hours, 7);
  EXPECT_EQ(script.start_time.minutes, 8);
  EXPECT_EQ(script.start_time.seconds, 9);
  EXPECT_EQ(script.start_time.hundredths, 10);
  EXPECT_FALSE(script.mouse);
  // 0 means that no line was cut off; lines are counted from 1.
  EXPECT_EQ(script.cut_off_line, 0);
  EXPECT_EQ(actions_of(script), (std::vector<Action>{Wait{1}}));
}

struct CutCase {
  const char* text;
  std::vector<Action> actions;
  // The line that was left out, counted from 1, or 0 when the text was taken whole.
  int cut_off_line;
};

// A recording's lines all end with a newline, so a last line without one was cut off while it
// was written: it is left out however it reads, even when it would parse. Other scripts may end
// without a newline.
TEST(ScriptParserTest, ARecordingsLastLineWithoutNewlineIsCutOff) {
  // "wait 3" in the second text could be the start of "wait 30", so it is dropped although it
  // parses. The same ending without a recorded line is an ordinary script, and its last wait
  // counts.
  const CutCase cases[] = {
      {"recorded game-ega 1 12:00:00.00 mouse\nwait 5\nbuttons 1\nwai", {Wait{5}, Buttons{1}}, 4},
      {"recorded game-ega 1 12:00:00.00 mouse\nwait 5\nwait 3", {Wait{5}}, 3},
      {"recorded game-ega 1 12:00:00.00 mouse\nmove 12 -", {}, 2},
      {"recorded game-ega 1 12:00:00.00 mouse\nwait 5\n", {Wait{5}}, 0},
      {"wait 5\nwait 3", {Wait{5}, Wait{3}}, 0},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.text);
    ParseResult result = parse_script(c.text, "t.script");
    // A cut-off line is no error, even when it could not be parsed, as with "move 12 -".
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(actions_of(result.script), c.actions);
    EXPECT_EQ(result.script.cut_off_line, c.cut_off_line);
  }
}

struct BadCase {
  const char* text;
  // The whole message, compared exactly, so a change of wording must be made here too.
  const char* error;
};

TEST(ScriptParserTest, BadLinesAreRefusedWithTheirLineAndReason) {
  // Reading stops at the first bad line, so "wait x" is reported and the jump after it is not. A
  // recorded line counts as having given both time and nomouse, even when it says mouse. The bad
  // recorded first lines end with a newline on purpose: without it they would also be unfinished
  // last lines, which have a rule of their own.
  const BadCase cases[] = {
      {"jump", "t.script:1: unknown command 'jump'"},
      {"Wait 1", "t.script:1: unknown command 'Wait'"},
      {"wait", "t.script:1: wait takes one argument: a number of ticks"},
      {"wait 1 2", "t.script:1: wait takes one argument: a number of ticks"},
      {"wait -1", "t.script:1: '-1' is not a number of ticks from 0 to 4294967295"},
      {"wait 4294967296", "t.script:1: '4294967296' is not a number of ticks from 0 to 4294967295"},
      {"wait 3x", "t.script:1: '3x' is not a number of ticks from 0 to 4294967295"},
      {"move 1", "t.script:1: move takes two arguments: DX DY"},
      {"move 32768 0", "t.script:1: DX must be a whole number from -32768 to 32767, not '32768'"},
      {"move 0 -32769", "t.script:1: DY must be a whole number from -32768 to 32767, not '-32769'"},
      {"move +1 0", "t.script:1: DX must be a whole number from -32768 to 32767, not '+1'"},
      {"point 320 0", "t.script:1: X must be a whole number from 0 to 319, not '320'"},
      {"point -1 0", "t.script:1: X must be a whole number from 0 to 319, not '-1'"},
      {"point 0 200", "t.script:1: Y must be a whole number from 0 to 199, not '200'"},
      {"click 5", "t.script:1: click takes two arguments: X Y"},
      {"press 1", "t.script:1: press takes no arguments"},
      {"release now", "t.script:1: release takes no arguments"},
      {"scan", "t.script:1: scan takes one argument: a scan code of two hex digits"},
      {"scan 1", "t.script:1: '1' is not a scan code of two hex digits"},
      {"scan 1g", "t.script:1: '1g' is not a scan code of two hex digits"},
      {"scan 0x1e", "t.script:1: '0x1e' is not a scan code of two hex digits"},
      {"key", "t.script:1: key takes one argument: a key"},
      {"key a b", "t.script:1: key takes one argument: a key"},
      {"key tab",
       "t.script:1: unknown key 'tab' (a printable character, enter, backspace, escape or space)"},
      {"key \x01",
       "t.script:1: unknown key '\\x01' (a printable character, enter, backspace, escape or "
       "space)"},
      // A word is quoted up to its 40th character.
      {"jump0123456789012345678901234567890123456789",
       "t.script:1: unknown command 'jump012345678901234567890123456789012345...'"},
      {"jump012345678901234567890123456789012345",
       "t.script:1: unknown command 'jump012345678901234567890123456789012345'"},
      {"wait 1234567890123456789012345678901234567890123456789",
       "t.script:1: '1234567890123456789012345678901234567890...' is not a number of ticks from 0 "
       "to 4294967295"},
      {"key \xC3\xA9",
       "t.script:1: unknown key '\xC3\xA9' (a printable character, enter, backspace, escape or "
       "space)"},
      {"type", "t.script:1: type needs the text to type"},
      {"type  \t ", "t.script:1: type needs the text to type"},
      {"type a\tb", "t.script:1: type cannot type the character 0x09"},
      {"type caf\xC3\xA9", "t.script:1: type cannot type the character 0xC3"},
      {"screenshot", "t.script:1: screenshot takes one argument: a file name"},
      {"state a b", "t.script:1: state takes one argument: a file name"},
      {"record", "t.script:1: record takes one argument: a file name"},
      {"time 12:00:00", "t.script:1: '12:00:00' is not a time of day HH:MM:SS.CC"},
      {"time 24:00:00.00", "t.script:1: '24:00:00.00' is not a time of day HH:MM:SS.CC"},
      {"time 12:60:00.00", "t.script:1: '12:60:00.00' is not a time of day HH:MM:SS.CC"},
      {"time 12:00:60.00", "t.script:1: '12:00:60.00' is not a time of day HH:MM:SS.CC"},
      {"time 1:00:00.000", "t.script:1: '1:00:00.000' is not a time of day HH:MM:SS.CC"},
      {"time 12-00-00.00", "t.script:1: '12-00-00.00' is not a time of day HH:MM:SS.CC"},
      {"time", "t.script:1: time takes one argument: HH:MM:SS.CC"},
      {"nomouse please", "t.script:1: nomouse takes no arguments"},
      {"wait 1\ntime 12:00:00.00", "t.script:2: time must come before every other command"},
      {"key a\nnomouse", "t.script:2: nomouse must come before every other command"},
      {"time 08:00:00.00\ntime 09:00:00.00", "t.script:2: time is given twice"},
      {"nomouse\ntime 08:00:00.00\nnomouse", "t.script:3: nomouse is given twice"},
      {"nomouse\nclick 1 1", "t.script:2: click needs the mouse, but the script says nomouse"},
      {"nomouse\npress", "t.script:2: press needs the mouse, but the script says nomouse"},
      {"nomouse\nmove 1 1", "t.script:2: move needs the mouse, but the script says nomouse"},
      {"# fine\n\nwait 1\r\nfoo\nbar", "t.script:4: unknown command 'foo'"},
      {"wait x\njump", "t.script:1: 'x' is not a number of ticks from 0 to 4294967295"},
      {"buttons", "t.script:1: buttons takes one argument: the buttons held, 0 to 7"},
      {"buttons 8", "t.script:1: '8' is not a button state from 0 to 7"},
      {"buttons -1", "t.script:1: '-1' is not a button state from 0 to 7"},
      {"nomouse\nbuttons 1", "t.script:2: buttons needs the mouse, but the script says nomouse"},
      {"keystroke 1e6", "t.script:1: '1e6' is not a keystroke of four hex digits"},
      {"keystroke 1E61A", "t.script:1: '1E61A' is not a keystroke of four hex digits"},
      {"keystroke", "t.script:1: keystroke takes one argument: four hex digits"},
      {"pass 1", "t.script:1: pass takes no arguments"},
      {"quit now", "t.script:1: quit takes no arguments"},
      {"recorded game-ega 1 12:00:00.00\n",
       "t.script:1: recorded takes four arguments: PROGRAM VERSION HH:MM:SS.CC mouse|nomouse"},
      {"recorded game-ega 1 12:00:00.00 maybe\n",
       "t.script:1: recorded takes four arguments: PROGRAM VERSION HH:MM:SS.CC mouse|nomouse"},
      {"recorded game-ega 1 25:00:00.00 mouse\n",
       "t.script:1: '25:00:00.00' is not a time of day HH:MM:SS.CC"},
      {"# made by hand\nrecorded game-ega 1 12:00:00.00 mouse",
       "t.script:2: recorded may only be the first line"},
      {"recorded game-ega 1 12:00:00.00 mouse\ntime 12:00:00.00\n",
       "t.script:2: time is given twice"},
      {"recorded game-ega 1 12:00:00.00 mouse\nnomouse\n", "t.script:2: nomouse is given twice"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.text);
    ParseResult result = parse_script(c.text, "t.script");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, c.error);
    // No commands are left from a refused script, even when good lines came before the bad one.
    EXPECT_TRUE(result.script.commands.empty());
  }
}

// The system ends a file name at its first NUL byte, so "out\0put.json" would write "out".
TEST(ScriptParserTest, AFileNameWithANulByteIsRefused) {
  for (const char* command : {"screenshot", "state", "record"}) {
    SCOPED_TRACE(command);
    // The length is given because the constructor without it would stop at the NUL byte. It counts
    // 13 characters: the blank, "out", the NUL and "put.json".
    ParseResult result = parse_script(
        "wait 1\n" + std::string(command) + std::string(" out\0put.json", 13), "t.script");
    EXPECT_EQ(result.error,
              "t.script:2: 'out\\x00put.json' is not a file name: it holds the character 0x00");
    // The refused name must not be kept either.
    EXPECT_TRUE(result.script.output_paths.empty());
  }
}

struct LimitCase {
  // Shown in failures in place of the text, which can be far too long to print.
  const char* name;
  std::string text;
  // Empty when the script is accepted.
  std::string error;
};

// Gives exactly the number of bytes asked for, all of it comments. Whole lines come first, each
// with its newline in the count, then the rest is filled with # and has no newline: lines_of(10,
// 4) is "#cc", "#cc" and "##". line_bytes must be at least 2, or the subtraction below would wrap.
std::string lines_of(std::size_t bytes, std::size_t line_bytes) {
  std::string text;
  while (text.size() + line_bytes <= bytes) text += "#" + std::string(line_bytes - 2, 'c') + "\n";
  return text + std::string(bytes - text.size(), '#');
}

// A script and each of its lines may be as long as the limits, and no longer; a comment as long
// as a line is skipped whole. The most a script may have ends inside line 8193.
TEST(ScriptParserTest, AScriptOrALineLongerThanItsLimitIsRefusedAtTheLineThatPassesIt) {
  const std::string line_limit = std::to_string(kMaxLineBytes);
  // The # and the rest make just kMaxLineBytes, 4096; the newline after it is not counted in the
  // limit.
  const std::string longest_comment = "#" + std::string(kMaxLineBytes - 1, 'x');
  const LimitCase cases[] = {
      {"LongestComment", "wait 1\n" + longest_comment + "\n\r", ""},
      {"LongestTypedLine", "type " + std::string(kMaxLineBytes - 5, 'a'), ""},
      {"LineOneByteTooLong", "wait 1\n" + longest_comment + "x\nwait 2",
       "t.script:2: the line is 4097 bytes long; a line may have at most " + line_limit},
      {"EndlessLine", std::string(kMaxLineBytes * 3, '\0'),
       "t.script:1: the line is 12288 bytes long; a line may have at most " + line_limit},
      {"LongestScript", lines_of(kMaxScriptBytes, kMaxLineBytes), ""},
      {"ScriptOneByteTooLong", lines_of(kMaxScriptBytes + 1, kMaxLineBytes),
       "t.script:8193: the script goes on past " + std::to_string(kMaxScriptBytes) +
           " bytes, the most a script may have"},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParseResult result = parse_script(c.text, "t.script");
    EXPECT_EQ(result.error, c.error);
  }
  // cases[1] is the longest typed line, so the order of the table matters here. Each typed
  // character gives one command, which shows that the line was read to its end.
  EXPECT_EQ(parse_script(cases[1].text, "t.script").script.commands.size(), kMaxLineBytes - 5);
}

}  // namespace
}  // namespace hosts::script
