# Runs RULEC on projects it cannot read or that are longer than the 128 MiB it
# reads, endless ones included, and fails unless each run exits with 2 without
# a result and standard error gives the reason (the system's when it has one);
# a project of just 128 MiB is compiled. Run with -DRULEC=<path> -DWORK=<directory>.
include(${CMAKE_CURRENT_LIST_DIR}/ExpectRefused.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/directory.json)
file(WRITE ${WORK}/locked.json "{}")
file(CHMOD ${WORK}/locked.json PERMISSIONS OWNER_WRITE)
# A file one byte longer than the bound, without taking room on the disk.
execute_process(COMMAND truncate --size=134217729 ${WORK}/long.json COMMAND_ERROR_IS_FATAL ANY)
# A build that read without bound would fail here at once rather than take
# the machine's memory.
set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:max_allocation_size_mb=1024")

set(tooLong "longer than 128 MiB (134217728 bytes)")
set(cases "directory.json=Is a directory" "missing.json=No such file or directory" "long.json=${tooLong}"
          "/dev/zero=${tooLong}")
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

# A file of just the bound is read and compiled: being no JSON, it gets 5000.
execute_process(COMMAND truncate --size=134217728 ${WORK}/long.json COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${RULEC} long.json WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 1 OR NOT output MATCHES "\"msgCode\":5000")
  message(FATAL_ERROR "a project of 128 MiB: exit status ${status}\n${output}\n${errors}")
endif()
file(REMOVE_RECURSE ${WORK})
