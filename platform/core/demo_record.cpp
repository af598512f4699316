// Recording a demo: every line goes out to the file as its event ends,
// so that a crash or a kill loses at most the line being written. Key
// events wait for the key query that first sees them, which gives them
// their place in the game's own order of calls.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/core/core.h"
#include "platform/core/demo.h"
#include "platform/core/demo_hooks.h"
#include "platform/device.h"

namespace demo {
namespace {

struct Recorder {
  std::FILE* file = nullptr;
  std::vector<std::pair<int, bool>> keys;  // delivered, not yet seen
  std::int64_t queries = 0;   // key queries since the last blocking call
  std::uint64_t hash = 0;     // of the picture being shown
  std::int64_t shown_at = 0;  // when its Flip began
};

Recorder recorder;

void Write(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), recorder.file);
  std::fflush(recorder.file);
}

// A line of `kind` at the device's present time.
void Note(Kind kind, std::int64_t value = 0, std::uint64_t hash = 0) {
  if (!recorder.file) return;
  Line line;
  line.us = device::Now();
  line.kind = kind;
  line.value = value;
  line.hash = hash;
  Write(Format(line));
}

// A blocking call's line: the key queries count afresh after it.
void NoteBlocking(Kind kind, std::int64_t value, std::uint64_t hash = 0) {
  recorder.queries = 0;
  Note(kind, value, hash);
}

}  // namespace

std::string StartRecording(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
    return "cannot write the demo '" + path + "': " + std::strerror(errno);
  recorder.file = file;
  Write(std::string(kHeader) + '\n');
  return "";
}

bool Recording() { return recorder.file != nullptr; }

void RecordKey(int scancode, bool down) {
  if (recorder.file) recorder.keys.emplace_back(scancode, down);
}

void RecordQuery() {
  if (!recorder.file) return;
  for (auto [scancode, down] : recorder.keys) {
    Line line;
    line.us = device::Now();
    line.kind = down ? Kind::kDown : Kind::kUp;
    line.value = scancode;
    line.query = recorder.queries;
    Write(Format(line));
  }
  recorder.keys.clear();
  ++recorder.queries;
}

void RecordPicture(std::uint64_t hash) {
  recorder.hash = hash;
  recorder.shown_at = device::Now();
}

// Written once the Flip has returned: a close inside it ends the demo
// with its close line alone.
void RecordShown() {
  if (!recorder.file) return;
  Line line;
  line.us = device::Now();
  line.kind = Kind::kPicture;
  line.value = line.us - recorder.shown_at;
  line.hash = recorder.hash;
  recorder.queries = 0;
  Write(Format(line));
}
void RecordWait(std::int64_t ticks) { NoteBlocking(Kind::kWait, ticks); }
void RecordDelay(std::int64_t ms) { NoteBlocking(Kind::kDelay, ms); }
void RecordEnd() { Note(Kind::kEnd); }

}  // namespace demo

void core::FocusChanged(bool focused) {
  demo::Note(focused ? demo::Kind::kFocus : demo::Kind::kBlur);
}

void core::WindowClosed() { demo::Note(demo::Kind::kClose); }
