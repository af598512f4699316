// Reading asset files for the image and sound loaders: the file's bytes,
// the checks before decoding, and the one line a failure writes.
#pragma once

#include <string>

#include "platform/decode/decode.h"

namespace core {

// Reads a whole file. False, with the reason, when it cannot.
bool ReadFile(const std::string& file, std::string& bytes, std::string& reason);

// Writes "zelmaris: cannot load FILE: REASON" as one line on standard
// error.
void ReportLoadFailure(const std::string& file, const std::string& reason);

// Reads and decodes a BMP file, refusing a picture whose header gives no
// pixels or more than 4096 on a side. On failure reports it and returns
// false. Used by LoadImage and LoadAnimImage.
bool LoadPicture(const std::string& file, decode::Picture& picture);

// Reads a WAV file and checks that it can be played, refusing one whose
// chunks claim more bytes than the file holds. On failure reports it and
// returns false. Used by LoadSound.
bool LoadSoundFile(const std::string& file, std::string& bytes);

}  // namespace core
