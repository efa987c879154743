# Runs RULEC on projects it cannot read and fails unless each run exits with 2
# without a result and standard error gives the system's reason. Run with
# -DRULEC=<path> -DWORK=<directory>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/directory.json)
file(WRITE ${WORK}/locked.json "{}")
file(CHMOD ${WORK}/locked.json PERMISSIONS OWNER_WRITE)

set(cases "directory.json=Is a directory" "missing.json=No such file or directory")
# Permissions do not bind the superuser.
execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT user STREQUAL "0")
  list(APPEND cases "locked.json=Permission denied")
endif()
foreach(case ${cases})
  string(REPLACE "=" ";" case "${case}")
  list(GET case 0 project)
  list(GET case 1 reason)
  execute_process(COMMAND ${RULEC} ${project} WORKING_DIRECTORY ${WORK}
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 2 OR NOT output STREQUAL "")
    message(FATAL_ERROR "${project}: exit status ${status}, not 2, or a result:\n${output}${errors}")
  endif()
  string(FIND "${errors}" "rulec: cannot read ${project}: ${reason}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${project}: standard error does not say \"${reason}\":\n${errors}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
