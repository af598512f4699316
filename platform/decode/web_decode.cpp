// The browser build's picture decoder: the project's own reads the BMP
// files it can (every uncompressed kind, the game's own among them) in
// the program, at once; the browser's decoder reads the rest, so that no
// SDL comes into the page. Each picture the browser decodes costs a trip
// out of the program and back.
#include "platform/decode/decode.h"
#include "platform/web/page.h"

namespace decode {

bool Bmp(const std::string& bytes, Picture& picture, std::string& reason) {
  if (OwnBmp(bytes, picture, reason) || web::DecodePicture(bytes, picture))
    return true;
  reason = "the browser cannot decode this BMP file";
  return false;
}

}  // namespace decode
