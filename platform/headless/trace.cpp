// Writing the trace: the records' fixed layout, the picture hash and the
// number formats, into a buffer that goes out in large blocks.
#include "platform/headless/trace.h"

#include <array>
#include <charconv>

namespace headless {
namespace {

constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
constexpr std::size_t kFlushAt = 1 << 20;

// A black pixel is three zero bytes, which leave FNV-1a's xor as it was:
// a run of n black pixels multiplies the hash by prime^(3n). Pictures are
// mostly black, so whole runs are hashed with one multiplication.
constexpr std::size_t kLongestRun = 512;
using RunPowers = std::array<std::uint64_t, kLongestRun + 1>;

constexpr RunPowers MakeRunPowers() {
  RunPowers powers{};
  powers[0] = 1;
  for (std::size_t n = 1; n <= kLongestRun; ++n)
    powers[n] = powers[n - 1] * kFnvPrime * kFnvPrime * kFnvPrime;
  return powers;
}
constexpr RunPowers kRunPowers = MakeRunPowers();

std::uint64_t HashColour(std::uint64_t hash, std::uint32_t pixel) {
  hash = (hash ^ ((pixel >> 16) & 0xff)) * kFnvPrime;
  hash = (hash ^ ((pixel >> 8) & 0xff)) * kFnvPrime;
  return (hash ^ (pixel & 0xff)) * kFnvPrime;
}

bool IsBlack(std::uint32_t pixel) { return (pixel & 0xffffff) == 0; }

// The end of the black run that starts at `start`, at most at `limit`:
// eight pixels a step while they are all black, then one at a time.
std::size_t BlackRunEnd(const std::uint32_t* pixels, std::size_t start,
                        std::size_t limit) {
  std::size_t end = start;
  while (end + 8 <= limit) {
    std::uint32_t lit = 0;
    for (int k = 0; k < 8; ++k) lit |= pixels[end + k];
    if (!IsBlack(lit)) break;
    end += 8;
  }
  while (end < limit && IsBlack(pixels[end])) ++end;
  return end;
}

}  // namespace

std::uint64_t PictureHash(const std::uint32_t* pixels, std::size_t count) {
  std::uint64_t hash = kFnvBasis;
  std::size_t i = 0;
  while (i < count) {
    if (!IsBlack(pixels[i])) {
      hash = HashColour(hash, pixels[i++]);
      continue;
    }
    std::size_t end = BlackRunEnd(pixels, i, std::min(count, i + kLongestRun));
    hash *= kRunPowers[end - i];
    i = end;
  }
  return hash;
}

void AppendInt(std::string& out, std::int64_t value) {
  char text[24];
  auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

void AppendFloat(std::string& out, float value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

void AppendField(std::string& out, std::string_view name, std::int64_t value) {
  out += ",\"";
  out += name;
  out += "\":";
  AppendInt(out, value);
}

void TraceWriter::Picture(std::int64_t number, std::int64_t us,
                          std::int64_t ticks, const std::uint32_t* pixels,
                          int width, int height) {
  std::size_t count = pixels ? std::size_t(width) * std::size_t(height) : 0;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(PictureHash(pixels, count)));
  buffer_ += "{\"picture\":";
  AppendInt(buffer_, number);
  AppendField(buffer_, "t", us);
  AppendField(buffer_, "ticks", ticks);
  buffer_ += ",\"fb\":\"";
  buffer_.append(hex, 16);
  buffer_ += '"';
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

void TraceWriter::Flush() {
  if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
  std::fflush(out_);
  buffer_.clear();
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
  if (buffer_.size() >= kFlushAt) Flush();
}

}  // namespace headless
