// Docs checked against the tables they describe: a file of the source
// tree must hold, word for word, the text that the program makes from its
// table, so that a change of the table fails here until the docs follow.
// A failure prints the text to paste.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace docs {

inline std::string ReadSource(const std::string& path) {
  std::ifstream in(std::string(ZELMARIS_SOURCE_DIR) + "/" + path,
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `path` (relative to the source tree) holds `text`.
inline testing::AssertionResult Holds(const std::string& path,
                                      const std::string& text) {
  const std::string doc = ReadSource(path);
  if (doc.empty()) return testing::AssertionFailure() << path << " is empty";
  if (doc.find(text) != std::string::npos) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << path << " does not hold the text made from the table; it must "
         << "hold, word for word:\n"
         << text;
}

}  // namespace docs
