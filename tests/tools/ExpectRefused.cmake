# expect_refused(LABEL REASON ARG...) runs RULEC with the arguments in WORK
# and fails, naming LABEL, unless it exits with 2, prints no result and says
# REASON on standard error.
function(expect_refused label reason)
  execute_process(COMMAND ${RULEC} ${ARGN} WORKING_DIRECTORY ${WORK}
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "${label}: exit status ${status}, not 2\n${errors}")
  endif()
  if(NOT output STREQUAL "")
    message(FATAL_ERROR "${label}: a result was printed:\n${output}")
  endif()
  string(FIND "${errors}" "${reason}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${label}: standard error does not say \"${reason}\":\n${errors}")
  endif()
endfunction()
