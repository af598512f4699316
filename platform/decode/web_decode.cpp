// The browser build's picture decoder: the browser's own reads the BMP
// file, so that no SDL comes into the page.
#include "platform/decode/decode.h"
#include "platform/web/page.h"

namespace decode {

bool Bmp(const std::string& bytes, Picture& picture, std::string& reason) {
  if (web::DecodePicture(bytes, picture)) return true;
  reason = "the browser cannot decode this BMP file";
  return false;
}

}  // namespace decode
