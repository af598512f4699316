# ZELMARIS_SOURCE_DATE_EPOCH: the time the release files give every file
# they hold, so that the same commit packs into the same bytes however
# late it is built. SOURCE_DATE_EPOCH of the environment when set, else
# the last commit's time, else (a source tarball, whose files keep that
# commit's time) the time of CMakeLists.txt.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ZELMARIS_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
  return()
endif()
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE ZELMARIS_SOURCE_DATE_EPOCH
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT ZELMARIS_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt
       ZELMARIS_SOURCE_DATE_EPOCH "%s" UTC)
endif()
