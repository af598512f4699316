// The trace of a headless run: one JSON object a line for every picture,
// every sound started or stopped, and the run's end, gathered in one
// buffer and written out in large blocks. Also the number formats that the
// game-state part of a picture record is written in. The picture hash is
// the core's (core::PictureHash).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace headless {

// Appends the game's state to a picture record, each field as
// `,"name":value`, in the order the record lays them out. Installed by
// the program that links the game (SetStateWriter in headless.h).
using StateWriter = void (*)(std::string& out);

// Number formats of the trace: integers in decimal; floats in the
// shortest form that reads back as the same single-precision value.
void AppendInt(std::string& out, std::int64_t value);
void AppendFloat(std::string& out, float value);
// `,"name":value`, the form of every integer field after a record's first.
void AppendField(std::string& out, std::string_view name, std::int64_t value);

class TraceWriter {
 public:
  // Puts `out` in binary mode where the C library has a text mode
  // (Windows), so that every line ends in a single line feed.
  explicit TraceWriter(std::FILE* out);
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void set_state_writer(StateWriter writer) { state_writer_ = writer; }

  // The record written at the start of every picture.
  void Picture(std::int64_t number, std::int64_t us, std::int64_t ticks,
               const std::uint32_t* pixels, int width, int height);
  // `call` is "PlaySound" or "StopChannel".
  void Sound(std::string_view call, std::string_view file, std::int64_t us);
  // The last record: `how` is "End", "close" or "until".
  void End(std::string_view how, std::int64_t us, std::int64_t pictures,
           std::int64_t ticks);

  // Called when a block of the trace cannot be written (a full disk):
  // the program is to end, as the trace would have a hole.
  void set_failure_handler(void (*handler)()) { failure_handler_ = handler; }

  // Writes out what is gathered; called before the program ends. False
  // once a write has failed: nothing more is written then.
  bool Flush();
  // The operating system's reason for the failed write; "" while none.
  const std::string& failure() const { return failure_; }

 private:
  void String(std::string_view text);
  void LineDone();

  std::FILE* out_;
  std::string buffer_;
  StateWriter state_writer_ = nullptr;
  void (*failure_handler_)() = nullptr;
  std::string failure_;
};

}  // namespace headless
