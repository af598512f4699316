// The headless device: a virtual clock instead of real time, the script
// instead of a keyboard, trace records instead of a window and a sound
// card, and an end record when the program ends.
#include "platform/device.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/core.h"
#include "platform/core/input.h"
#include "platform/headless/clock.h"
#include "platform/headless/frames.h"
#include "platform/headless/headless.h"

namespace headless {
namespace {

struct Run {
  explicit Run(Options settings)
      : options(std::move(settings)),
        clock(options.events, options.until_ms * 1000) {}

  Options options;
  VirtualClock clock;
  TraceWriter trace{stdout};
  std::int64_t pictures = 0;   // pictures presented so far
  std::size_t next_input = 0;  // the first event not yet delivered
  int samples = 0;             // sample ids given out
  // When the game began to stand still in the present blocking call: a
  // picture's record tells when its Flip began.
  std::optional<std::int64_t> held_since;
};

StateWriter state_writer = nullptr;
std::unique_ptr<Run> current;

Run& TheRun() {
  if (!current) Start(Options{});
  return *current;
}

// A trace that cannot be written (a full disk, a closed pipe) ends the
// run with status 1, said once.
[[noreturn]] void TraceFailed() {
  std::fprintf(stderr, "zelmaris-replay: cannot write the trace: %s\n",
               TheRun().trace.failure().c_str());
  std::fflush(stderr);
  std::exit(core::Leaving(1));
}

// The program's end, the trace written out and a recording in place.
[[noreturn]] void Leave(int status) {
  status = core::Leaving(status);
  if (!TheRun().trace.Flush()) TraceFailed();
  std::exit(status);
}

// The end of a run, by End ("End"), a close or the stop time, with its
// end record.
[[noreturn]] void Finish(std::string_view how) {
  Run& run = TheRun();
  run.trace.End(how, run.clock.now(), run.pictures, core::TicksReported());
  Leave(0);
}

// Goes on after a blocking call, or ends the run in it.
void Settle(Ending ending) {
  if (ending == Ending::kClose) Finish("close");
  if (ending == Ending::kUntil) Finish("until");
}

// A script's event as the core takes it, from the keyboard. A close is
// the virtual clock's to keep: it ends the run at its very moment, inside
// whichever blocking call that falls in.
void Post(const Event& e) {
  using Kind = core::Event::Kind;
  switch (e.kind) {
    case EventKind::kDown:
    case EventKind::kUp:
      return core::PostEvent(
          {Kind::kKey, core::kKeyboard, e.key, e.kind == EventKind::kDown});
    case EventKind::kBlur:
    case EventKind::kFocus:
      return core::PostEvent(
          {Kind::kFocus, core::kKeyboard, 0, e.kind == EventKind::kFocus});
    case EventKind::kClose:
      return;
  }
}

void SaveFrame(Run& run, const std::uint32_t* pixels, int width, int height) {
  if (run.options.frames_dir.empty() || run.pictures % run.options.every != 0)
    return;
  std::string what =
      SavePicture(run.options.frames_dir, run.pictures, pixels, width, height);
  if (what.empty()) return;
  std::fprintf(stderr, "zelmaris-replay: %s\n", what.c_str());
  Leave(1);
}

}  // namespace

std::int64_t DefaultUntil(const std::vector<Event>& events) {
  return (events.empty() ? 0 : events.back().ms) + 5000;
}

void Start(Options options) {
  if (options.every < 1) options.every = 1;
  current = std::make_unique<Run>(std::move(options));
  current->trace.set_state_writer(state_writer);
  current->trace.set_failure_handler(TraceFailed);
}

void Stop(const char* how) { Finish(how); }

void SetStateWriter(StateWriter writer) {
  state_writer = writer;
  TheRun().trace.set_state_writer(writer);
}

}  // namespace headless

namespace device {

using headless::TheRun;

bool Open(const std::string&, int, int) { return true; }

void SetTitle(const std::string&) {}

void Present(const std::uint32_t* pixels, int width, int height, bool vwait) {
  headless::Run& run = TheRun();
  ++run.pictures;
  const std::int64_t began = run.held_since.value_or(run.clock.now());
  run.held_since.reset();
  if (!run.options.quiet)
    run.trace.Picture(run.pictures, began, core::TicksReported(), pixels, width,
                      height);
  headless::SaveFrame(run, pixels, width, height);
  // Without vwait a picture takes no time, yet a close, the stop time or a
  // lost focus still take effect in it.
  headless::Settle(vwait ? run.clock.Present() : run.clock.Sleep(0));
}

std::int64_t Now() { return TheRun().clock.now(); }

void WaitUntil(std::int64_t until) {
  headless::Settle(TheRun().clock.WaitUntil(until));
}

void Sleep(std::int64_t us) {
  TheRun().held_since.reset();
  headless::Settle(TheRun().clock.Sleep(us));
}

void PumpInput() {
  headless::Run& run = TheRun();
  const std::vector<headless::Event>& events = run.options.events;
  while (run.next_input < events.size() &&
         events[run.next_input].ms * 1000 <= run.clock.now())
    headless::Post(events[run.next_input++]);
}

// The clock moves on to the script's next event; with none to come the
// run ends at its stop time.
void AwaitInput() {
  headless::Run& run = TheRun();
  if (!run.held_since) run.held_since = run.clock.now();
  const std::vector<headless::Event>& events = run.options.events;
  if (run.next_input < events.size()) {
    headless::Settle(run.clock.WaitUntil(events[run.next_input].ms * 1000));
    return;
  }
  headless::Settle(run.clock.WaitUntil(run.options.until_ms * 1000));
  headless::Settle(run.clock.Sleep(0));
}

void ToggleFullScreen() {}
void ShowPaused(bool) {}
void SoundHold(bool) {}
void SoundVolume(float) {}

// A headless run keeps no settings.
core::Stored ReadSettings(std::string&, std::string&) {
  return core::Stored::kMissing;
}
std::string WriteSettings(const std::string&) { return ""; }

int SoundLoad(const std::string&, const std::string&) {
  return ++TheRun().samples;
}

void SoundPlay(int, const std::string& file, bool, int, float) {
  headless::Run& run = TheRun();
  if (!run.options.quiet) run.trace.Sound("PlaySound", file, run.clock.now());
}

void SoundStop(const std::string& file, int) {
  headless::Run& run = TheRun();
  if (!run.options.quiet) run.trace.Sound("StopChannel", file, run.clock.now());
}

void ErrorBox(const std::string&) {}

// End() is status 0; a platform error has been reported already and adds
// nothing to the trace.
void Exit(int status) {
  if (status == 0) headless::Finish("End");
  headless::Leave(status);
}

void EndForClose() { headless::Finish("close"); }

}  // namespace device
