# Runs a benchmark's --write, which prints nothing of its own, and fails
# unless standard output stays empty (the core's line at load included) and
# the project is written. Run with -DBENCH=<path> -DWORK=<directory>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${BENCH} NAME)
if(name STREQUAL "compile_bench")
  set(arguments --write 10 1 ${WORK}/p.json)
else()
  set(arguments --write 10 ${WORK}/p.json)
endif()
execute_process(COMMAND ${BENCH} ${arguments} OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/p.json)
  message(FATAL_ERROR "${name} --write: exit status ${status}, or no project written\n${errors}")
endif()
if(NOT output STREQUAL "")
  message(FATAL_ERROR "${name} --write printed on standard output:\n${output}")
endif()
file(REMOVE_RECURSE ${WORK})
