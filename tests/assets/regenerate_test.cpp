// The committed bmp/ and wav/ files are exactly what mkassets makes of
// assets/ and its recipes: a hand edit of a generated file, or a source
// changed without `make assets`, fails here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "tests/assets/loaders.h"
#include "tools/mkassets/makeassets.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

class Regenerated : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(out_);
    std::string error;
    ASSERT_TRUE(mkassets::MakeAssets("assets", out_.string(), &error)) << error;
  }
  void TearDown() override { fs::remove_all(out_); }

  const fs::path out_ = fs::temp_directory_path() /
                        ("zelmaris-assets-" + std::to_string(getpid()));
};

// Where two byte strings first differ, or -1.
long FirstDifference(const std::string& a, const std::string& b) {
  const auto [in_a, in_b] =
      std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (in_a == a.end() && in_b == b.end()) return -1;
  return in_a - a.begin();
}

TEST_F(Regenerated, EveryCommittedFileMatchesByteForByte) {
  for (const std::string& file : GameFiles()) {
    const std::string committed = ReadBytes(file);
    const std::string made = ReadBytes((out_ / file).string());
    ASSERT_FALSE(made.empty()) << "mkassets wrote no " << file;
    if (committed.empty()) {
      ADD_FAILURE() << file << " is missing: run `make assets`";
      continue;
    }
    EXPECT_EQ(FirstDifference(committed, made), -1)
        << file << " differs from what mkassets makes (" << made.size()
        << " bytes made, " << committed.size()
        << " committed): run `make assets`";
  }
}

TEST_F(Regenerated, WritesTheGameFilesAndNothingElse) {
  std::set<std::string> written;
  for (const auto& entry : fs::recursive_directory_iterator(out_))
    if (entry.is_regular_file())
      written.insert(fs::relative(entry.path(), out_).generic_string());
  const std::set<std::string> expected(GameFiles().begin(), GameFiles().end());
  EXPECT_EQ(written, expected);
}

}  // namespace
}  // namespace assets_test
