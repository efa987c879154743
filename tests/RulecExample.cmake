# Runs rulec on the example project as an event-execution file (VM file
# type 2, without its jump statements, which need the state-machine tables)
# and fails unless the result holds a packed file and no message.
# Run with -DRULEC=<rulec> -DPROJECT=<examples/home.json> -DWORK=<directory>.
file(READ ${PROJECT} project)

set(configure parameterData systemParameterDataLc compileConfigure)
string(JSON count LENGTH "${project}" ${configure})
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${project}" ${configure} ${index} name)
  if(name STREQUAL "VMFileType")
    string(JSON project SET "${project}" ${configure} ${index} description "\"2\"")
  endif()
endforeach()

string(JSON count LENGTH "${project}" logicList)
math(EXPR index "${count} - 1")
while(index GREATER_EQUAL 0)
  string(JSON statement GET "${project}" logicList ${index} logic)
  if(statement MATCHES "Go\\(")
    string(JSON project REMOVE "${project}" logicList ${index})
  endif()
  math(EXPR index "${index} - 1")
endwhile()

file(WRITE ${WORK}/home_event_execution.json "${project}")
execute_process(COMMAND ${RULEC} ${WORK}/home_event_execution.json
                OUTPUT_VARIABLE result RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT result MATCHES "^{\"binBase64File\":\"[A-Za-z0-9+/]+=*\",\"log\":\\[\\]}")
  message(FATAL_ERROR "rulec gave status ${status} and:\n${result}")
endif()
