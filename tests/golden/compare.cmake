# Replays SCRIPT into OUT and compares it with EXPECTED; with UPDATE set,
# writes EXPECTED instead.
execute_process(COMMAND ${REPLAY} ${SCRIPT} OUTPUT_FILE ${OUT}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zelmaris-replay ${SCRIPT} exited with ${status}")
endif()
if(UPDATE)
  file(COPY_FILE ${OUT} ${EXPECTED})
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${EXPECTED}
                RESULT_VARIABLE differ)
if(differ)
  execute_process(COMMAND diff ${EXPECTED} ${OUT} OUTPUT_VARIABLE diff)
  string(SUBSTRING "${diff}" 0 3000 diff)
  message(FATAL_ERROR "${OUT} differs from ${EXPECTED}:\n${diff}")
endif()
