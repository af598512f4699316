// The replay tool's command line and input script, read and checked
// before any of the game runs: a bad one gets one line naming the
// argument or the script line and what is wrong with it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "platform/core/demo.h"
#include "platform/headless/headless.h"

struct Invocation {
  enum class Request { kRun, kHelp, kVersion };
  Request request = Request::kRun;       // --help, -h or --version: no run
  headless::Options options;             // events filled by LoadScript
  std::optional<std::int64_t> until_ms;  // --until, when given
  std::string script;                    // a file, or "-" for standard input
  bool have_script = false;              // SCRIPT was given
  std::string demo;                      // --demo: a file, or "-"
  std::string record;                    // --record: a demo file to write
  std::vector<demo::Line> demo_lines;    // filled by LoadScript
  std::string sizes_file;                // --sizes, when given
};

// The tool's options, read by the core's reader of command lines: its own
// rows, then --help and --version.
std::span<const core::Option> ReplayOptions();

// Reads the command line. Returns what is wrong, or "". With --help, -h
// or --version, the rest must be right too, and no script is needed.
std::string ParseArguments(int argc, char** argv, Invocation* invocation);

// The usage of --help: the synopsis and one line an option.
std::string Usage();

// Reads and parses the script or the demo, then settles the stop time
// (with a demo, none unless --until gives one). Returns what is wrong,
// or "".
std::string LoadScript(Invocation* invocation);

// Creates the --frames directory when it is missing, and makes sure that
// pictures can be written to it. Returns what is wrong, or "".
std::string PrepareFrames(const std::string& dir);

// Opens the --sizes file, if one is named, for writing. Returns what is
// wrong, or "".
std::string OpenSizes(const std::string& name, std::FILE** file);
