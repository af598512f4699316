// Feeds every saved input of each fuzz target through it: the game's own
// asset and script files it was seeded from, the corpus the fuzzer kept
// (fuzz/corpus/NAME/) and the reproducers of past findings
// (tests/fuzz_regress/inputs/NAME/). A target aborts on a broken promise;
// the file at fault is then named on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets.h"

namespace {

namespace fs = std::filesystem;

std::string current_file;  // the input being fed, for the abort handler

void NameFileAndAbort(int) {
  std::fprintf(stderr, "fuzz regression: failed on %s\n", current_file.c_str());
  std::signal(SIGABRT, SIG_DFL);
  std::raise(SIGABRT);
}

// The folder of game files a target was seeded from, and their extension.
std::pair<std::string, std::string> SeedsOf(const std::string& target) {
  if (target == "load_sound") return {"wav", ".wav"};
  if (target == "script") return {"tests/golden", ".script"};
  if (target == "demo") return {"docs", ".demo"};
  return {"bmp", ".bmp"};
}

// Regular files of `dir` (ending in `ext` unless it is empty), sorted.
std::vector<fs::path> FilesIn(const fs::path& dir, const std::string& ext) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && (ext.empty() || e.path().extension() == ext))
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class FuzzRegression : public testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzRegression, EverySavedInputPasses) {
  const fuzz::Target& target = GetParam();
  auto [seed_dir, ext] = SeedsOf(target.name);
  std::vector<fs::path> seeds = FilesIn(seed_dir, ext);
  ASSERT_FALSE(seeds.empty()) << "no seeds in " << seed_dir;
  std::vector<fs::path> inputs = seeds;
  for (const fs::path& dir :
       {fs::path("fuzz/corpus") / target.name,
        fs::path("tests/fuzz_regress/inputs") / target.name})
    for (const fs::path& f : FilesIn(dir, "")) inputs.push_back(f);
  std::signal(SIGABRT, NameFileAndAbort);
  for (const fs::path& file : inputs) {
    current_file = file.string();
    std::string bytes = Bytes(file);
    target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()),
               bytes.size());
  }
  std::signal(SIGABRT, SIG_DFL);
  RecordProperty("inputs", static_cast<int>(inputs.size()));
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression,
                         testing::ValuesIn(fuzz::kTargets),
                         [](const testing::TestParamInfo<fuzz::Target>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
