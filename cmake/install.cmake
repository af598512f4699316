# Install rules and the Debian package. The programs go to
# lib/games/zelmaris, the pictures and sounds to share/games/zelmaris, and
# two launchers in games/ start them in the data folder. A desktop entry and
# its AppStream metainfo, icons cut from an alien sprite, the manual page and
# the package's own documents come along. Included last from the top-level CMakeLists.txt, once
# every program target exists.

set(ZELMARIS_BIN_DIR games)
set(ZELMARIS_LIB_DIR lib/games/zelmaris)
set(ZELMARIS_DATA_DIR share/games/zelmaris)
set(ZELMARIS_ICON_SIZES 48 64 128)
set(ZELMARIS_MAINTAINER
    "Zelmaris maintainers <maintainers@zelmaris.example.org>"
    CACHE STRING "Maintainer of the Debian package, as Name <address>")

set(zelmaris_dist ${PROJECT_SOURCE_DIR}/dist)
set(zelmaris_out ${PROJECT_BINARY_DIR}/dist)
include(cmake/icons.cmake)
find_program(ZELMARIS_GZIP gzip REQUIRED)

# The launchers reach the programs and the data relative to where they lie,
# so one package or build tree serves every prefix.
file(RELATIVE_PATH ZELMARIS_BIN_TO_LIB /${ZELMARIS_BIN_DIR} /${ZELMARIS_LIB_DIR})
file(RELATIVE_PATH ZELMARIS_BIN_TO_DATA /${ZELMARIS_BIN_DIR}
     /${ZELMARIS_DATA_DIR})
# Run from another folder, the programs find the data from where they lie.
file(RELATIVE_PATH ZELMARIS_LIB_TO_DATA /${ZELMARIS_LIB_DIR}
     /${ZELMARIS_DATA_DIR})
foreach(program zelmaris zelmaris-replay)
  target_compile_definitions(${program} PRIVATE
    ZELMARIS_DATA_FROM_PROGRAM="${ZELMARIS_LIB_TO_DATA}")
endforeach()
foreach(launcher zelmaris zelmaris-replay)
  configure_file(${zelmaris_dist}/${launcher}.in ${zelmaris_out}/${launcher}
                 @ONLY)
endforeach()
configure_file(${zelmaris_dist}/changelog.in ${zelmaris_out}/changelog @ONLY)

# Compressed documents: gzip -n keeps the name and time out, so the package
# comes out the same from every build.
set(zelmaris_generated)
foreach(document ${zelmaris_dist}/zelmaris.6 ${zelmaris_out}/changelog
                 ${PROJECT_SOURCE_DIR}/NEWS.md)
  get_filename_component(name ${document} NAME)
  set(packed ${zelmaris_out}/gz/${name}.gz)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E copy ${document} ${zelmaris_out}/gz/${name}
    COMMAND ${ZELMARIS_GZIP} -9nf ${zelmaris_out}/gz/${name}
    DEPENDS ${document}
    VERBATIM)
  list(APPEND zelmaris_generated ${packed})
endforeach()
file(MAKE_DIRECTORY ${zelmaris_out}/gz)
file(CREATE_LINK zelmaris.6.gz ${zelmaris_out}/gz/zelmaris-replay.6.gz SYMBOLIC)

# The icon (cmake/icons.cmake), blown up pixel for pixel.
foreach(size ${ZELMARIS_ICON_SIZES})
  set(icon ${zelmaris_out}/icon-${size}/zelmaris.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zelmaris_out}/icon-${size}
    COMMAND ${ZELMARIS_CONVERT} ${ZELMARIS_ICON_ART}
            -crop ${ZELMARIS_ICON_FRAME} +repage -transparent black
            -sample ${size}x${size}
            -strip -define png:exclude-chunks=date,time PNG32:${icon}
    DEPENDS ${ZELMARIS_ICON_ART}
    VERBATIM)
  list(APPEND zelmaris_generated ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
# The same frame as a scalable icon, a square for each pixel.
set(icon ${zelmaris_out}/scalable/zelmaris.svg)
add_custom_command(
  OUTPUT ${icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zelmaris_out}/scalable
  COMMAND bash ${PROJECT_SOURCE_DIR}/tools/mkassets/svg-icon.sh
          ${ZELMARIS_ICON_ART} ${ZELMARIS_ICON_FRAME} ${icon}
  DEPENDS ${ZELMARIS_ICON_ART}
          ${PROJECT_SOURCE_DIR}/tools/mkassets/svg-icon.sh
  VERBATIM)
list(APPEND zelmaris_generated ${icon})
install(FILES ${icon} DESTINATION share/icons/hicolor/scalable/apps)
add_custom_target(zelmaris_dist ALL DEPENDS ${zelmaris_generated})

set(zelmaris_directory_permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    ${zelmaris_directory_permissions})
install(TARGETS zelmaris zelmaris-replay DESTINATION ${ZELMARIS_LIB_DIR})
# A stripping install also drops the compilers' .comment notes, as Debian's
# own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program zelmaris zelmaris-replay)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZELMARIS_LIB_DIR}/\${program}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/bmp ${PROJECT_SOURCE_DIR}/wav
        DESTINATION ${ZELMARIS_DATA_DIR}
        FILES_MATCHING PATTERN "*.bmp" PATTERN "*.wav")
install(PROGRAMS ${zelmaris_out}/zelmaris ${zelmaris_out}/zelmaris-replay
        DESTINATION ${ZELMARIS_BIN_DIR})
install(FILES ${zelmaris_dist}/${ZELMARIS_APP_ID}.desktop
        DESTINATION share/applications)
install(FILES ${zelmaris_dist}/${ZELMARIS_APP_ID}.metainfo.xml
        DESTINATION share/metainfo)
install(FILES ${zelmaris_out}/gz/zelmaris.6.gz
              ${zelmaris_out}/gz/zelmaris-replay.6.gz
        DESTINATION share/man/man6)
install(FILES ${zelmaris_dist}/copyright ${zelmaris_out}/gz/changelog.gz
              ${zelmaris_out}/gz/NEWS.md.gz
        DESTINATION share/doc/zelmaris)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "single-player arcade shooter against sheets of aliens")
set(CPACK_PACKAGE_DESCRIPTION
    "Zelmaris is a small full-screen arcade shooter at 320 by 200 pixels.
The player steers a ship along the bottom of the screen and fires up at
marching formations and jittering swarms of aliens, nine sheets to a wave.
.
The package also holds zelmaris-replay, which runs the game headless from a
script of key presses and writes what happened as a trace.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    ${zelmaris_directory_permissions})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZELMARIS_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZELMARIS_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build's package is of the target's Debian architecture (arm64
# for aarch64-linux-gnu); dpkg-shlibdeps then reads the target's
# libraries when cpack runs with DEB_HOST_ARCH set to it (make package
# ARCH=...).
if(CMAKE_CROSSCOMPILING)
  execute_process(
    COMMAND dpkg-architecture -t ${ZELMARIS_TARGET} -qDEB_HOST_ARCH
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
# The program loads SDL2_mixer at run time, where dpkg-shlibdeps does not
# see it; its Mix_PlayChannel is a function from 2.6 on.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6.0)")
# Every file, folder and member of the package dated to the last commit
# (cpack reads SOURCE_DATE_EPOCH), owned by root: the package's bytes are
# the commit's alone.
include(cmake/source_date.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackDate.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT
     "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @ZELMARIS_SOURCE_DATE_EPOCH@)
endif()
" @ONLY)
include(CPack)
