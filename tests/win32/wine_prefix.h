// A wine prefix of the test's own (tests/win32/wine.sh --copy): its own
// wineserver, running from the test's start to its end, and so its own
// desktop on the test's own X server. Every program in it ends with the
// test; a server that had ended before is a failure of wine itself, and
// the test fails saying so.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/e2e/process.h"

namespace e2e {

class WinePrefix {
 public:
  WinePrefix() {
    dir_ = RunOutput(Spawn({ZELMARIS_WINE_SH, ZELMARIS_WINE_DIR, "--copy"}),
                     milliseconds(60000));
    while (!dir_.empty() && dir_.back() == '\n') dir_.pop_back();
  }
  ~WinePrefix() {
    try {
      const Output end =
          Run(Spawn({ZELMARIS_WINE_SH, dir_, "--end"}), milliseconds(30000));
      EXPECT_EQ(end.code, 0) << end.errors;
    } catch (const std::runtime_error& error) {
      ADD_FAILURE() << "wine.sh --end: " << error.what();
    }
  }
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;

  // wine.sh's first argument for the programs of this prefix.
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

}  // namespace e2e
