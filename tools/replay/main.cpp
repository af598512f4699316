// zelmaris-replay: runs the whole game from start-up on the headless
// device, its input from a script or a recorded demo, writing a trace of
// what it did to standard output, and with --record a demo of the run.
// Exit status 0 for a run that ended, 2 for a bad argument, script or
// demo (nothing of the game runs then), 1 for a platform error, 3 for a
// picture that differs from the demo's.
// --help and --version write to standard output and exit 0.
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/core/asset_folder.h"
#include "platform/core/core.h"
#include "platform/core/demo.h"
#include "platform/core/input.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/controls.h"
#include "shell/game.h"
#include "tools/replay/arguments.h"
#include "tools/replay/state_writer.h"

#ifndef ZELMARIS_DATA_FROM_PROGRAM
#define ZELMARIS_DATA_FROM_PROGRAM ""
#endif

namespace {

// The usage or the version on standard output; 1 when it cannot be
// written.
int Answer(Invocation::Request request) {
  std::string text =
      request == Invocation::Request::kHelp
          ? Usage()
          : std::string("zelmaris-replay ") + ZELMARIS_VERSION + "\n";
  std::fputs(text.c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// The --sizes file, written as the program ends, however it ends.
std::FILE* sizes = nullptr;

void WriteSizes() {
  std::fprintf(sizes, "channels=%zu channels_most=%zu\n", core::ChannelsHeld(),
               core::ChannelsMost());
  std::fclose(sizes);
}

}  // namespace

int main(int argc, char** argv) {
  core::UseControls(GameControls());
  Invocation invocation;
  std::string what = ParseArguments(argc, argv, &invocation);
  if (what.empty() && invocation.request != Invocation::Request::kRun)
    return Answer(invocation.request);
  if (what.empty()) what = LoadScript(&invocation);
  if (what.empty()) what = PrepareFrames(invocation.options.frames_dir);
  if (what.empty()) what = OpenSizes(invocation.sizes_file, &sizes);
  if (what.empty() && !invocation.record.empty())
    what = demo::StartRecording(invocation.record);
  if (!what.empty()) {
    std::fprintf(stderr, "zelmaris-replay: %s\n", what.c_str());
    return 2;
  }
  if (sizes) std::atexit(WriteSizes);
  core::ChooseAssetFolder(ZELMARIS_DATA_FROM_PROGRAM);
  headless::Start(std::move(invocation.options));
  headless::SetStateWriter(WriteGameState);
  if (!invocation.demo.empty())
    demo::StartPlaying(std::move(invocation.demo_lines), headless::Stop);
  gamemain();
  // The game ends the program itself; were it to return, the run ends as
  // End ends it.
  End();
}
