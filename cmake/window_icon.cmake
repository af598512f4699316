# Writes OUTPUT, the C++ source of sdl::kProgramIcon: the SIZE x SIZE
# pixels of RGBA (4 bytes a pixel: red, green, blue, alpha, as
# ImageMagick's RGBA: writes them). Run as cmake -P by icons.cmake.
file(READ ${RGBA} hex HEX)
math(EXPR expected "${SIZE} * ${SIZE} * 8")
string(LENGTH "${hex}" length)
if(NOT length EQUAL expected)
  message(FATAL_ERROR "${RGBA} holds ${length} hex digits, not ${expected}")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Two pixels a line.
string(REGEX REPLACE "((0x..,){8})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT} "// The program's icon, made by the build from the game's art
// (cmake/icons.cmake): do not edit.
#include \"platform/sdl/options.h\"

namespace sdl {
namespace {

const unsigned char kPixels[] = {
    ${bytes}};

}  // namespace

const Icon kProgramIcon = {${SIZE}, ${SIZE}, kPixels};

}  // namespace sdl
")
