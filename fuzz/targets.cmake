# The fuzz targets' functions with their own device, as a library: built
# with clang and libFuzzer by fuzz/CMakeLists.txt (`make fuzz`), and with
# the project's compiler by the regression test (tests/fuzz_regress).
# Objects, not an archive, so the device always links in whole.
add_library(zelmaris_fuzz_targets OBJECT
  ${CMAKE_SOURCE_DIR}/fuzz/loaders.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/script.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/demo.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/device.cpp
  ${CMAKE_SOURCE_DIR}/platform/headless/script.cpp)
target_link_libraries(zelmaris_fuzz_targets PUBLIC zelmaris_platform)
