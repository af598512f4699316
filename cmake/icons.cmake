# The programs' icon, drawn at build time from one frame of the game's art
# (frame 0 of the first alien, its black transparent as in the game): the
# PNG and SVG icons of the package (install.cmake), the desktop window's
# own (zelmaris_window_icon) and the Windows programs' .ico
# (zelmaris_windows_icon). Changed art changes every one of them.
include_guard(GLOBAL)

find_program(ZELMARIS_CONVERT convert REQUIRED)
set(ZELMARIS_ICON_ART ${PROJECT_SOURCE_DIR}/bmp/alien1.bmp)
set(ZELMARIS_ICON_FRAME 8x8+0+0)
set(ZELMARIS_ICON_FRAME_SIZE 8)

# zelmaris_window_icon(OUT): OUT names the generated C++ source that
# defines sdl::kProgramIcon, the frame's pixels (platform/sdl/options.h).
function(zelmaris_window_icon out)
  set(dir ${PROJECT_BINARY_DIR}/generated)
  set(source ${dir}/program_icon.cpp)
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${ZELMARIS_CONVERT} ${ZELMARIS_ICON_ART}
            -crop ${ZELMARIS_ICON_FRAME} +repage -transparent black
            RGBA:${dir}/program_icon.rgba
    COMMAND ${CMAKE_COMMAND} -DRGBA=${dir}/program_icon.rgba
            -DOUTPUT=${source} -DSIZE=${ZELMARIS_ICON_FRAME_SIZE}
            -P ${PROJECT_SOURCE_DIR}/cmake/window_icon.cmake
    DEPENDS ${ZELMARIS_ICON_ART} ${PROJECT_SOURCE_DIR}/cmake/window_icon.cmake
    COMMENT "Drawing the window's icon"
    VERBATIM)
  set(${out} ${source} PARENT_SCOPE)
endfunction()

# zelmaris_windows_icon(OUT): OUT names the generated zelmaris.ico, the
# frame blown up pixel for pixel to each size Windows shows.
function(zelmaris_windows_icon out)
  set(icon ${PROJECT_BINARY_DIR}/generated/zelmaris.ico)
  set(sizes)
  foreach(size 16 24 32 48 64)
    list(APPEND sizes "(" -clone 0 -sample ${size}x${size} ")")
  endforeach()
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
    COMMAND ${ZELMARIS_CONVERT} ${ZELMARIS_ICON_ART}
            -crop ${ZELMARIS_ICON_FRAME} +repage -transparent black ${sizes}
            -delete 0 -strip ${icon}
    DEPENDS ${ZELMARIS_ICON_ART}
    COMMENT "Drawing the Windows icon"
    VERBATIM)
  set(${out} ${icon} PARENT_SCOPE)
endfunction()
