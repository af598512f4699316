// Pictures of a headless run saved as image files, for a person to look
// at: DIR/picture-NNNNNN.bmp, 24-bit, NNNNNN the picture's number.
#pragma once

#include <cstdint>
#include <string>

namespace headless {

// The file that picture `number` is saved in.
std::string PictureFile(const std::string& dir, std::int64_t number);

// Saves the pixels (0x00RRGGBB, width x height) as PictureFile(dir,
// number). Returns what went wrong, or "".
std::string SavePicture(const std::string& dir, std::int64_t number,
                        const std::uint32_t* pixels, int width, int height);

}  // namespace headless
