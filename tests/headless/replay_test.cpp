// zelmaris-replay as a program: whole runs of the game that end by End, a
// close or the stop time with a well-formed trace. Bad arguments and
// scripts are refused in tests/faults/arguments_test.cpp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/headless/child.h"

namespace {

namespace fs = std::filesystem;

// Runs the tool in the repository's root, where the assets are.
ChildOutput Replay(std::vector<std::string> args,
                   const std::string& input = "") {
  // The arguments go to the tool as they stand, with no shell between, so a path with blanks needs
  // no quoting. The input text is handed to RunChild separately and is empty unless a test gives
  // one.
  return RunChild(
      [&] {
        // execv wants mutable char pointers with a null one at the end, and by custom the first is
        // the program's own path. The others point into the strings of args, which the lambda
        // captures by reference, so it has to run before Replay returns.
        std::vector<char*> argv = {const_cast<char*>(ZELMARIS_REPLAY)};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(ZELMARIS_REPLAY, argv.data());
      },
      input);
}

// A scratch directory of this test process.
fs::path Scratch() {
  // The process id keeps test processes that run side by side out of each other's files, while
  // calls within one process give the same path.
  fs::path dir = fs::path(::testing::TempDir()) /
                 ("replay_test_" + std::to_string(getpid()));
  // An existing directory is no error here, so callers need no set-up step before the first call.
  fs::create_directories(dir);
  return dir;
}

std::string WriteScript(const std::string& name, const std::string& text) {
  fs::path path = Scratch() / name;
  // The stream is a temporary that closes at the end of this statement, so the whole script is on
  // disk before the tool is started to read it.
  std::ofstream(path) << text;
  return path.string();
}

// A newline at the end adds no empty line: "a\nb\n" gives two lines, so back() is the last record.
// Empty text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ReplayToolTest : public ::testing::Test {
 protected:
  // Runs once after the suite's last test, so files stay in place between tests and each script
  // needs a name of its own.
  static void TearDownTestSuite() { fs::remove_all(Scratch()); }
};

// The picture record's layout: its fields by name, in order.
const std::regex& PictureRecord() {
  // Built on the first call and then reused, since compiling this long pattern for each line of a
  // trace would be slow.
  static const std::regex record([] {
    std::string pattern =
        R"(\{"picture":\d+,"t":\d+,"ticks":\d+,"fb":"[0-9a-f]{16}")";
    // Each name must follow the one before it directly, so a missing, renamed or reordered field
    // fails the match. The values may be negative.
    for (const char* name :
         {"level", "wave", "lives", "score", "aliensleft", "player1x",
          "player1y", "fireheld", "playerdead", "levelcomplete", "quitgame",
          "speedx", "falldelay", "animframecount"})
      pattern += std::string(",\"") + name + "\":-?\\d+";
    pattern += R"(,"alien":\[(\[-?\d+,-?\d+,[01],[01]\],?)*\])";
    pattern += R"(,"player1bullet":\[(\[-?\d+,-?\d+\],?)*\])";
    pattern += R"(,"alienbullet":\[(\[-?\d+,-?\d+\],?)*\])";
    pattern += R"(,"particle":\[(\[[-0-9.e+]+,[-0-9.e+]+\],?)*\]\})";
    return pattern;
  }());
  return record;
}

const std::regex kSoundRecord(
    R"re(\{"sound":"(PlaySound|StopChannel)","file":"wav/\w+\.wav","t":\d+\})re");

// Checks each line's layout and that pictures count up from 1; returns
// the end record.
std::string CheckTrace(const std::string& trace) {
  std::vector<std::string> lines = Lines(trace);
  // An empty trace adds no failure here; the callers fail instead, as "" does not start with the
  // end record they expect.
  if (lines.empty()) return "";
  int pictures = 0;
  // The last line is left out because it is the end record. Writing i + 1 on the left avoids
  // subtracting from an unsigned size.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Sound records may stand between pictures and do not advance the picture count.
    if (std::regex_match(line, kSoundRecord)) continue;
    EXPECT_TRUE(std::regex_match(line, PictureRecord())) << line;
    // The comma ends the number, so picture 10 cannot pass for picture 1.
    std::string number = "{\"picture\":" + std::to_string(++pictures) + ",";
    EXPECT_TRUE(line.starts_with(number)) << line;
  }
  EXPECT_NE(lines.back().find(",\"pictures\":" + std::to_string(pictures)),
            std::string::npos)
      << lines.back();
  return lines.back();
}

TEST_F(ReplayToolTest, EscapeOnTheTitleScreenEndsTheGame) {
  ChildOutput run = Replay({WriteScript("escape.txt", "500 down escape\n")});
  EXPECT_EQ(run.status, 0) << run.err;
  std::string end = CheckTrace(run.out);
  EXPECT_TRUE(end.starts_with("{\"end\":\"End\",\"t\":")) << end;
}

TEST_F(ReplayToolTest, ACloseEndsTheRunAtItsTime) {
  ChildOutput run = Replay({WriteScript("close.txt", "300 close\n")});
  EXPECT_EQ(run.status, 0) << run.err;
  std::string end = CheckTrace(run.out);
  // Script times are milliseconds and trace times microseconds, so 300 becomes 300000.
  EXPECT_TRUE(end.starts_with("{\"end\":\"close\",\"t\":300000,")) << end;
  ChildOutput piped = Replay({"-"}, "300 close\n");
  EXPECT_EQ(piped.out, run.out) << "a script from standard input";
}

// The time of the end record.
long long EndTime(const std::string& trace) {
  // The match holds iterators into the searched string, so last must be a named variable that
  // outlives it. The trace needs at least one line.
  std::smatch match;
  std::string last = Lines(trace).back();
  std::regex_search(last, match, std::regex(R"("t":(\d+))"));
  return std::stoll(match[1]);
}

TEST_F(ReplayToolTest, TheRunStopsAtTheUntilTime) {
  // By default 5000 ms past the last event.
  ChildOutput run = Replay({WriteScript("short.txt", "100 down a\n")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(CheckTrace(run.out).starts_with("{\"end\":\"until\","));
  // The event at 100 ms plus the default 5000 ms gives 5100000 us. The end may come later than
  // that by less than 16667 us, one picture at 60 a second.
  EXPECT_GE(EndTime(run.out), 5100000);
  EXPECT_LT(EndTime(run.out), 5100000 + 16667);

  ChildOutput given = Replay({"--until", "1000", "-"}, "");
  EXPECT_EQ(given.status, 0) << given.err;
  EXPECT_GE(EndTime(given.out), 1000000);
  EXPECT_LT(EndTime(given.out), 1000000 + 16667);
}

TEST_F(ReplayToolTest, QuietWritesOnlyTheSameEndRecord) {
  std::string script =
      WriteScript("play.txt",
                  "100 down space\n200 up space\n2500 down enter\n"
                  "2600 up enter\n3000 down s\n");
  ChildOutput full = Replay({script});
  ChildOutput quiet = Replay({"--quiet", script});
  ChildOutput again = Replay({script});
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  // Stops the test here, since back() on an empty list of lines is undefined.
  ASSERT_FALSE(full.out.empty());
  // Lines drops the newline, so it is put back for the exact comparison.
  EXPECT_EQ(quiet.out, Lines(full.out).back() + "\n");
  EXPECT_EQ(again.out, full.out) << "two runs of one script differ";
}

TEST_F(ReplayToolTest, FramesGoToANewDirectory) {
  fs::path dir = Scratch() / "frames" / "nested";
  // Clears the parent as well, so the tool has two levels of directory to create.
  fs::remove_all(Scratch() / "frames");
  ChildOutput run = Replay({"--quiet", "--frames", dir.string(), "--every",
                            "10", "--until", "300", "-"},
                           "");
  EXPECT_EQ(run.status, 0) << run.err;
  std::smatch match;
  ASSERT_TRUE(
      std::regex_search(run.out, match, std::regex(R"("pictures":(\d+))")));
  int pictures = std::stoi(match[1]);
  std::vector<std::string> expected, files;
  // With 25 pictures this expects numbers 10 and 20.
  for (int n = 10; n <= pictures; n += 10) {
    char name[32];
    std::snprintf(name, sizeof name, "picture-%06d.bmp", n);
    expected.push_back(name);
  }
  for (const auto& entry : fs::directory_iterator(dir))
    files.push_back(entry.path().filename().string());
  // A directory is listed in no fixed order. The zero-padded numbers make the order of names that
  // of the pictures.
  std::sort(files.begin(), files.end());
  // A run of fewer than ten pictures would leave both lists empty and let the comparison pass
  // without showing anything.
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(files, expected);
}

}  // namespace
