// Reading a whole file (an asset, a demo, a script), or the operating
// system's reason why not. Only a regular file is opened: a FIFO or a
// terminal would block the read for good, and a device such as /dev/zero
// never ends. A file larger than the limit (a sparse one, say) is refused
// before it is read; one that grows while it is read is read up to the
// limit, no further.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/core/load.h"

namespace core {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxFileBytes = 256 << 20;  // far above any asset

// What a path names when it is not a regular file.
const char* KindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a directory";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::character:
      return "a character device";
    case fs::file_type::block:
      return "a block device";
    case fs::file_type::socket:
      return "a socket";
    default:
      return "not a file";
  }
}

const char kTooLarge[] = "file too large (more than 256 MB)";

// Whether `file` names a regular file (through any symbolic links) of at
// most the size limit.
bool IsRegularFile(const std::string& file, std::string& reason) {
  std::error_code error;
  fs::file_status status = fs::status(file, error);
  if (error) {
    reason = error.message();
  } else if (status.type() != fs::file_type::regular) {
    reason = std::string("not a regular file: ") + KindOf(status.type());
  } else if (fs::file_size(file, error) > kMaxFileBytes && !error) {
    reason = kTooLarge;
  }
  return reason.empty();
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

}  // namespace

bool ReadFile(const std::string& file, std::string& bytes,
              std::string& reason) {
  if (!IsRegularFile(file, reason)) return false;
  File in(std::fopen(file.c_str(), "rb"), std::fclose);
  if (!in) {
    reason = std::strerror(errno);
    return false;
  }
  return ReadStream(in.get(), bytes, reason);
}

bool ReadStream(std::FILE* in, std::string& bytes, std::string& reason) {
  bytes.clear();
  char block[65536];
  while (std::size_t n = std::fread(block, 1, sizeof block, in)) {
    if (bytes.size() + n > kMaxFileBytes) {
      reason = kTooLarge;
      return false;
    }
    bytes.append(block, n);
  }
  if (std::ferror(in)) {
    reason = std::string("cannot read the file: ") + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace core
