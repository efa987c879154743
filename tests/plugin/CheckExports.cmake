# Fails unless the dynamic symbol table of LIBRARY defines no symbol but
# createObject. Run with -DNM=<nm> -DLIBRARY=<path>.
execute_process(COMMAND ${NM} -D --defined-only --format=posix ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
foreach(line IN LISTS lines)
  string(REGEX REPLACE " .*" "" name "${line}")
  if(name AND NOT name STREQUAL "createObject")
    list(APPEND unexpected ${name})
  endif()
endforeach()
if(unexpected)
  list(JOIN unexpected "\n  " listed)
  message(FATAL_ERROR "${LIBRARY} exports more than createObject:\n  ${listed}")
endif()
