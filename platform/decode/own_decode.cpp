// The pictures of the builds that have no SDL (the replay tool for other
// CPUs): the project's own BMP decoder.
#include "platform/decode/decode.h"

namespace decode {

bool Bmp(const std::string& bytes, Picture& picture, std::string& reason) {
  return OwnBmp(bytes, picture, reason);
}

}  // namespace decode
