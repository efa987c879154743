# Runs RULEC on PROJECT and on FAULTY (a project with an error) with a log file
# it cannot write and fails unless the result JSON is still printed, the exit
# status is 3 (over the 1 of the error) and standard error names the file.
# Run with -DRULEC=<path> -DPROJECT=<path> -DFAULTY=<path> -DLOG=<path>.
foreach(project ${PROJECT} ${FAULTY})
  execute_process(COMMAND ${RULEC} --log ${LOG} ${project}
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 3)
    message(FATAL_ERROR "${project}: exit status ${status}, not 3\n${errors}")
  endif()
  if(NOT output MATCHES "^{\"binBase64File\":")
    message(FATAL_ERROR "${project}: no result JSON on standard output:\n${output}")
  endif()
  string(FIND "${errors}" "cannot write the log file ${LOG}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${project}: standard error does not name ${LOG}:\n${errors}")
  endif()
endforeach()
