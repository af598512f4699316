# The harness that runs the real program on a virtual X server: shared by
# the end-to-end tests and the benchmarks, so either tree may define it.
include_guard(GLOBAL)

find_package(X11 REQUIRED)

# Sends a window the close request of a window manager's close button.
add_executable(zelmaris-sendclose ${CMAKE_SOURCE_DIR}/tests/e2e/sendclose.cpp)
target_link_libraries(zelmaris-sendclose PRIVATE X11::X11)

# The game with a virtual gamepad that its test works (padgame.cpp).
add_executable(zelmaris-padgame ${CMAKE_SOURCE_DIR}/tests/e2e/padgame.cpp
               ${CMAKE_SOURCE_DIR}/tests/sdl/virtual_pad.cpp)
target_link_libraries(zelmaris-padgame PRIVATE zelmaris_game
                      zelmaris_device_sdl)

add_library(zelmaris_e2e STATIC
  ${CMAKE_SOURCE_DIR}/tests/e2e/process.cpp
  ${CMAKE_SOURCE_DIR}/tests/e2e/picture.cpp
  ${CMAKE_SOURCE_DIR}/tests/e2e/xserver.cpp
  ${CMAKE_SOURCE_DIR}/tests/e2e/game.cpp)
target_include_directories(zelmaris_e2e PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(zelmaris_e2e PRIVATE
  ZELMARIS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  ZELMARIS_PROGRAM="$<TARGET_FILE:zelmaris>"
  ZELMARIS_REPLAY="$<TARGET_FILE:zelmaris-replay>"
  ZELMARIS_SENDCLOSE="$<TARGET_FILE:zelmaris-sendclose>"
  ZELMARIS_PADGAME="$<TARGET_FILE:zelmaris-padgame>")
# The programs it runs are built before it.
add_dependencies(zelmaris_e2e zelmaris zelmaris-replay zelmaris-sendclose
                 zelmaris-padgame)
