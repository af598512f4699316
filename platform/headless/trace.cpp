// Writing the trace: the records' fixed layout and the number formats,
// into a buffer that goes out in large blocks.
#include "platform/headless/trace.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "platform/core/core.h"

namespace headless {
namespace {

// Each record is built as one JSON object at the end of a shared buffer: the record methods append
// an opening brace and their fields, and LineDone closes the object and ends the line. Once the
// buffer holds 1 << 20 = 1048576 bytes or more, LineDone has Flush write it out. Records gathered
// since then stay in memory until Flush is called directly, so a run has to end with that call.
constexpr std::size_t kFlushAt = 1 << 20;

}  // namespace

void AppendInt(std::string& out, std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters; to_chars adds no terminating
  // zero, hence the append up to result.ptr.
  char text[24];
  auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

void AppendFloat(std::string& out, float value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

// The name goes in unescaped, so it must need no JSON escaping.
void AppendField(std::string& out, std::string_view name, std::int64_t value) {
  out += ",\"";
  out += name;
  out += "\":";
  AppendInt(out, value);
}

TraceWriter::TraceWriter(std::FILE* out) : out_(out) {
#ifdef _WIN32
  _setmode(_fileno(out), _O_BINARY);
#endif
}

void TraceWriter::Picture(std::int64_t number, std::int64_t us,
                          std::int64_t ticks, const std::uint32_t* pixels,
                          int width, int height) {
  // Without pixels the count is 0, so the hash covers no pixels and width and height are ignored.
  std::size_t count = pixels ? std::size_t(width) * std::size_t(height) : 0;
  char hex[17];
  std::snprintf(
      hex, sizeof hex, "%016llx",
      static_cast<unsigned long long>(core::PictureHash(pixels, count)));
  buffer_ += "{\"picture\":";
  AppendInt(buffer_, number);
  AppendField(buffer_, "t", us);
  AppendField(buffer_, "ticks", ticks);
  buffer_ += ",\"fb\":\"";
  buffer_.append(hex, 16);
  buffer_ += '"';
  // Runs before the object is closed, so each field it adds must bring its own leading comma.
  if (state_writer_) state_writer_(buffer_);
  LineDone();
}

void TraceWriter::Sound(std::string_view call, std::string_view file,
                        std::int64_t us) {
  buffer_ += "{\"sound\":";
  String(call);
  buffer_ += ",\"file\":";
  String(file);
  AppendField(buffer_, "t", us);
  LineDone();
}

void TraceWriter::End(std::string_view how, std::int64_t us,
                      std::int64_t pictures, std::int64_t ticks) {
  buffer_ += "{\"end\":";
  String(how);
  AppendField(buffer_, "t", us);
  AppendField(buffer_, "pictures", pictures);
  AppendField(buffer_, "ticks", ticks);
  LineDone();
}

bool TraceWriter::Flush() {
  if (!failure_.empty()) return false;
  // Cleared so that an older error is not reported as this one; if the failed write sets none, EIO
  // stands in.
  errno = 0;
  const bool written =
      std::fwrite(buffer_.data(), 1, buffer_.size(), out_) == buffer_.size() &&
      std::fflush(out_) == 0;
  buffer_.clear();
  // A non-empty reason also makes every later Flush return false at once.
  if (!written) failure_ = std::strerror(errno != 0 ? errno : EIO);
  return written;
}

// A JSON string: quotes, backslashes and control characters escaped.
void TraceWriter::String(std::string_view text) {
  buffer_ += '"';
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      buffer_ += '\\';
      buffer_ += c;
    } else if (u < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      buffer_ += escape;
    } else {
      buffer_ += c;
    }
  }
  buffer_ += '"';
}

void TraceWriter::LineDone() {
  buffer_ += "}\n";
  // Checked only after a whole line, so a block written from here never ends inside a record.
  if (buffer_.size() >= kFlushAt && !Flush() && failure_handler_)
    failure_handler_();
}

}  // namespace headless
