# Runs RULEC on projects it cannot read and fails unless each run exits with 2
# without a result and standard error gives the system's reason. Run with
# -DRULEC=<path> -DWORK=<directory>.
include(${CMAKE_CURRENT_LIST_DIR}/ExpectRefused.cmake)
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
  expect_refused(${project} "rulec: cannot read ${project}: ${reason}\n" ${project})
endforeach()
file(REMOVE_RECURSE ${WORK})
