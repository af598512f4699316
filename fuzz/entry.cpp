// libFuzzer's entry into one of the targets of targets.h; each fuzzer
// program is this file built with ZELMARIS_FUZZ_TARGET naming its target.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  return fuzz::ZELMARIS_FUZZ_TARGET(data, size);
}
