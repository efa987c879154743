# Runs RULEC with --bin or --log naming its own project file, spelled in
# several ways, and fails unless each run exits with 2, says why on standard
# error, prints nothing and leaves the project as it was; an output beside the
# project is still written. Run with -DRULEC=<path> -DPROJECT=<path> -DWORK=<directory>.
include(${CMAKE_CURRENT_LIST_DIR}/ExpectRefused.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/sub)
file(COPY_FILE ${PROJECT} ${WORK}/p.json)
file(CREATE_LINK p.json ${WORK}/symbolic.json SYMBOLIC)
file(CREATE_LINK ${WORK}/p.json ${WORK}/hard.json)
file(SHA256 ${WORK}/p.json original)

# The core reads a '\' in the packed file's path as '/'.
foreach(option --bin --log)
  set(spellings p.json ./p.json sub/../p.json ${WORK}/p.json symbolic.json hard.json)
  if(option STREQUAL "--bin")
    list(APPEND spellings [[.\p.json]] [[sub\..\p.json]])
  endif()
  foreach(spelling ${spellings})
    expect_refused("${option} ${spelling}" " ${spelling} is the project file p.json; nothing written"
                   ${option} ${spelling} p.json)
    file(SHA256 ${WORK}/p.json now)
    if(NOT now STREQUAL original)
      message(FATAL_ERROR "${option} ${spelling}: the project file changed")
    endif()
  endforeach()
endforeach()

execute_process(COMMAND ${RULEC} --bin p.bin --log p.log p.json WORKING_DIRECTORY ${WORK}
                OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
file(SIZE ${WORK}/p.bin size)
if(NOT status EQUAL 0 OR size EQUAL 0 OR NOT EXISTS ${WORK}/p.log)
  message(FATAL_ERROR "outputs beside the project: exit status ${status}, packed file of ${size} bytes\n${errors}")
endif()
file(REMOVE_RECURSE ${WORK})
