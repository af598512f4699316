// A player's demos are never lost: a run that is refused, or that only
// answers a question, leaves an earlier demo as it was; a recording
// takes its place only as the run ends, so a run killed on the way
// leaves the old demo whole and the new one beside it; and a disk that
// fills up mid-run is told once, the recording cut back to its last
// whole line, the run going on to its end with status 1. The full disks
// are small tmpfs mounts in a user namespace of the test's own, or
// /dev/full; where no namespace can be made, those tests are skipped.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/faults/outcome.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, emptied at the start.
fs::path Folder(const std::string& name) {
  fs::path dir = fs::path(::testing::TempDir()) /
                 ("zelmaris-record-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The files of a folder, by name.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

const std::string kGame = Script({{500, "down space"},
                                  {560, "up space"},
                                  {2000, "down a"},
                                  {2300, "down enter"},
                                  {2340, "up enter"},
                                  {2600, "up a"}});

// An earlier demo: what a recording must not destroy before its time.
const std::string kEarlier = "zelmaris-demo 1\n1000 wait 1\n2000 close\n";

// Runs `shell` (a command line for sh) in the source folder.
Outcome RunShell(const std::string& shell, const std::string& input = "") {
  return RunShellIn(ZELMARIS_SOURCE_DIR, shell, input);
}

// Whether this machine lets the test mount a tmpfs of its own.
bool CanMountTmpfs() {
  return std::system(
             "unshare -rm sh -c 'mount -t tmpfs -o size=16k tmpfs "
             "/mnt' > /dev/null 2>&1") == 0;
}

// `shell` run with `dir` a tmpfs of `kb` kilobytes, mounted for it
// alone; what is in the tmpfs then is copied to `keep` before it goes.
Outcome RunOnSmallDisk(const fs::path& dir, int kb, const fs::path& keep,
                       const std::string& shell,
                       const std::string& input = "") {
  return RunShell("unshare -rm sh -c 'mount -t tmpfs -o size=" +
                      std::to_string(kb) + "k tmpfs " + dir.string() +
                      " && { " + shell + "; }; status=$?; cp -r " +
                      dir.string() + "/. " + keep.string() + "; exit $status'",
                  input);
}

TEST(Recording, ARefusedRunLeavesTheEarlierDemo) {
  const fs::path dir = Folder("refused");
  const fs::path demo = dir / "best.demo";
  const std::string bad_script = "100 down a\n50 up a\n";
  const std::string runs[] = {
      "--record " + demo.string() + " --help",
      "--record " + demo.string() + " --until soon -",
      "--record " + demo.string() + " --record " + demo.string() + " -",
      "--record " + demo.string() + " --demo " + demo.string(),
      "--record " + demo.string() + " -",  // the script is bad
  };
  for (const std::string& arguments : runs) {
    SCOPED_TRACE(arguments);
    Write(demo, kEarlier);
    Outcome o = RunReplayIn(ZELMARIS_SOURCE_DIR, arguments, bad_script);
    EXPECT_NE(o.status, 1);
    EXPECT_EQ(Bytes(demo), kEarlier);
    EXPECT_EQ(Names(dir), std::vector<std::string>{"best.demo"});
  }
  // Not a demo: a file of the game's, say, is never recorded over.
  const fs::path picture = dir / "ship.bmp";
  Write(picture, "BM not a demo");
  Outcome o = RunReplayIn(ZELMARIS_SOURCE_DIR,
                          "--record " + picture.string() + " -", kGame);
  EXPECT_EQ(o.status, 2);
  ASSERT_EQ(o.errors.size(), 1u);
  EXPECT_NE(o.errors[0].find("is not a demo: a recording replaces only an "
                             "earlier demo"),
            std::string::npos)
      << o.errors[0];
  EXPECT_EQ(Bytes(picture), "BM not a demo");
}

TEST(Recording, ReplacesTheEarlierDemoWhenTheRunEnds) {
  const fs::path dir = Folder("replaced");
  const fs::path demo = dir / "best.demo";
  Write(demo, kEarlier);
  Outcome o = RunReplayIn(
      ZELMARIS_SOURCE_DIR,
      "--quiet --until 4000 --record " + demo.string() + " -", kGame);
  EXPECT_EQ(o.status, 0);
  EXPECT_TRUE(o.errors.empty());
  EXPECT_EQ(Names(dir), std::vector<std::string>{"best.demo"});
  Outcome replayed =
      RunReplayIn(ZELMARIS_SOURCE_DIR, "--quiet --demo " + demo.string());
  EXPECT_EQ(replayed.status, 0);
  EXPECT_GT(Bytes(demo).size(), kEarlier.size());
}

// Killed by its CPU limit after a second, far from the end of an hour's
// run: the earlier demo is untouched, the new one is beside it, whole up
// to its last line.
TEST(Recording, AKilledRunLeavesBothDemos) {
  const fs::path dir = Folder("killed");
  const fs::path demo = dir / "best.demo";
  Write(demo, kEarlier);
  Outcome o = RunShell("ulimit -t 1; exec " ZELMARIS_REPLAY
                       " --quiet --until 3600000 --record " +
                           demo.string() + " -",
                       kGame);
  EXPECT_NE(o.status, 0);
  EXPECT_EQ(Bytes(demo), kEarlier);
  std::vector<std::string> names = Names(dir);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "best.demo");
  ASSERT_TRUE(names[1].starts_with("best.demo.") && names[1].ends_with(".part"))
      << names[1];
  const std::string part = Bytes(dir / names[1]);
  EXPECT_TRUE(part.starts_with("zelmaris-demo 1\n"));
  EXPECT_TRUE(part.ends_with("\n"));
  EXPECT_GT(part.size(), 10000u);
}

TEST(Recording, AFullDiskIsToldAndTheDemoStaysWhole) {
  if (!CanMountTmpfs())
    GTEST_SKIP() << "no tmpfs can be mounted here (unshare -rm failed)";
  const fs::path disk = Folder("disk");
  const fs::path keep = Folder("kept");
  const std::string demo = (disk / "best.demo").string();
  Outcome o = RunOnSmallDisk(
      disk, 16, keep,
      ZELMARIS_REPLAY " --quiet --until 60000 --record " + demo + " -", kGame);
  EXPECT_EQ(o.status, 1);
  ASSERT_EQ(o.errors.size(), 1u);
  EXPECT_EQ(o.errors[0], "zelmaris: cannot write the demo '" + demo +
                             "': No space left on device; the recording "
                             "stops there, the game goes on");
  // The run went on to its end.
  ASSERT_EQ(o.trace.size(), 1u);
  EXPECT_EQ(o.trace[0].str("end"), "until");
  EXPECT_GE(o.trace[0].num("t"), 60'000'000);
  // The demo is in place, whole up to its last line, and plays.
  EXPECT_EQ(Names(keep), std::vector<std::string>{"best.demo"});
  const std::string kept = Bytes(keep / "best.demo");
  EXPECT_GT(kept.size(), 8000u);
  EXPECT_TRUE(kept.ends_with("\n"));
  Outcome replayed = RunReplayIn(
      ZELMARIS_SOURCE_DIR, "--quiet --demo " + (keep / "best.demo").string());
  EXPECT_EQ(replayed.status, 0);
  ASSERT_EQ(replayed.trace.size(), 1u);
  EXPECT_EQ(replayed.trace[0].str("end"), "until");
}

TEST(Recording, ATraceOrAPictureThatCannotBeWrittenEndsWithStatusOne) {
  Outcome full = RunShell(ZELMARIS_REPLAY " --until 2000 - > /dev/full", kGame);
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.errors, std::vector<std::string>{
                             "zelmaris-replay: cannot write the trace: No "
                             "space left on device"});
  if (!CanMountTmpfs())
    GTEST_SKIP() << "no tmpfs can be mounted here (unshare -rm failed)";
  const fs::path disk = Folder("frames");
  const fs::path keep = Folder("frames-kept");
  Outcome frames = RunOnSmallDisk(
      disk, 512, keep,
      ZELMARIS_REPLAY " --quiet --until 9000 --frames " + disk.string() + " -",
      kGame);
  EXPECT_EQ(frames.status, 1);
  ASSERT_EQ(frames.errors.size(), 1u);
  EXPECT_TRUE(frames.errors[0].starts_with("zelmaris-replay: cannot write " +
                                           disk.string() + "/picture-"))
      << frames.errors[0];
  EXPECT_TRUE(frames.errors[0].ends_with(".bmp: No space left on device"))
      << frames.errors[0];
}

}  // namespace
