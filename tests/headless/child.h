// Running a piece of a test in a child process, so that a program end
// (exit status, output, a fresh platform state) can be looked at whole.
#pragma once

#include <functional>
#include <string>

struct ChildOutput {
  int status = -1;    // exit status; -1 when the child did not exit
  std::string out;    // its standard output
  std::string err;    // its standard error
  std::string notes;  // what it noted with Note, a line each
};

// Runs `body` in a child with `input` as its standard input; a body that
// returns ends the child with status 97.
ChildOutput RunChild(const std::function<void()>& body,
                     const std::string& input = "");

// In a child: one line of what it saw, for the test to compare.
void Note(const std::string& text);
