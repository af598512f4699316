// The demo's text: every kind of line written and read back the same, and
// every kind of fault refused with its line and what is wrong with it.
#include <gtest/gtest.h>

#include "platform/core/demo.h"

namespace {

using demo::Kind;
using demo::Line;

// The zero defaults let kinds without values be given by time and kind alone. The comparisons with
// parsed lines rely on the reader leaving unused fields at zero as well.
Line Make(std::int64_t us, Kind kind, std::int64_t value = 0,
          std::int64_t query = 0, std::uint64_t hash = 0) {
  Line line;
  line.us = us;
  line.kind = kind;
  line.value = value;
  line.query = query;
  line.hash = hash;
  return line;
}

TEST(DemoFormat, EveryKindOfLineReadsBackAsWritten) {
  // Times never go down from line to line, as the reader would refuse that, but two may be equal,
  // as at 16690.
  const std::vector<Line> lines = {
      Make(16667, Kind::kPicture, 16000, 0, 0x00ff00ff00ff00ffull),
      Make(16670, Kind::kBlur),
      Make(16680, Kind::kFocus),
      Make(16685, Kind::kPause),
      Make(16686, Kind::kResume),
      Make(16690, Kind::kDown, 57, 0),
      Make(16690, Kind::kUp, 255, 12),
      Make(32000, Kind::kWait, 3),
      Make(41000, Kind::kDelay, 25),
      Make(999'999'999'999'999'999, Kind::kClose),
  };
  std::string text = std::string(demo::kHeader) + "\n";
  // Format ends each line with its own newline, so only the header needs one added.
  for (const Line& line : lines) text += demo::Format(line);
  // The hash comes before the value and keeps its leading zeros, to fill 16 digits.
  EXPECT_EQ(demo::Format(lines[0]), "16667 picture 00ff00ff00ff00ff 16000\n");
  EXPECT_EQ(demo::Format(lines[6]), "16690 up 255 12\n");
  EXPECT_EQ(demo::Format(lines[3]), "16685 pause\n");
  demo::Parsed parsed = demo::Parse(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error_line << ": " << parsed.error;
  EXPECT_EQ(parsed.lines, lines);
}

// The header may end in a carriage return too. Comments and blank lines give no entry, so the one
// event is the first in the list.
TEST(DemoFormat, CommentsBlankLinesAndCarriageReturnsPass) {
  demo::Parsed parsed =
      demo::Parse("zelmaris-demo 1\r\n# a note\n\n  \n5 end\r\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  ASSERT_EQ(parsed.lines.size(), 1u);
  EXPECT_EQ(parsed.lines[0], Make(5, Kind::kEnd));
}

// Neither an end nor a close is required, but the last line must have its newline: the fault case
// that stops at "6 pic" is refused as cut off.
TEST(DemoFormat, AStopShortOfItsEndIsWhole) {
  demo::Parsed parsed = demo::Parse("zelmaris-demo 1\n5 wait 1\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.lines.size(), 1u);
}

struct Fault {
  const char* what;
  std::string text;
  int line;
  std::string said;  // part of the reason
};

// Some limits depend on the line's own time: a picture at 5 us cannot have waited 6, and a wait at
// 5000000 us may count at most 5101 ticks. Nothing may follow an end or a close. Control bytes are
// quoted in the message as escapes such as \x1b, so the raw byte does not reach a terminal. Blanks
// after the header are a fault, unlike a carriage return. The text with a zero byte is built with
// an explicit length, or it would stop at that byte.
TEST(DemoFormat, EveryFaultIsRefusedWithItsLine) {
  const std::string h = "zelmaris-demo 1\n";
  const Fault faults[] = {
      {"empty", "", 1, "an empty file: not a demo"},
      {"a byte-order mark", "\xef\xbb\xbf" + h, 1,
       "the file begins with a UTF-8 byte-order mark (0xef 0xbb 0xbf)"},
      {"a blank after the header", "zelmaris-demo 1 \n5 wait 1\n", 1,
       "blanks after 'zelmaris-demo 1' on the first line"},
      {"a control byte in the version", "zelmaris-demo \x1b]0;pwned\x07\n", 1,
       "version '\\x1b]0;pwned\\x07' is not one"},
      {"a zero byte in an event", h + std::string("5 wa\0it 1\n", 11), 2,
       "unknown event 'wa\\x00it'"},
      {"a wait of more ticks than any timer counts",
       h + "5000000 wait 2000000000\n", 2,
       "a wait of 2000000000 ticks at 5000000 us: no timer counts more than "
       "5101 by then"},
      {"no header", "5 wait 1\n", 1, "not a demo"},
      {"a later version", "zelmaris-demo 2\n", 1, "version '2' is not one"},
      {"cut inside a line", h + "5 wait 1\n6 pic", 3, "cut off"},
      {"time not a number", h + "soon wait 1\n", 2, "time 'soon'"},
      {"negative time", h + "-5 wait 1\n", 2, "time '-5'"},
      {"time going back", h + "9 wait 1\n8 wait 1\n", 3,
       "before the time of the event above, 9"},
      {"unknown event", h + "5 press 1 0\n", 2, "unknown event 'press'"},
      {"event missing", h + "5\n", 2, "missing event"},
      {"a value too few", h + "5 down 57\n", 2, "'down' takes 2 values, not 1"},
      {"a value too many", h + "5 end now\n", 2, "'end' takes 0 values"},
      {"key 0", h + "5 down 0 0\n", 2, "key '0' is not a scan code"},
      {"key past 255", h + "5 up 256 0\n", 2, "key '256'"},
      {"query not a number", h + "5 up 30 x\n", 2, "query 'x'"},
      {"ticks not a number", h + "5 wait -1\n", 2, "'-1' is not a whole"},
      {"short hash", h + "5 picture 00ff 0\n", 2, "hash '00ff' is not 16"},
      {"upper-case hash", h + "5 picture 00FF00FF00FF00FF 0\n", 2, "hash"},
      {"a Flip begun before start-up", h + "5 picture 00ff00ff00ff00ff 6\n", 2,
       "wait '6' is not a whole number of microseconds up to the time"},
      {"after the end", h + "5 end\n6 wait 1\n", 3,
       "after the demo's last, 'end'"},
      {"after a close", h + "5 close\n6 blur\n", 3, "'close'"},
      {"over-long line", h + "5 wait 1" + std::string(200, ' ') + "\n", 2,
       "longer than 200"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    demo::Parsed parsed = demo::Parse(f.text);
    EXPECT_FALSE(parsed.ok());
    // A fault discards the lines read before it as well: in "5 end\n6 wait 1" the first event is
    // valid, yet none is returned.
    EXPECT_TRUE(parsed.lines.empty());
    EXPECT_EQ(parsed.error_line, f.line);
    // The reason is matched in part and the line number exactly, so wording can change but the
    // place reported cannot.
    EXPECT_NE(parsed.error.find(f.said), std::string::npos) << parsed.error;
  }
}

}  // namespace
