# The value-name project of compile_bench --table counts only while it
# compiles to a file without messages through the plug-in: writes a small one
# and compiles it with --once compile, which exits 1 otherwise. Run with
# -DBENCH=<path> -DWORK=<directory>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${BENCH} --write-value-names 10 ${WORK}/p.json RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--write-value-names: exit status ${status}")
endif()
execute_process(COMMAND ${BENCH} --once compile ${WORK}/p.json OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the value-name project makes no file or logs a message (exit status ${status})")
endif()
file(REMOVE_RECURSE ${WORK})
