# Debian's hardening flags for release builds: dpkg-buildflags with every
# hardening feature on gives _FORTIFY_SOURCE, the stack protector, full
# RELRO and immediate binding; PIE is asked of CMake on top. Debug and
# sanitizer builds keep their own flags (_FORTIFY_SOURCE needs -O), and a
# machine without dpkg-dev builds without them. DEB_*_APPEND and the
# other dpkg-buildflags variables of the environment are honoured.
# Included from the top-level CMakeLists.txt before any target.

find_program(ZELMARIS_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT ZELMARIS_DPKG_BUILDFLAGS)
  message(STATUS "No dpkg-buildflags (dpkg-dev): building without hardening")
  return()
endif()

# zelmaris_buildflags(OUT NAME): the list of dpkg-buildflags' NAME. Run in
# the source folder, whose path -ffile-prefix-map then turns into ".".
function(zelmaris_buildflags out name)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${ZELMARIS_DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

zelmaris_buildflags(zelmaris_cppflags CPPFLAGS)
zelmaris_buildflags(zelmaris_cxxflags CXXFLAGS)
# The build type keeps its own optimisation and debug information.
list(FILTER zelmaris_cxxflags EXCLUDE REGEX "^-(O.*|g)$")
zelmaris_buildflags(zelmaris_ldflags LDFLAGS)
add_compile_options(${zelmaris_cppflags} ${zelmaris_cxxflags})
add_link_options(${zelmaris_ldflags})

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
