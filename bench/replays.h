// The headless replay as the benchmarks run it: a random-play script of a
// given length (the soak generator's, with a fixed seed, so every machine
// plays the same game) and runs of zelmaris-replay in the source tree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// Writes the random-play script of `length_ms` to `file`.
void WriteRandomPlay(const std::string& file, std::int64_t length_ms);

// Runs zelmaris-replay with `arguments` in the source tree, its standard
// output to `output`; throws unless it exits 0. Returns the wall seconds
// it took.
double RunReplay(const std::vector<std::string>& arguments,
                 const std::string& output);

// The virtual time, in seconds, at which a run with `arguments` ends:
// read from the end record of the same run made with --quiet.
double VirtualSeconds(const std::vector<std::string>& arguments);

}  // namespace bench
