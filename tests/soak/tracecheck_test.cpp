// The trace checker of the soak runner: a sound trace passes with its
// list maxima; each way a record list can outgrow its lifecycle, and
// each broken clock or ending, is reported.
#include "tools/soakgen/tracecheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The defaults make one picture that passes the checks. Its three alien records go with an
// aliensleft of 2, so that field is not simply the length of the list: a change to the list may
// need a change to the count as well.
struct Picture {
  int number = 1;
  long long t = 0, ticks = 0;
  int aliensleft = 2;
  std::string alien = "[10,32,0,0],[20,32,0,1],[30,32,1,0]";
  std::string mine = "[160,176]", theirs = "[13,199]", particle = "";

  // The list strings go between the outer brackets as they stand. An empty string gives an empty
  // list, and a case can put in broken text to get a malformed record.
  std::string Line() const {
    return "{\"picture\":" + std::to_string(number) +
           ",\"t\":" + std::to_string(t) +
           ",\"ticks\":" + std::to_string(ticks) +
           ",\"fb\":\"0123456789abcdef\",\"level\":1,\"wave\":1,\"lives\":3,"
           "\"score\":0,\"aliensleft\":" +
           std::to_string(aliensleft) +
           ",\"player1x\":160,\"player1y\":184,\"fireheld\":0,"
           "\"playerdead\":0,\"levelcomplete\":0,\"quitgame\":0,"
           "\"speedx\":2,\"falldelay\":25,\"animframecount\":0,\"alien\":[" +
           alien + "],\"player1bullet\":[" + mine + "],\"alienbullet\":[" +
           theirs + "],\"particle\":[" + particle + "]}";
  }
};

std::string Particles(int n) {
  std::string s;
  // The separator is made a std::string first because two character pointers cannot be added.
  // Particles(2) gives "[1.5,-3.25],[1.5,-3.25]", and Particles(0) gives an empty string.
  for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + "[1.5,-3.25]";
  return s;
}

std::string Rows(int n, const std::string& row) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? "," : "") + row;
  return s;
}

// These numbers must agree with the rest of the trace: three pictures, the last one's tick count
// of 2, and the 5,000,000 that Check gives the checker as its length.
const std::string kEnd =
    "{\"end\":\"close\",\"t\":5000000,\"pictures\":3,\"ticks\":2}";

// Three pictures: a warp-in frame with its particles, two of play; a
// case changes one of them.
std::vector<std::string> GoodTrace(
    const std::function<void(int, Picture&)>& change = nullptr) {
  std::vector<std::string> lines;
  for (int i = 0; i < 3; ++i) {
    Picture p;
    p.number = i + 1;
    // The three pictures stand at 16667, 33334 and 50001, with ticks 0, 1 and 2. The sound record
    // below shares the last time, so the clock does not go back there.
    p.t = 16667 * (i + 1);
    p.ticks = i;
    if (i == 0) p.particle = Particles(36);
    // The change runs after every default is set, so it can replace any of them, the first
    // picture's particles included.
    if (change) change(i, p);
    lines.push_back(p.Line());
  }
  lines.push_back(
      "{\"sound\":\"PlaySound\",\"file\":\"wav/appear.wav\","
      "\"t\":50001}");
  lines.push_back(kEnd);
  return lines;
}

std::vector<std::string> Check(const std::vector<std::string>& lines,
                               soakgen::Maxima* maxima = nullptr) {
  // Each call starts a fresh checker, so nothing carries over between cases. The lines must go in
  // by order of time, and Finish comes after the last one because a missing end shows only then.
  soakgen::TraceCheck check(5'000'000);
  for (const std::string& l : lines) check.Line(l);
  std::vector<std::string> problems = check.Finish();
  if (maxima) *maxima = check.maxima();
  return problems;
}

TEST(TraceCheck, ASoundTracePassesWithItsMaxima) {
  soakgen::Maxima m;
  EXPECT_EQ(Check(GoodTrace(), &m), std::vector<std::string>{});
  EXPECT_EQ(m.alien, 3u);
  EXPECT_EQ(m.player1bullet, 1u);
  EXPECT_EQ(m.alienbullet, 1u);
  // Only the first picture has particles, so 36 here shows that a maximum is kept over the whole
  // trace and not taken from the last picture.
  EXPECT_EQ(m.particle, 36u);
}

TEST(TraceCheck, ReportsRecordsBeyondTheirLifecycles) {
  struct Case {
    const char* what;
    std::function<void(int, Picture&)> change;
  };
  // Each change must break one rule alone, since exactly one problem is expected. Several sit one
  // step from a value that passes: alien missile row 200 against 199, or 35 particles against 36.
  const Case cases[] = {
      {"45 aliens",
       [](int i, Picture& p) {
         if (i != 1) return;
         p.alien = Rows(45, "[1,2,0,0]");
         // The count moves with the list; left at 2 it would disagree with the 45 records and
         // could add a second problem.
         p.aliensleft = 45;
       }},
      {"aliensleft off by one",
       [](int i, Picture& p) {
         if (i == 1) p.aliensleft = 3;
       }},
      {"13 player missiles",
       [](int i, Picture& p) {
         if (i == 1) p.mine = Rows(13, "[5,100]");
       }},
      {"a player missile at its launch row",
       [](int i, Picture& p) {
         if (i == 1) p.mine = "[160,184]";
       }},
      {"an alien missile below the screen",
       [](int i, Picture& p) {
         if (i == 1) p.theirs = "[13,200]";
       }},
      {"35 particles",
       [](int i, Picture& p) {
         if (i == 0) p.particle = Particles(35);
       }},
      {"particles during play",
       [](int i, Picture& p) {
         if (i == 2) p.particle = Particles(36);
       }},
      {"a picture number skipped",
       [](int i, Picture& p) {
         // The skip is in the last picture, so no later number follows from it, and the trace
         // still holds the three pictures that the end record claims.
         if (i == 2) p.number = 4;
       }},
      {"the clock going back",
       [](int i, Picture& p) {
         if (i == 2) p.t = 1;
       }},
      {"a malformed list",
       [](int i, Picture& p) {
         if (i == 1) p.mine = "[1,2";
       }},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Check(GoodTrace(c.change)).size(), 1u) << c.what;
}

TEST(TraceCheck, ReportsABadEnding) {
  struct Case {
    const char* what;
    std::string end;  // the last line, in place of the close record
  };
  // Each end record differs from kEnd in one field: 4999999 is one short of the length, 9 pictures
  // are not the 3 shown, and 1 tick is below the last picture's 2.
  const Case cases[] = {
      {"none", ""},
      {"by End", "{\"end\":\"End\",\"t\":5000000,\"pictures\":3,\"ticks\":2}"},
      {"too early",
       "{\"end\":\"until\",\"t\":4999999,\"pictures\":3,\"ticks\":2}"},
      {"other pictures",
       "{\"end\":\"close\",\"t\":5000000,\"pictures\":9,\"ticks\":2}"},
      {"ticks gone back",
       "{\"end\":\"close\",\"t\":5000000,\"pictures\":3,\"ticks\":1}"},
      {"a stray line", "zelmaris: cannot load bmp/ship.bmp"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = GoodTrace();
    lines.pop_back();
    // An empty string stands for no last line at all, so the trace then stops at the sound record.
    if (!c.end.empty()) lines.push_back(c.end);
    // One fault may bring more than one problem here: the stray line, for one, also leaves the
    // trace without an end record. So the test asks only for at least one.
    EXPECT_FALSE(Check(lines).empty()) << c.what;
  }
  std::vector<std::string> after = GoodTrace();
  // The repeated picture also has an old number and an old time, yet one problem is expected: a
  // record after the end is reported once, not judged again by the other rules.
  after.push_back(after[0]);
  EXPECT_EQ(Check(after).size(), 1u) << "a record after the end";
}

}  // namespace
