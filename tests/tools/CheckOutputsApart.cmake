# Runs RULEC with --bin and --log naming one file, spelled in several ways,
# there or not yet there, and fails unless each run exits with 2, says why on
# standard error, prints nothing and writes nothing; two files apart are both
# written. A '\' in the packed file's path separates folders. Run with
# -DRULEC=<path> -DPROJECT=<path> -DWORK=<directory>.
include(${CMAKE_CURRENT_LIST_DIR}/ExpectRefused.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/sub)
file(COPY_FILE ${PROJECT} ${WORK}/p.json)
file(WRITE ${WORK}/old.bin "an earlier packed file")
file(CREATE_LINK ${WORK}/old.bin ${WORK}/hard.bin)
file(CREATE_LINK old.bin ${WORK}/symbolic.bin SYMBOLIC)
# A link to a file not there yet is written at its target.
file(CREATE_LINK new.bin ${WORK}/dangling.bin SYMBOLIC)
file(CREATE_LINK ../new.bin ${WORK}/sub/up.bin SYMBOLIC)
file(SHA256 ${WORK}/old.bin original)

# Pairs of --bin and --log; the core reads a '\' in the packed file's path as '/'.
set(pairs "new.bin|new.bin" "new.bin|./new.bin" "sub/../new.bin|new.bin" "${WORK}/new.bin|new.bin"
          [[.\new.bin|new.bin]] "dangling.bin|new.bin" "new.bin|sub/up.bin"
          "old.bin|old.bin" "old.bin|hard.bin" "symbolic.bin|old.bin")
foreach(pair ${pairs})
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 bin)
  list(GET pair 1 log)
  expect_refused("--bin ${bin} --log ${log}"
                 "rulec: the log file ${log} is the packed file ${bin}; nothing written\n"
                 --bin ${bin} --log ${log} p.json)
  file(SHA256 ${WORK}/old.bin now)
  if(EXISTS ${WORK}/new.bin OR NOT now STREQUAL original)
    message(FATAL_ERROR "--bin ${bin} --log ${log}: a file was written")
  endif()
endforeach()

execute_process(COMMAND ${RULEC} --bin new.bin --log dangling.log p.json WORKING_DIRECTORY ${WORK}
                OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
file(SIZE ${WORK}/new.bin size)
if(NOT status EQUAL 0 OR size EQUAL 0 OR NOT EXISTS ${WORK}/dangling.log)
  message(FATAL_ERROR "files apart: exit status ${status}, packed file of ${size} bytes\n${errors}")
endif()

# A '\' in the packed file's path separates folders.
execute_process(COMMAND ${RULEC} --bin "sub\\x.bin" p.json WORKING_DIRECTORY ${WORK}
                OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/sub/x.bin OR EXISTS "${WORK}/sub\\x.bin")
  message(FATAL_ERROR "--bin sub\\x.bin: exit status ${status}, sub/x.bin not written\n${errors}")
endif()
file(REMOVE_RECURSE ${WORK})
