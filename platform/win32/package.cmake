# The Windows zip: zelmaris-<version>-win64.zip holding one folder,
# zelmaris/, with both programs, the assets, README.txt and LICENSE.txt
# (their lines ended the Windows way). Built with the programs, and the
# same bytes from the same commit wherever it is built (zip.sh).
include(cmake/source_date.cmake)
find_program(ZELMARIS_ZIP zip REQUIRED)
set(ZIP_ROOT ${CMAKE_BINARY_DIR}/zip)
set(ZIP_DIR ${ZIP_ROOT}/zelmaris)
set(ZIP_FILE ${CMAKE_BINARY_DIR}/zelmaris-${PROJECT_VERSION}-win64.zip)

configure_file(${CMAKE_SOURCE_DIR}/dist/windows/README.txt
               ${ZIP_DIR}/README.txt @ONLY NEWLINE_STYLE WIN32)
# The copyright file: the MIT licence and the notice of the Courier glyphs
# the programs hold.
configure_file(${CMAKE_SOURCE_DIR}/dist/copyright ${ZIP_DIR}/LICENSE.txt
               @ONLY NEWLINE_STYLE WIN32)
file(GLOB ZIP_ASSETS CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/bmp/* ${CMAKE_SOURCE_DIR}/wav/*)

add_custom_command(
  OUTPUT ${ZIP_FILE}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:zelmaris>
          $<TARGET_FILE:zelmaris-replay> ${ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/bmp
          ${ZIP_DIR}/bmp
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/wav
          ${ZIP_DIR}/wav
  COMMAND sh ${CMAKE_SOURCE_DIR}/platform/win32/zip.sh ${ZIP_ROOT} zelmaris
          ${ZIP_FILE} ${ZELMARIS_SOURCE_DATE_EPOCH} ${ZELMARIS_ZIP}
  DEPENDS zelmaris zelmaris-replay ${ZIP_ASSETS} ${ZIP_DIR}/README.txt
          ${ZIP_DIR}/LICENSE.txt ${CMAKE_SOURCE_DIR}/platform/win32/zip.sh
  COMMENT "Packing ${ZIP_FILE}")
add_custom_target(zelmaris_zip ALL DEPENDS ${ZIP_FILE})
