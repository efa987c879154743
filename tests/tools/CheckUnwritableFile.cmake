# Runs RULEC on PROJECT with a log file it cannot write and fails unless the
# result JSON is still printed, the exit status is 3 and standard error names
# the file. Run with -DRULEC=<path> -DPROJECT=<path> -DLOG=<path>.
execute_process(COMMAND ${RULEC} --log ${LOG} ${PROJECT}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 3)
  message(FATAL_ERROR "exit status ${status}, not 3\n${errors}")
endif()
if(NOT output MATCHES "^{\"binBase64File\":")
  message(FATAL_ERROR "no result JSON on standard output:\n${output}")
endif()
string(FIND "${errors}" "cannot write the log file ${LOG}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "standard error does not name ${LOG}:\n${errors}")
endif()
