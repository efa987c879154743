# Copies rulec and the libraries of BIN to a temporary directory and fails
# unless none of them names the build tree BUILD as its library path, each
# finds the others in the copy, and the copy compiles PROJECT (which loads the
# plug-in) to the result of the program in BIN. Run with -DBIN=<directory>
# -DBUILD=<directory> -DPROJECT=<path>.
execute_process(COMMAND mktemp -d OUTPUT_VARIABLE work OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(files rulec libTessel.so libVantor.so libQuillet.so)
foreach(name ${files})
  file(COPY_FILE ${BIN}/${name} ${work}/${name})
endforeach()
# Only the copies' own library paths may lead to the libraries.
unset(ENV{LD_LIBRARY_PATH})

# Fails, naming the file, when a line of `text` names the build tree or a
# library that is not found.
function(expect_apart_from_build name text)
  string(REPLACE "\n" ";" lines "${text}")
  foreach(line ${lines})
    string(FIND "${line}" "${BUILD}" at)
    if(NOT at EQUAL -1 OR line MATCHES "not found")
      file(REMOVE_RECURSE ${work})
      message(FATAL_ERROR "${name}: ${line}")
    endif()
  endforeach()
endfunction()

foreach(name ${files})
  execute_process(COMMAND readelf --dynamic ${work}/${name} OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "\\((RPATH|RUNPATH)\\)[^\n]*" paths "${dynamic}")
  expect_apart_from_build("${name}, library path" "${paths}")
  execute_process(COMMAND ldd ${work}/${name} OUTPUT_VARIABLE linked COMMAND_ERROR_IS_FATAL ANY)
  expect_apart_from_build("${name}, library found" "${linked}")
endforeach()

execute_process(COMMAND ${work}/rulec ${PROJECT} OUTPUT_VARIABLE copied ERROR_VARIABLE errors RESULT_VARIABLE status)
execute_process(COMMAND ${BIN}/rulec ${PROJECT} OUTPUT_VARIABLE built)
file(REMOVE_RECURSE ${work})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the copy: exit status ${status}\n${errors}")
endif()
if(NOT copied STREQUAL built)
  message(FATAL_ERROR "the copy's result differs from the build's:\n${copied}\n${built}")
endif()
