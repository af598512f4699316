// Recording a demo: every line goes out to the file as its event ends,
// so that a crash or a kill loses at most the line being written. The
// lines go into a file beside the demo's ("FILE.PID.part"), which takes
// the demo's place in one step as the program ends: an earlier demo of
// that name stays whole until the new one is, and a run that recorded
// nothing leaves it as it was. A write that fails (a full disk) ends the
// recording there, cut back to its last whole line: the game goes on,
// and the program's status tells of the failure at its end. Key events
// wait for the key query that first sees them, which gives them their
// place in the game's own order of calls.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

#include "platform/core/core.h"
#include "platform/core/demo.h"
#include "platform/core/demo_hooks.h"
#include "platform/core/move_over.h"
#include "platform/core/settings.h"
#include "platform/device.h"

namespace demo {
namespace {

struct Recorder {
  std::FILE* file = nullptr;  // null once the recording stopped
  std::string path;           // the demo's file; "" when not recording
  std::string part;           // the file beside it that is written
  std::int64_t whole = 0;     // bytes of whole lines written
  std::int64_t lines = 0;     // whole lines written, the header's first
  std::string failure;        // what stopped the recording, if anything
  std::vector<std::pair<int, bool>> keys;  // delivered, not yet seen
  std::int64_t queries = 0;   // key queries since the last blocking call
  std::uint64_t hash = 0;     // of the picture being shown
  std::int64_t shown_at = 0;  // when its Flip began
};

Recorder recorder;

std::string CannotWrite(const std::string& path, const std::string& why) {
  return "cannot write the demo " + core::QuotedName(path) + ": " + why;
}

// The file cut back to its whole lines, as a failed write may have left
// part of a line in it.
void CutToWholeLines() {
  const int fd = fileno(recorder.file);
#ifdef _WIN32
  _chsize_s(fd, recorder.whole);
#else
  if (ftruncate(fd, recorder.whole) != 0) return;
#endif
}

// The first failed write: said once, and the recording stops.
void Fail(int error) {
  Recorder& r = recorder;
  CutToWholeLines();
  std::fclose(r.file);
  r.file = nullptr;
  r.failure = CannotWrite(r.path, std::strerror(error));
  std::fprintf(stderr,
               "zelmaris: %s; the recording stops there, the game goes on\n",
               r.failure.c_str());
  std::fflush(stderr);
}

// One line, written at once (the file has no buffer of its own).
void Write(const std::string& text) {
  Recorder& r = recorder;
  if (!r.file) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), r.file) != text.size())
    return Fail(errno != 0 ? errno : EIO);
  r.whole += static_cast<std::int64_t>(text.size());
  ++r.lines;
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

// What keeps `path` from taking a new demo: something else than a
// regular file, or a file of another kind (a picture of the game's, say)
// that a recording must never replace. "" when it may.
std::string RefusedTarget(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return "";
  if (error) return CannotWrite(path, error.message());
  if (status.type() != fs::file_type::regular)
    return CannotWrite(path, "not a regular file");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return CannotWrite(path, std::strerror(errno));
  constexpr std::string_view kName = "zelmaris-demo ";
  char head[kName.size()];
  const std::size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  if (got == 0 || std::string_view(head, got) == kName) return "";
  return core::QuotedName(path) +
         " is not a demo: a recording replaces only an earlier demo";
}

std::string PartName(const std::string& path) {
#ifdef _WIN32
  const int pid = _getpid();
#else
  const int pid = static_cast<int>(getpid());
#endif
  return path + "." + std::to_string(pid) + ".part";
}

// Puts the recording in the demo's place, or, when it holds no event,
// removes it and leaves the demo's file as it was. Returns what went
// wrong, or "".
std::string PutInPlace(const Recorder& r) {
  if (r.lines <= 1) {
    std::remove(r.part.c_str());
    return "";
  }
  std::string reason;
  if (core::MoveOver(r.part, r.path, reason)) return "";
  return "cannot put the demo in place of " + core::QuotedName(r.path) + ": " +
         reason + "; it is in " + core::QuotedName(r.part);
}

}  // namespace

std::string RecordingFile() { return recorder.file ? recorder.part : ""; }

std::string StartRecording(const std::string& path) {
  std::string refused = RefusedTarget(path);
  if (!refused.empty()) return refused;
  Recorder& r = recorder;
  r.part = PartName(path);
  r.file = std::fopen(r.part.c_str(), "wb");
  if (!r.file) return CannotWrite(path, std::strerror(errno));
  std::setvbuf(r.file, nullptr, _IONBF, 0);
  r.path = path;
  Write(std::string(kHeader) + '\n');
  if (r.file) return "";
  std::remove(r.part.c_str());
  std::string failure = std::exchange(r.failure, "");
  r.path.clear();
  return failure;
}

int FinishRecording(int status) {
  Recorder& r = recorder;
  if (r.path.empty()) return status;
  if (r.file) std::fclose(std::exchange(r.file, nullptr));
  std::string what = PutInPlace(r);
  r.path.clear();
  if (!what.empty()) {
    std::fprintf(stderr, "zelmaris: %s\n", what.c_str());
    std::fflush(stderr);
  }
  if (what.empty()) what = r.failure;
  if (what.empty()) return status;
  device::ErrorBox(what);
  return status == 0 ? 1 : status;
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

void RecordFocus(bool focused) { Note(focused ? Kind::kFocus : Kind::kBlur); }
void RecordClose() { Note(Kind::kClose); }
void RecordPause(bool paused) { Note(paused ? Kind::kPause : Kind::kResume); }

}  // namespace demo

int core::Leaving(int status) {
  core::SaveSettings();
  return demo::FinishRecording(status);
}
