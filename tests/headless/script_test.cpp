// The input script reader: what each kind of line reads as, and that every
// malformed line is refused with its own line number and the reason.
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/input.h"
#include "shell/controls.h"

namespace headless {

// Failed comparisons show events as {ms, kind, key}.
void PrintTo(const Event& e, std::ostream* os) {
  *os << "{" << e.ms << ", " << static_cast<int>(e.kind) << ", " << e.key
      << "}";
}

namespace {

using K = EventKind;

// A script names keys as the game's controls do.
[[maybe_unused]] const bool kControls =
    (core::UseControls(GameControls()), true);

struct GoodCase {
  std::string text;
  std::vector<Event> events;
};

// Blank lines and lines that begin with # give no event, yet the last line needs no newline and a
// carriage return before one is skipped. A key is a name or a number from 1 to 255, and leading
// zeros do not mean octal: 0042 is 42. Events without a key carry 0. Equal times are allowed and
// keep their order, as in the three events at 7.
TEST(ScriptTest, ReadsEveryFormOfEvent) {
  const GoodCase cases[] = {
      {"", {}},
      {"\n\n   \n\t\n", {}},
      {"# a comment\n#100 down a\n", {}},
      {"0 down space", {{0, K::kDown, 57}}},
      {"5 up escape\n", {{5, K::kUp, 1}}},
      {"1 down enter\n2 down a\n3 down s\n4 down l\n",
       {{1, K::kDown, 28},
        {2, K::kDown, 30},
        {3, K::kDown, 31},
        {4, K::kDown, 38}}},
      {"7 down 1\n7 up 255\n7 down 0042\n",
       {{7, K::kDown, 1}, {7, K::kUp, 255}, {7, K::kDown, 42}}},
      {"10 close\n20 blur\n30 focus\n",
       {{10, K::kClose, 0}, {20, K::kBlur, 0}, {30, K::kFocus, 0}}},
      {"  100\t down \t a  \r\n200 up a\r\n",
       {{100, K::kDown, 30}, {200, K::kUp, 30}}},
      {"007 down a", {{7, K::kDown, 30}}},
      {"1 down left\n2 up right\n4 down f11\n",
       {{1, K::kDown, 203}, {2, K::kUp, 205}, {4, K::kDown, 87}}},
      {"31536000000 close", {{kMaxMillis, K::kClose, 0}}},
      {"# \xc3\xa9t\xc3\xa9 comment\n3 blur", {{3, K::kBlur, 0}}},
  };
  // The events are compared as a whole list, so an extra, missing or reordered one fails as a
  // wrong value does.
  for (const GoodCase& c : cases) {
    ScriptResult r = ParseScript(c.text);
    EXPECT_TRUE(r.ok()) << "'" << c.text << "': line " << r.error_line << ": "
                        << r.error;
    EXPECT_EQ(r.events, c.events) << "'" << c.text << "'";
  }
}

struct BadCase {
  std::string text;
  int line;
  std::string reason;  // a part of the message
};

// Times are plain digits up to 31536000000, which is 365 days of 86400000 ms, and a number too
// long for 64 bits is refused as too large instead of wrapping. Event and key names are
// case-sensitive. A # opens a comment only in the first column, so one after blanks or after a key
// is a fault. The text with a zero byte is built with its length, 19, because a plain C string
// would end at that byte.
TEST(ScriptTest, RefusesMalformedLinesNamingTheLine) {
  const BadCase cases[] = {
      {"x down a", 1, "time 'x' is not a whole number"},
      {"-5 down a", 1, "time '-5' is not a whole number"},
      {"+5 down a", 1, "not a whole number"},
      {"1.5 down a", 1, "not a whole number"},
      {"1e3 down a", 1, "not a whole number"},
      {"0x10 down a", 1, "not a whole number"},
      {"31536000001 close", 1,
       "is more than 31536000000 milliseconds (a year)"},
      {"99999999999999999999999999 close", 1, "is more than"},
      {"10 down a\n\n# note\n5 up a\n", 4, "time 5 is before"},
      {"10 down a\n10 up a\n9 close\n", 3,
       "before the time of the event above, 10"},
      {"10", 1, "missing event"},
      {"10 press a", 1, "unknown event 'press'"},
      {"10 Down a", 1, "unknown event 'Down'"},
      {"1 close\n2 down", 2, "'down' needs a key"},
      {"2 up", 1, "'up' needs a key"},
      {"2 down 0", 1, "unknown key '0'"},
      {"2 down 256", 1, "unknown key '256'"},
      {"2 down 99999999999", 1, "unknown key"},
      {"2 down -1", 1, "unknown key '-1'"},
      {"2 down return", 1, "unknown key 'return'"},
      {"2 down A", 1, "unknown key 'A'"},
      {"2 close a", 1, "'close' takes no key, yet 'a' follows it"},
      {"2 blur 1", 1, "'blur' takes no key"},
      {"2 focus space", 1, "'focus' takes no key"},
      {"2 down a b", 1, "unexpected 'b' after the key"},
      {"2 down a # pressed", 1, "unexpected '#' after the key"},
      {" # indented", 1, "time '#' is not"},
      {"1 down a\n" + std::string(1001, ' '), 2, "longer than 1000"},
      {std::string("1 down a\n2 do\0wn a\n", 19), 2,
       "control character 0x00 in column 5"},
      {"1 down a\r2 up a\n", 1, "control character 0x0d in column 9"},
      {"1 down a\x7f", 1, "control character 0x7f"},
      {"# \x01 comment", 1, "control character 0x01 in column 3"},
      {"1 down \xc3\xa9", 1, "non-ASCII character 0xc3 0xa9 in column 8"},
  };
  for (const BadCase& c : cases) {
    ScriptResult r = ParseScript(c.text);
    EXPECT_EQ(r.error_line, c.line) << "'" << c.text << "': " << r.error;
    // Only a part of the message is compared, so the words around it may change without breaking
    // the test.
    EXPECT_NE(r.error.find(c.reason), std::string::npos)
        << "'" << c.text << "' gave '" << r.error << "'";
    // One bad line drops the good ones above it too: "1 close\n2 down" gives no events, although
    // its first line is well formed.
    EXPECT_TRUE(r.events.empty()) << "'" << c.text << "'";
  }
}

TEST(ScriptTest, ALineOfExactlyTheLimitIsRead) {
  std::string line = "12 down space";
  // The 13 characters get 987 blanks, which makes 1000. The newline added below does not count
  // towards the limit, and the 1001 blanks among the bad cases show the other side of it.
  line += std::string(kMaxLineLength - line.size(), ' ');
  ScriptResult r = ParseScript(line + "\n");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.events, (std::vector<Event>{{12, K::kDown, 57}}));
}

TEST(ScriptTest, QuotesOnlyTheStartOfALongField) {
  ScriptResult r = ParseScript("1 " + std::string(500, 'z'));
  EXPECT_EQ(r.error_line, 1);
  // The unknown event name has 500 letters, so a message under 120 characters can hold only a
  // piece of it.
  EXPECT_LT(r.error.size(), 120u) << r.error;
}

TEST(ScriptTest, MillisAreCheckedAsTheScriptChecksThem) {
  // No accepted field can give -1, as signs are refused, so this value shows whether ParseMillis
  // wrote to ms. It returns an empty string for success and the reason otherwise.
  std::int64_t ms = -1;
  EXPECT_EQ(ParseMillis("0", &ms), "");
  EXPECT_EQ(ms, 0);
  EXPECT_EQ(ParseMillis("5000", &ms), "");
  EXPECT_EQ(ms, 5000);
  // Set back to -1 so that the last check covers all four refusals below: an empty field, a unit,
  // a leading blank and a time one past the limit.
  ms = -1;
  EXPECT_NE(ParseMillis("", &ms), "");
  EXPECT_NE(ParseMillis("5s", &ms), "");
  EXPECT_NE(ParseMillis(" 5", &ms), "");
  EXPECT_NE(ParseMillis("31536000001", &ms), "");
  EXPECT_EQ(ms, -1) << "a refused field leaves the value alone";
}

}  // namespace
}  // namespace headless
