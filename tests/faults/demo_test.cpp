// A demo recorded on the headless device from a script replays there
// with the very trace the script gave: every picture and sound record the
// same, times included. The same demo spoilt in its ticks or its keys is
// caught at the first picture that shows it.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "tests/faults/outcome.h"

namespace {

// Play with all the keys, a skipped sheet, a lost focus and Escape.
const std::string kPlay = Script({{500, "down space"},
                                  {560, "up space"},
                                  {2000, "down a"},
                                  {2300, "down enter"},
                                  {2340, "up enter"},
                                  {2600, "up a"},
                                  {2700, "down s"},
                                  {3100, "up s"},
                                  {3200, "down l"},
                                  {3240, "up l"},
                                  {5600, "blur"},
                                  {6400, "focus"},
                                  {7000, "down escape"},
                                  {7050, "up escape"}});

// A demo file of this process's own: test programs of other checkouts or
// users may run at the same time, and a file another user left behind
// cannot be written.
std::string DemoPath(const std::string& name = "headless") {
  return ::testing::TempDir() + "zelmaris-" + name + "-" +
         std::to_string(getpid()) + ".demo";
}

// Removes them as the test program ends.
const struct DemoFiles {
  ~DemoFiles() {
    for (const char* name : {"headless", "edited"})
      std::remove(DemoPath(name).c_str());
  }
} kDemoFiles;

// The records of a trace but its end record, which differs: the script
// ends at its stop time, the demo at its last line.
std::vector<std::string> Records(const Outcome& o) {
  std::vector<std::string> records;
  for (const TraceLine& line : o.trace)
    if (!line.end()) records.push_back(line.text);
  return records;
}

std::string Edited(std::string demo, const std::string& from,
                   const std::string& to) {
  std::size_t at = demo.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? demo : demo.replace(at, from.size(), to);
}

Outcome ReplayDemo(const std::string& text) {
  const std::string path = DemoPath("edited");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return RunReplayIn(ZELMARIS_SOURCE_DIR, "--demo " + path);
}

TEST(HeadlessDemo, ReplaysWithTheScriptsVeryTrace) {
  Outcome scripted = Play(kPlay, "--until 9000 --record " + DemoPath());
  ASSERT_EQ(scripted.status, 0);
  Outcome replayed = RunReplayIn(ZELMARIS_SOURCE_DIR, "--demo " + DemoPath());
  ASSERT_EQ(replayed.status, 0);
  ASSERT_GT(pictures(scripted.trace).size(), 300u);
  // The script's run stopped inside its last Flip, whose line a demo
  // writes as the Flip returns: all but that picture are in the demo.
  std::vector<std::string> all = Records(scripted);
  ASSERT_TRUE(all.back().starts_with("{\"picture\":"));
  all.pop_back();
  EXPECT_EQ(Records(replayed), all);
  EXPECT_EQ(replayed.trace.back().str("end"), "until");
}

TEST(HeadlessDemo, SpoiltTicksOrKeysDisagree) {
  Play(kPlay, "--quiet --until 9000 --record " + DemoPath());
  std::ifstream in(DemoPath(), std::ios::binary);
  const std::string demo(std::istreambuf_iterator<char>(in), {});
  // One more tick in the first wait of play, and the Enter press dropped.
  for (const std::string& spoilt : {Edited(demo, " wait 1\n", " wait 2\n"),
                                    Edited(demo, " down 28 ", " down 29 ")}) {
    Outcome o = ReplayDemo(spoilt);
    EXPECT_EQ(o.status, 3);
    ASSERT_EQ(o.errors.size(), 1u);
    EXPECT_NE(o.errors[0].find("demo: picture "), std::string::npos)
        << o.errors[0];
  }
}

// A wait that claims more ticks than its timer can have counted is
// refused with status 2 and its line, before the game catches up on it:
// read with the demo when no timer could count so many by its time, at
// the wait itself when the game's timer could not.
TEST(HeadlessDemo, AWaitOfMoreTicksThanTheTimeAllowsIsRefused) {
  Play(kPlay, "--quiet --until 9000 --record " + DemoPath());
  std::ifstream in(DemoPath(), std::ios::binary);
  const std::string demo(std::istreambuf_iterator<char>(in), {});
  const std::size_t at = demo.find(" wait 1\n");
  ASSERT_NE(at, std::string::npos);
  const std::size_t start = demo.rfind('\n', at) + 1;
  const std::string line =
      std::to_string(std::count(demo.begin(), demo.begin() + at, '\n') + 1);
  const std::int64_t us = std::stoll(demo.substr(start, at - start));
  struct Claim {
    std::string ticks;
    std::string said;
  };
  const Claim claims[] = {
      {"2000000000", "zelmaris-replay: " + DemoPath("edited") + ":" + line +
                         ": a wait of 2000000000 ticks at " +
                         std::to_string(us) + " us: no timer counts more"},
      {"900", "demo: line " + line + ": a wait of 900 ticks, more than the "},
  };
  for (const Claim& c : claims) {
    Outcome o =
        ReplayDemo(Edited(demo, " wait 1\n", " wait " + c.ticks + "\n"));
    EXPECT_EQ(o.status, 2);
    ASSERT_EQ(o.errors.size(), 1u);
    EXPECT_TRUE(o.errors[0].starts_with(c.said)) << o.errors[0];
  }
}

}  // namespace
