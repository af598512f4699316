// ImagesCollide on the game's own images at the positions the game tests
// them (taken from a replay of random play), against a plain per-pixel
// reference written here: every pixel of the first image that is not
// black looked up in the second. Both answer the same tests; the results
// table gives the ratio of their times. A second set keeps only the tests
// whose boxes overlap, where the per-pixel work cannot be skipped.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "bench/positions.h"
#include "bench/replays.h"
#include "platform/decode/decode.h"
#include "platform/platform.h"
#include "tests/e2e/game.h"
#include "tests/e2e/process.h"

namespace bench {
namespace {

// One frame: the platform's handle and frame number, and its pixels for
// the reference.
struct Sprite {
  int image = 0;
  int frame = 0;
  decode::Picture pixels;
};

decode::Picture Decode(const std::string& file) {
  decode::Picture picture;
  std::string reason;
  if (!decode::Bmp(e2e::ReadFile(e2e::SourceDir() + "/" + file), picture,
                   reason))
    throw std::runtime_error(file + ": " + reason);
  return picture;
}

// Cell `frame` of a row of 8 x 8 cells.
decode::Picture Cell(const decode::Picture& picture, int frame) {
  decode::Picture cell{8, 8, std::vector<std::uint32_t>(64)};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      cell.pixels[y * 8 + x] =
          picture.pixels[y * picture.width + frame * 8 + x];
  return cell;
}

Sprite Whole(const std::string& file) {
  return {LoadImage(e2e::SourceDir() + "/" + file), 0, Decode(file)};
}

bool PerPixel(const decode::Picture& a, int ax, int ay,
              const decode::Picture& b, int bx, int by) {
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.pixels[y * a.width + x] == 0) continue;
      const int u = ax + x - bx, v = ay + y - by;
      if (u >= 0 && v >= 0 && u < b.width && v < b.height &&
          b.pixels[v * b.width + u] != 0)
        return true;
    }
  }
  return false;
}

// One test as both answers take it: the two frames with their positions.
struct Test {
  const Sprite* a;
  int x1, y1;
  const Sprite* b;
  int x2, y2;
};

bool BoxesOverlap(const Test& t) {
  const decode::Picture& a = t.a->pixels;
  const decode::Picture& b = t.b->pixels;
  return t.x1 < t.x2 + b.width && t.x2 < t.x1 + a.width &&
         t.y1 < t.y2 + b.height && t.y2 < t.y1 + a.height;
}

bool Platform(const Test& t) {
  return ImagesCollide(t.a->image, t.x1, t.y1, t.a->frame, t.b->image, t.x2,
                       t.y2, t.b->frame) != 0;
}

bool Reference(const Test& t) {
  return PerPixel(t.a->pixels, t.x1, t.y1, t.b->pixels, t.x2, t.y2);
}

// The game's images and the tests, loaded once for every benchmark here.
struct Workload {
  Sprite ship = Whole("bmp/ship.bmp");
  Sprite missile = Whole("bmp/playerbullett.bmp");
  Sprite alien_missile = Whole("bmp/alienbullett.bmp");
  Sprite alien[10][2];
  std::vector<Test> all, overlapping;

  Workload() {
    for (int n = 1; n <= 9; ++n) {
      const std::string file = "bmp/alien" + std::to_string(n) + ".bmp";
      const int image =
          LoadAnimImage(e2e::SourceDir() + "/" + file, 8, 8, 0, 2);
      const decode::Picture picture = Decode(file);
      for (int f = 0; f < 2; ++f) alien[n][f] = {image, f, Cell(picture, f)};
    }
    ReadTests();
  }

  // Three minutes of random play; both answers must agree on every test.
  void ReadTests() {
    e2e::TempDir dir;
    WriteRandomPlay(dir.path() + "/play", 180'000);
    RunReplay({"--until", "180000", dir.path() + "/play"},
              dir.path() + "/trace");
    for (const CollisionTest& c :
         CollisionTests(dir.path() + "/trace", 1'000'000)) {
      const Test t =
          c.alien_pair
              ? Test{&alien[c.level][c.frame], c.x1, c.y1, &missile, c.x2, c.y2}
              : Test{&alien_missile, c.x1, c.y1, &ship, c.x2, c.y2};
      if (Platform(t) != Reference(t))
        throw std::runtime_error("ImagesCollide and the reference disagree");
      all.push_back(t);
      if (BoxesOverlap(t)) overlapping.push_back(t);
    }
    if (overlapping.empty()) throw std::runtime_error("no overlapping boxes");
  }
};

// The workload, or nothing (after reporting why) when it cannot be made.
const Workload* TheWorkload(benchmark::State& state) {
  static std::string error;
  static const std::unique_ptr<Workload> workload = [] {
    try {
      return std::make_unique<Workload>();
    } catch (const std::exception& e) {
      error = e.what();
      return std::unique_ptr<Workload>();
    }
  }();
  if (!workload) state.SkipWithError(error.c_str());
  return workload.get();
}

template <bool (*Answer)(const Test&)>
void RunTests(benchmark::State& state, bool overlapping_only) {
  const Workload* w = TheWorkload(state);
  if (!w) return;
  const std::vector<Test>& tests = overlapping_only ? w->overlapping : w->all;
  int hits = 0;
  for (auto _ : state) {
    for (const Test& t : tests) hits += Answer(t);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(tests.size()));
  state.counters["tests"] = double(tests.size());
}

void BM_ImagesCollide(benchmark::State& state, bool overlapping_only) {
  RunTests<Platform>(state, overlapping_only);
}

void BM_PerPixel(benchmark::State& state, bool overlapping_only) {
  RunTests<Reference>(state, overlapping_only);
}

BENCHMARK_CAPTURE(BM_ImagesCollide, game, false);
BENCHMARK_CAPTURE(BM_PerPixel, game, false);
BENCHMARK_CAPTURE(BM_ImagesCollide, overlapping, true);
BENCHMARK_CAPTURE(BM_PerPixel, overlapping, true);

}  // namespace
}  // namespace bench
