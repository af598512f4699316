# Replays SCRIPT into OUT and compares it with EXPECTED byte for byte; on a
# difference, TRACEDIFF names the first differing picture and its fields.
execute_process(COMMAND ${REPLAY} ${SCRIPT} OUTPUT_FILE ${OUT}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zelmaris-replay ${SCRIPT} exited with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${EXPECTED}
                RESULT_VARIABLE differ)
if(differ)
  execute_process(COMMAND ${TRACEDIFF} ${EXPECTED} ${OUT}
                  OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "${OUT} differs from ${EXPECTED} at\n${difference}"
                      "Rewrite the traces with `make golden` only for an "
                      "intended change.")
endif()
