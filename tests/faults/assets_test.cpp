// The game run from a folder where one asset file is missing or corrupt:
// it still shows the title screen and plays a whole game, to the game-over
// screen and into the next game, without a crash; one line on standard
// error names the file. An alien picture too small for its two frames is
// the one exception: the platform's error "Not enough frames in bitmap",
// exit status 1, no trace.
#include "shell/assets.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/faults/outcome.h"

namespace {

namespace fs = std::filesystem;

// A 24-bit BMP of w x h pixels, all of one colour.
std::string Bmp(int w, int h, std::uint32_t rgb = 0xffffff) {
  int row = (w * 3 + 3) / 4 * 4;
  std::string b(54 + std::size_t(row) * h, '\0');
  auto put = [&b](std::size_t at, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) b[at + i] = char(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, std::uint32_t(b.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, std::uint32_t(w), 4);
  put(22, std::uint32_t(h), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) put(54 + std::size_t(y) * row + x * 3, rgb, 3);
  return b;
}

std::string Garbage(std::size_t size) {
  std::string g(size, '\0');
  std::uint32_t s = 12345;
  for (char& c : g) c = char((s = s * 1103515245u + 12345u) >> 24);
  return g;
}

// The game's asset folders copied to a scratch folder of their own (and of
// this process: other runs of the tests may share the temp folder),
// removed again when done with.
struct Assets {
  explicit Assets(const std::string& name)
      : dir((fs::path(::testing::TempDir()) /
             ("zelmaris-assets-" + name + "-" + std::to_string(getpid())))
                .string()) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* sub : {"bmp", "wav"})
      fs::copy(fs::path(ZELMARIS_SOURCE_DIR) / sub, fs::path(dir) / sub);
  }
  ~Assets() { fs::remove_all(dir); }
  Outcome Run(const std::string& script) const {
    return RunReplayIn(dir, "--until 50000 -", script);
  }
  std::string dir;
};

void Write(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Space starts a game, Enter fires, L skips sheet 1; on sheet 2 the ship
// stands still until the swarm has taken its lives. Space goes on being
// pressed, to start the next game from the title screen.
std::string AGame() {
  std::vector<std::pair<int, std::string>> events;
  for (int t = 500; t < 50'000; t += 5'000) {
    events.push_back({t, "down space"});
    events.push_back({t + 20, "up space"});
  }
  for (int t = 1'000; t < 2'800; t += 100) {
    events.push_back({t, "down enter"});
    events.push_back({t + 40, "up enter"});
  }
  events.push_back({3'000, "down l"});
  events.push_back({3'020, "up l"});
  return Script(events);
}

// The trace shows a sheet cleared, a game over, and a game after it.
void ExpectAWholeGame(const Outcome& o) {
  ASSERT_EQ(o.status, 0);
  std::vector<TraceLine> p = pictures(o.trace);
  std::size_t i = 0;
  while (i < p.size() && p[i].num("level") != 2) ++i;
  ASSERT_LT(i, p.size()) << "sheet 2 never began";
  while (i + 1 < p.size() && !(p[i].num("lives") == 0 &&
                               p[i + 1].num("t") - p[i].num("t") >= 2'000'000))
    ++i;
  ASSERT_LT(i + 1, p.size()) << "no game-over screen";
  while (i < p.size() && p[i].num("lives") != 3) ++i;
  EXPECT_LT(i, p.size()) << "no game after the game over";
}

TEST(AssetFaults, TheGamePlaysWithAllItsFiles) {
  Outcome o = Assets("all").Run(AGame());
  EXPECT_TRUE(o.errors.empty());
  ExpectAWholeGame(o);
}

TEST(AssetFaults, EachMissingFileIsNamedAndTheGamePlaysOn) {
  for (const Asset& a : GameAssets()) {
    const std::string& asset = a.file;
    SCOPED_TRACE(asset);
    Assets assets("missing");
    fs::remove(fs::path(assets.dir) / asset);
    Outcome o = assets.Run(AGame());
    ASSERT_EQ(o.errors.size(), 1u);
    EXPECT_NE(o.errors[0].find(asset), std::string::npos) << o.errors[0];
    ExpectAWholeGame(o);
    // A missing sound is silent: no sound record names it.
    for (const TraceLine& l : o.trace) EXPECT_FALSE(l.has(asset)) << l.text;
  }
}

TEST(AssetFaults, EachCorruptFileIsNamedAndTheGamePlaysOn) {
  struct Case {
    const char* asset;
    std::function<std::string(const std::string&)> spoil;  // from the bytes
  };
  const Case cases[] = {
      {"bmp/ship.bmp", [](const std::string&) { return Garbage(582); }},
      {"bmp/zelmaris.bmp",
       [](const std::string& b) { return b.substr(0, b.size() / 2); }},
      {"bmp/alien4.bmp", [](const std::string&) { return Bmp(0, 8); }},
      {"bmp/playerbullett.bmp",
       [](const std::string&) { return Bmp(4097, 1); }},
      {"bmp/alienbullett.bmp", [](const std::string&) { return ""; }},
      {"bmp/alien7.bmp", [](const std::string& b) { return b.substr(0, 30); }},
      {"wav/invaders.wav", [](const std::string&) { return Garbage(4000); }},
      {"wav/playerfire.wav",
       [](const std::string& b) { return b.substr(0, 30); }},
      {"wav/appear.wav",
       [](const std::string& b) { return "RIFX" + b.substr(4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    Assets assets("corrupt");
    std::string file = assets.dir + "/" + c.asset;
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    Write(file, c.spoil(bytes));
    Outcome o = assets.Run(AGame());
    ASSERT_EQ(o.errors.size(), 1u);
    EXPECT_NE(o.errors[0].find(c.asset), std::string::npos) << o.errors[0];
    ExpectAWholeGame(o);
  }
}

// `program` run in `dir` on AGame: its status, trace and errors.
Outcome RunProgramIn(const fs::path& program, const fs::path& dir) {
  return RunShellIn(dir.string(), "'" + program.string() + "' --until 50000 -",
                    AGame());
}

// Whether a sound loaded from wav/ played: a sound that failed to load
// leaves its record without a file.
bool Sounds(const Outcome& o) {
  return std::any_of(o.trace.begin(), o.trace.end(), [](const TraceLine& l) {
    return l.sound() && l.has("\"file\":\"wav/");
  });
}

// Started from a folder without bmp/ and wav/, the program reads them
// from beside itself (the build tree's links to them), else from the
// installed data folder, share/games/zelmaris beside its lib/games/
// zelmaris. Where none holds them, the first line names where it looked
// and the game goes on, blind and silent, each asset named.
TEST(AssetFaults, FromAnotherFolderTheyAreFoundWhereTheProgramLies) {
  const fs::path dir = fs::path(::testing::TempDir()) /
                       ("zelmaris-elsewhere-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "work");
  Outcome beside = RunProgramIn(ZELMARIS_REPLAY, dir / "work");
  EXPECT_TRUE(beside.errors.empty()) << beside.errors.front();
  ExpectAWholeGame(beside);
  EXPECT_TRUE(Sounds(beside));

  const fs::path lib = dir / "usr/lib/games/zelmaris";
  const fs::path data = dir / "usr/share/games/zelmaris";
  fs::create_directories(lib);
  fs::create_directories(data);
  fs::copy_file(ZELMARIS_REPLAY, lib / "zelmaris-replay");
  Outcome none = RunProgramIn(lib / "zelmaris-replay", dir / "work");
  EXPECT_EQ(none.status, 0);
  ASSERT_EQ(none.errors.size(), 1 + GameAssets().size());
  EXPECT_EQ(none.errors[0],
            "zelmaris: Cannot find the game's pictures and sounds: no bmp and "
            "wav folders in the working folder, " +
                lib.string() + ", " + data.string());
  EXPECT_EQ(none.errors[1].rfind("zelmaris: cannot load bmp/", 0), 0u);
  EXPECT_FALSE(Sounds(none));

  for (const char* sub : {"bmp", "wav"})
    fs::create_directory_symlink(fs::path(ZELMARIS_SOURCE_DIR) / sub,
                                 data / sub);
  Outcome installed = RunProgramIn(lib / "zelmaris-replay", dir / "work");
  EXPECT_TRUE(installed.errors.empty()) << installed.errors.front();
  ExpectAWholeGame(installed);
  EXPECT_TRUE(Sounds(installed));
  fs::remove_all(dir);
}

// Alien pictures are cut into two 8 x 8 cells, along rows, then down.
TEST(AssetFaults, AnAlienWithTooFewCellsIsThePlatformsError) {
  struct Case {
    int w, h;
    bool enough;
  };
  const Case cases[] = {{8, 8, false}, {15, 8, false}, {8, 15, false},
                        {16, 8, true}, {8, 16, true},  {9, 17, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    Assets assets("cells");
    Write(assets.dir + "/bmp/alien5.bmp", Bmp(c.w, c.h));
    Outcome o = assets.Run(AGame());
    if (c.enough) {
      EXPECT_TRUE(o.errors.empty());
      ExpectAWholeGame(o);
      continue;
    }
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.errors, std::vector<std::string>{
                            "Not enough frames in bitmap: bmp/alien5.bmp (" +
                            std::to_string(c.w) + " x " + std::to_string(c.h) +
                            ") holds 1 whole cell of 8 x 8, asked for 2 from "
                            "cell 0"});
    EXPECT_TRUE(o.trace.empty());
  }
}

}  // namespace
