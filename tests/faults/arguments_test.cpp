// Bad input to the replay tool, on its command line or in its script (a
// file or standard input): each is refused before any of the game runs,
// with exit status 2, no trace, and one line on standard error naming the
// argument or the script line and what is wrong with it.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/faults/outcome.h"

namespace {

// One bad input. The arguments are one string with a shell's quoting, so '' passes an empty
// argument; the script goes both to the file and to standard input, so that a case may name
// either, SCRIPT or -.
struct Case {
  const char* what;
  std::string arguments;  // SCRIPT stands for the script file's path
  std::string script;     // in that file, and on standard input
  std::string said;       // part of the error line; SCRIPT as above
};

// Each pass searches from the start again until nothing is left, so `to` must not contain `from`,
// or the loop would not end. SCRIPT.missing turns into the path with .missing behind it, a file
// that this test does not write.
std::string Replace(std::string text, const std::string& from,
                    const std::string& to) {
  for (std::size_t at; (at = text.find(from)) != std::string::npos;)
    text.replace(at, from.size(), to);
  return text;
}

// Well-formed, so that in the cases on arguments only the arguments can be refused. Its two lines
// put a line appended to it at number 3, as in ":3: time 'soon'".
const std::string kGood = "100 down a\n200 up a\n";

// Each row runs the tool once and is checked in the same way. Several limits are tried one past
// their edge: a year is 365 x 24 x 3600 x 1000 = 31536000000 milliseconds, which 1971000000
// pictures of 16 milliseconds fill exactly. The over-long line is 10 characters and 991 spaces,
// 1001 where 1000 are allowed.
TEST(ReplayRefuses, EveryBadArgumentAndScriptLine) {
  const Case cases[] = {
      {"unknown option", "--bogus SCRIPT", kGood, "unknown option '--bogus'"},
      {"option without value", "SCRIPT --until", kGood,
       "--until needs a value"},
      {"until not a number", "--until soon SCRIPT", kGood,
       "--until 'soon' is not a whole number"},
      {"until not whole", "--until 12.5 SCRIPT", kGood,
       "--until '12.5' is not a whole number"},
      {"until negative", "--until -1 SCRIPT", kGood,
       "--until '-1' is not a whole number"},
      {"until too far", "--until 99999999999999999999 SCRIPT", kGood,
       "is more than"},
      {"every below one", "--every 0 --frames x SCRIPT", kGood,
       "--every '0' must be 1 or more"},
      {"every past a year of pictures", "--every 99999999999 SCRIPT", kGood,
       "--every '99999999999' is more than 1971000000 pictures"},
      {"until past a year", "--until 31536000001 SCRIPT", kGood,
       "--until '31536000001' is more than 31536000000 milliseconds (a "
       "year)"},
      {"frames in a folder that takes no files", "--frames /sys SCRIPT", kGood,
       "--frames '/sys' cannot be written: "},
      {"frames where no folder can be made", "--frames /proc/self/x SCRIPT",
       kGood, "--frames '/proc/self/x': cannot create the directory: "},
      {"sizes without a name", "--sizes '' SCRIPT", kGood,
       "--sizes needs a file name"},
      {"sizes in a folder that takes no files", "--sizes /sys/x SCRIPT", kGood,
       "--sizes '/sys/x' cannot be written: "},
      {"frames without a name", "--frames '' SCRIPT", kGood,
       "--frames needs a directory name"},
      {"frames a file", "--frames SCRIPT SCRIPT", kGood,
       "--frames 'SCRIPT' is not a directory"},
      {"no arguments", "", kGood, "no script given; usage:"},
      {"no script", "--quiet", kGood, "no script given"},
      {"two scripts", "SCRIPT other.txt", kGood,
       "more than one script: 'SCRIPT' and 'other.txt'"},
      {"missing file", "SCRIPT.missing", kGood,
       "cannot read script 'SCRIPT.missing': No such file"},
      {"a script and a demo", "--demo SCRIPT SCRIPT", kGood,
       "a script and a demo"},
      {"missing demo", "--demo SCRIPT.missing", kGood, "cannot read demo"},
      {"a script for a demo", "--demo SCRIPT", kGood, ":1: not a demo"},
      {"recording a demo", "--record SCRIPT.demo --demo SCRIPT", kGood,
       "--record and --demo"},
      {"a demo nowhere", "--record no/folder/x.demo SCRIPT", kGood,
       "cannot write the demo 'no/folder/x.demo'"},
      {"a folder for a script", "tests", kGood,
       "cannot read script 'tests': not a regular file: a directory"},
      {"a device for a script", "/dev/zero", kGood,
       "cannot read script '/dev/zero': not a regular file: a character "
       "device"},
      {"a device for a demo", "--demo /dev/zero", kGood,
       "cannot read demo '/dev/zero': not a regular file: a character "
       "device"},
      {"an argument of 100 kB", "--until " + std::string(100000, '9') + " -",
       kGood, "--until '" + std::string(160, '9') + "...' is more than"},
      {"an escape sequence in an argument", "'--\x1b]0;x\x07'", kGood,
       "unknown option '--\\x1b]0;x\\x07'"},
      {"bad line on standard input", "-", "0 down space\n5 down\n",
       "<stdin>:2: 'down' needs a key"},
      {"time going back", "SCRIPT", "100 down a\n50 up a\n",
       ":2: time 50 is before the time of the event above, 100"},
      {"time not a number", "SCRIPT", kGood + "soon down a\n",
       ":3: time 'soon' is not a whole number"},
      {"negative time", "SCRIPT", "-5 down a\n", ":1: time '-5'"},
      {"unknown event", "SCRIPT", "100 press a\n", ":1: unknown event 'press'"},
      {"unknown key name", "SCRIPT", "100 down q\n", ":1: unknown key 'q'"},
      {"key past 255", "SCRIPT", "100 down 256\n", ":1: unknown key '256'"},
      {"key 0", "SCRIPT", "100 down 0\n", ":1: unknown key '0'"},
      {"key missing", "SCRIPT", "100 up\n", ":1: 'up' needs a key"},
      {"key on a close", "SCRIPT", "100 close a\n", ":1: 'close' takes no key"},
      {"field after the key", "SCRIPT", "100 down a now\n",
       ":1: unexpected 'now' after the key"},
      {"event missing", "SCRIPT", "#\n\n100\n", ":3: missing event"},
      {"over-long line", "SCRIPT", "100 down a" + std::string(991, ' ') + "\n",
       ":1: line longer than 1000 characters"},
      {"over-long comment", "SCRIPT", "#" + std::string(1000, '#') + "\n",
       ":1: line longer than 1000 characters"},
      {"binary garbage", "SCRIPT",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0",
                   9),
       ":1: control character 0x7f in column 1"},
      {"a zero byte", "SCRIPT", kGood + std::string("300 up\0a\n", 9),
       ":3: control character 0x00 in column 7"},
      {"a byte-order mark", "SCRIPT", "\xef\xbb\xbf" + kGood,
       ":1: non-ASCII character 0xef 0xbb 0xbf (a UTF-8 byte-order mark) in "
       "column 1"},
      {"a no-break space", "SCRIPT",
       "100\xc2\xa0"
       "down a\n",
       ":1: non-ASCII character 0xc2 0xa0 (a no-break space) in column 4"},
      {"a time past a year", "SCRIPT", "31536000001 down a\n",
       ":1: time '31536000001' is more than 31536000000 milliseconds (a "
       "year)"},
  };
  std::string path = ::testing::TempDir() + "zelmaris-bad-" +
                     std::to_string(getpid()) + ".script";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The unnamed stream closes at the end of this statement, so the script is written out before
    // the tool starts. Binary mode keeps the bytes as they are, and each case replaces the script
    // of the one before.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.script;
    // The tool runs in the source folder: the case that names "tests" as its script needs that
    // directory there.
    Outcome o = RunReplayIn(ZELMARIS_SOURCE_DIR,
                            Replace(c.arguments, "SCRIPT", path), c.script);
    EXPECT_EQ(o.status, 2);
    // The text after << is built only on a failure, when the trace has a front to show.
    EXPECT_TRUE(o.trace.empty()) << o.trace.front().text;
    // An ASSERT, as errors[0] is read below; when it fails, the cases after this one do not run.
    ASSERT_EQ(o.errors.size(), 1u);
    EXPECT_EQ(o.errors[0].rfind("zelmaris-replay: ", 0), 0u) << o.errors[0];
    EXPECT_NE(o.errors[0].find(Replace(c.said, "SCRIPT", path)),
              std::string::npos)
        << o.errors[0];
  }
  std::remove(path.c_str());
}

// A FIFO would block the read for good, a sparse file of a gigabyte take
// a gigabyte of memory: both are refused before they are read.
TEST(ReplayRefuses, AFifoOrAHugeFileForADemo) {
  const std::string dir =
      ::testing::TempDir() + "zelmaris-huge-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  const std::string fifo = dir + "/fifo.demo", huge = dir + "/huge.demo";
  // This test opens no writer for the FIFO, so opening it for reading in the plain way would wait
  // for ever.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(huge, std::ios::binary) << "zelmaris-demo 1\n";
  // Growing the file adds zeros without writing them, where the file system allows holes: 1 << 30
  // bytes, about four times the 256 MB allowed, then cost next to no disk.
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
  const std::pair<std::string, std::string> files[] = {
      {fifo, "not a regular file: a FIFO"},
      {huge, "file too large (more than 256 MB)"}};
  for (const auto& [file, reason] : files) {
    // Each file goes in once as a demo and once, with the empty option, as a script: four runs,
    // with the same reason expected of a file both times.
    for (const std::string option : {"--demo ", ""}) {
      Outcome o = RunReplayIn(ZELMARIS_SOURCE_DIR, option + file);
      EXPECT_EQ(o.status, 2);
      ASSERT_EQ(o.errors.size(), 1u);
      EXPECT_TRUE(o.errors[0].ends_with(": " + reason)) << o.errors[0];
    }
  }
  std::filesystem::remove_all(dir);
}

// The same script, well-formed, runs: what is refused above is the fault.
TEST(ReplayRefuses, NothingOfAGoodScript) {
  std::string path = ::testing::TempDir() + "zelmaris-good-" +
                     std::to_string(getpid()) + ".script";
  std::ofstream(path) << kGood;
  // The run ends at 300, after the last event at 200; --quiet leaves a single trace line, the one
  // that says how the run ended.
  Outcome o = RunReplayIn(ZELMARIS_SOURCE_DIR, "--quiet --until 300 " + path);
  EXPECT_EQ(o.status, 0);
  EXPECT_TRUE(o.errors.empty());
  ASSERT_EQ(o.trace.size(), 1u);
  EXPECT_EQ(o.trace[0].str("end"), "until");
  std::remove(path.c_str());
}

// --sizes writes the channel table's size as the run ends: after a game
// with shots, some channels at most, and no more now than at most.
TEST(ReplaySizes, AreWrittenWhenTheRunEnds) {
  std::string path = ::testing::TempDir() + "zelmaris-sizes-" +
                     std::to_string(getpid()) + ".txt";
  std::string script = "500 down space\n520 up space\n";
  // Seventy presses of Enter, from 2000 to 8900: each lasts 40 milliseconds and leaves 60 before
  // the next, and the last release, at 8940, comes well before the run's end at 10000.
  for (int t = 2000; t < 9000; t += 100)
    script += std::to_string(t) + " down enter\n" + std::to_string(t + 40) +
              " up enter\n";
  Outcome o =
      RunReplayIn(ZELMARIS_SOURCE_DIR,
                  "--quiet --until 10000 --sizes " + path + " -", script);
  EXPECT_EQ(o.status, 0);
  std::vector<std::string> lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 1u);
  unsigned held = 0, most = 0;
  // sscanf counts the numbers it has read: 2 means that both names were there, in this order.
  // Anything less would leave a 0 to be compared below.
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "channels=%u channels_most=%u", &held,
                        &most),
            2)
      << lines[0];
  EXPECT_GE(most, 2u) << "the swarm's loop and a shot at once";
  EXPECT_LE(held, most);
  std::remove(path.c_str());
}

}  // namespace
