# Runs RULEC with --bin or --log given twice, or with an empty file name, and
# fails unless each run exits with 2, says why on standard error, prints
# nothing and writes none of the files named.
# Run with -DRULEC=<path> -DPROJECT=<path> -DWORK=<directory>.
include(${CMAKE_CURRENT_LIST_DIR}/ExpectRefused.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY_FILE ${PROJECT} ${WORK}/p.json)

set(runs "--bin|a.bin|--bin|b.bin" "--log|a.log|--log|b.log" "--bin|a.bin|--log|a.log|--bin|b.bin"
         "--log|a.log|--bin|a.bin|--log|a.log" "--bin|a.bin|--bin|a.bin")
foreach(run ${runs})
  string(REPLACE "|" ";" arguments "${run}")
  expect_refused("${run}" "may be given only once" ${arguments} p.json)
  file(GLOB written ${WORK}/*.bin ${WORK}/*.log)
  if(written)
    message(FATAL_ERROR "${run}: written ${written}")
  endif()
endforeach()

# An empty name would write nothing without a word (ARGN drops it: run here).
foreach(option --bin --log)
  execute_process(COMMAND ${RULEC} ${option} "" p.json WORKING_DIRECTORY ${WORK}
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  string(FIND "${errors}" "rulec: ${option} needs a file name" at)
  if(NOT status EQUAL 2 OR NOT output STREQUAL "" OR at EQUAL -1)
    message(FATAL_ERROR "${option} \"\": exit status ${status}\n${output}${errors}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
