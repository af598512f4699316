# Runs mkassets on bad input and fails unless it exits with status 1 and
# says what is wrong. Variables: MKASSETS (the program), BAD (a folder of
# sources whose first picture has a ragged row), OUT (a scratch folder).

# expect_failure(<message regex> <arguments...>)
function(expect_failure message)
  execute_process(COMMAND ${MKASSETS} ${ARGN} RESULT_VARIABLE status
                  ERROR_VARIABLE said OUTPUT_QUIET)
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "mkassets ${ARGN}: exit status ${status}, not 1")
  endif()
  if(NOT said MATCHES "${message}")
    message(FATAL_ERROR "mkassets ${ARGN} said \"${said}\", not \"${message}\"")
  endif()
endfunction()

expect_failure("zelmaris.txt: line 4: row is 3 wide, the first row 4"
               ${BAD} ${OUT})
expect_failure("cannot read .*/missing/zelmaris.txt" ${BAD}/missing ${OUT})
expect_failure("usage: mkassets <assets dir> <out dir>" ${BAD})
file(REMOVE_RECURSE ${OUT})
