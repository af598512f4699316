// The golden traces show the rules their scripts are written for, so a
// change that needs `make golden` cannot quietly lose what a trace pins
// (a script whose aim no longer hits fails here); and the trace diff
// that the golden tests print names the right picture and fields.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/trace/diff.h"
#include "tools/trace/fields.h"

namespace {

// Checks the rules that recorded game traces must show, and the text trace::FirstDifference prints
// when two traces part. The golden half does not run the game: Pictures reads a trace's picture
// records, Num and Rows take fields out of them, and each test asserts on the values. The paths
// are relative, so the tests need the directory that holds tests/golden as working directory. A
// trace that cannot be opened gives no pictures and fails the check for emptiness. The other half
// builds short traces in memory and passes them through Diff.
std::vector<std::string> Pictures(const std::string& name) {
  std::ifstream in("tests/golden/" + name + ".trace");
  std::vector<std::string> pictures;
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("{\"picture\":")) pictures.push_back(line);
  EXPECT_FALSE(pictures.empty()) << name;
  return pictures;
}

// A picture without the field reads as -999, so it fails a test for 0, 1 or 3 but passes one such
// as "not 0".
std::int64_t Num(const std::string& picture, const char* name) {
  return trace::Int(picture, name).value_or(-999);
}

// A missing field reads as no rows, so the loops over it find nothing.
trace::Rows Rows(const std::string& picture, const char* name) {
  return trace::List(picture, name).value_or(trace::Rows{});
}

// Counts pictures rather than deaths: a flag still set in the next picture would add a second
// entry, so the size checks below also pin it to one picture a death.
std::vector<std::string> Deaths(const std::vector<std::string>& pictures) {
  std::vector<std::string> deaths;
  for (const std::string& p : pictures)
    if (Num(p, "playerdead") == 1) deaths.push_back(p);
  return deaths;
}

// An alien missile on the ship's rows and over its 14 columns.
bool MissileOnShip(const std::string& picture) {
  // Both bounds are strict: with the ship at 100, a missile at 99 or 113 is on it, one at 98 or
  // 114 is not.
  const std::int64_t x = Num(picture, "player1x");
  for (const std::vector<double>& b : Rows(picture, "alienbullet"))
    if (b[1] > 184 && b[0] > x - 2 && b[0] < x + 14) return true;
  return false;
}

// Looks at records whose third value is 0. A second value of 197 counts, since 197 + 4 is past
// 200; 196 ends exactly at 200 and does not.
bool AlienAtTheBottom(const std::string& picture) {
  for (const std::vector<double>& a : Rows(picture, "alien"))
    if (a[2] == 0 && a[1] + 4 > 200) return true;
  return false;
}

TEST(GoldenRules, FireAndHitScoresTenAnAlienOnSheetOne) {
  int hits = 0;
  for (const std::string& p : Pictures("fire_and_hit")) {
    // With no aliens left the formula below would ask for 440 points, which the title screen's
    // pictures, with 0 left too, do not have.
    if (Num(p, "lives") != 3 || Num(p, "aliensleft") == 0) continue;
    EXPECT_EQ(Num(p, "score"), 10 * (44 - Num(p, "aliensleft")));
    hits = static_cast<int>(Num(p, "score") / 10);
  }
  // 42 aliens left means 20 points and so 2 hits; without this check a trace in which nothing is
  // hit would pass at 0 points throughout.
  EXPECT_GE(hits, 2);
}

TEST(GoldenRules, MissilesTakeEveryLifeThenGameOverAndTheTitle) {
  std::vector<std::string> p = Pictures("missiles_to_game_over");
  std::vector<std::string> deaths = Deaths(p);
  ASSERT_EQ(deaths.size(), 3u);
  for (const std::string& d : deaths) EXPECT_TRUE(MissileOnShip(d)) << d;
  std::size_t over = 0;
  while (over < p.size() && Num(p[over], "lives") != 0) ++over;
  // The picture after the game-over one is read below, so it must exist; this also catches a trace
  // in which lives never reaches 0.
  ASSERT_LT(over + 1, p.size());
  EXPECT_GT(Num(p[over], "score"), 0);
  // The game-over picture stays two seconds; the title screen follows.
  EXPECT_GE(Num(p[over + 1], "t") - Num(p[over], "t"), 2'000'000);
  EXPECT_EQ(Rows(p.back(), "alien"), Rows(p[over], "alien"))
      << "the title screen leaves the last sheet's records alone";
}

TEST(GoldenRules, TheSwarmReachingTheBottomCostsALife) {
  std::vector<std::string> deaths = Deaths(Pictures("swarm_reaches_bottom"));
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(Num(deaths[0], "level"), 2);
  EXPECT_TRUE(AlienAtTheBottom(deaths[0]));
  // Rules out the other cause of death, so that the lost life can be put down to the alien's
  // position alone.
  EXPECT_FALSE(MissileOnShip(deaths[0]));
}

TEST(GoldenRules, SheetOneClearedByShootingAllFortyFour) {
  // A script line names its key last, so one ending in " l" would be an event of the l key.
  std::ifstream script("tests/golden/clear_by_shooting.script");
  for (std::string line; std::getline(script, line);)
    EXPECT_FALSE(line.ends_with(" l")) << "the sheet is cleared, not skipped";
  std::vector<std::string> p = Pictures("clear_by_shooting");
  EXPECT_TRUE(Deaths(p).empty());
  // Found in two steps: the first picture with all 44 aliens, then the next with none. If either
  // is missing the index ends at p.size() and the assertion stops the test before it is used.
  std::size_t clear = 0;  // after the title screen, where it is 0 too
  while (clear < p.size() && Num(p[clear], "aliensleft") != 44) ++clear;
  while (clear < p.size() && Num(p[clear], "aliensleft") != 0) ++clear;
  ASSERT_LT(clear, p.size());
  EXPECT_EQ(Num(p[clear], "level"), 1);
  EXPECT_EQ(Num(p[clear], "score"), 440);
  EXPECT_EQ(Num(p.back(), "level"), 2);
}

std::string Diff(const std::string& expected, const std::string& actual,
                 int most = 8) {
  std::istringstream e(expected), a(actual);
  return trace::FirstDifference(e, a, most);
}

// Has no newline of its own, unlike Picture's records, so it goes last in a trace.
const std::string kSound = R"({"sound":"PlaySound","file":"wav/a.wav","t":5})";

// The time follows from the number (picture 2 is at 2000 us) and fb is fixed, so two records with
// the same n can differ in score and alien alone.
std::string Picture(int n, int score, const std::string& aliens) {
  return R"({"picture":)" + std::to_string(n) + R"(,"t":)" +
         std::to_string(n * 1000) + R"(,"fb":"00ff","score":)" +
         std::to_string(score) + R"(,"alien":)" + aliens + "}\n";
}

TEST(TraceDiff, SplitsARecordIntoItsFields) {
  // The commas inside the quotes and the nested brackets must not split a field. A bracket left
  // open gives no fields at all, rather than those read so far.
  const auto fields = trace::Fields(R"({"a":1,"b":"x,y","c":[[1,2],[3]]})");
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"b", "\"x,y\""}));
  EXPECT_EQ(fields[2].second, "[[1,2],[3]]");
  EXPECT_TRUE(trace::Fields(R"({"a":[1,2})").empty());
  EXPECT_TRUE(trace::Fields("not a record").empty());
}

TEST(TraceDiff, NamesThePictureAndEachFieldThatDiffers) {
  const std::string one = Picture(1, 0, "[[1,2,0,0]]");
  EXPECT_EQ(Diff(one + kSound, one + kSound), "");
  EXPECT_EQ(Diff(one + Picture(2, 10, "[[1,2,0,0],[5,6,0,1]]"),
                 one + Picture(2, 20, "[[1,2,0,0],[5,7,0,1]]")),
            "line 2, picture 2 (t 2000 us): 2 fields differ "
            "(expected -> actual)\n"
            "  score: 10 -> 20\n"
            "  alien[1]: [5,6,0,1] -> [5,7,0,1]\n");
  EXPECT_EQ(Diff(Picture(1, 0, "[[1,2,0,0]]"), Picture(1, 0, "[]")),
            "line 1, picture 1 (t 1000 us): 1 field differs "
            "(expected -> actual)\n"
            "  alien[0]: [1,2,0,0] -> none (1 -> 0 records)\n");
}

TEST(TraceDiff, KeepsToTheFirstFewFields) {
  // Score and alien both differ, but with a limit of 1 the second is only counted.
  std::string said = Diff(Picture(3, 10, "[]"), Picture(3, 20, "[[1]]"), 1);
  EXPECT_NE(said.find("  score: 10 -> 20\n  and 1 more\n"), std::string::npos)
      << said;
}

TEST(TraceDiff, SaysWhichTraceEndedAndShowsAnotherKindOfRecord) {
  const std::string one = Picture(1, 0, "[]");
  EXPECT_EQ(Diff(one, one + kSound),
            "line 2: the expected trace has ended; the other goes on with\n"
            "  " +
                kSound + "\n");
  std::string said = Diff(one + kSound, one + one);
  EXPECT_TRUE(said.starts_with("line 2: records of another kind\n")) << said;
}

}  // namespace
