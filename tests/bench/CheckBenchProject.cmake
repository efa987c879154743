# A project of compile_bench --table counts only while it compiles as the
# table says: writes a small one with the --write option and its arguments in
# WRITE (a list, the file name left out) and compiles it with --once compile,
# which exits 0 when it made a file without messages and 1 otherwise; fails
# unless that status is EXPECT. Run with -DBENCH=<path> -DWORK=<directory>
# -DWRITE=<option;arguments> -DEXPECT=0|1.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${BENCH} ${WRITE} ${WORK}/p.json RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${WRITE}: exit status ${status}")
endif()
execute_process(COMMAND ${BENCH} --once compile ${WORK}/p.json OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL EXPECT)
  message(FATAL_ERROR "${WRITE}: --once compile exits with ${status}, not ${EXPECT}")
endif()
file(REMOVE_RECURSE ${WORK})
