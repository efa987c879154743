# Runs "MESSAGEDOC --check" on copies of GUIDE and DOCUMENT spoiled in the
# ways the check exists for, and fails unless each is refused with its reason
# (and, for a document that differs, the command that regenerates it). Run
# with -DMESSAGEDOC=<path> -DGUIDE=<path> -DDOCUMENT=<path> -DWORK=<directory>.
file(READ ${GUIDE} guide)
file(READ ${DOCUMENT} document)
file(MAKE_DIRECTORY ${WORK})

function(expect_refusal name guideText documentText expected)
  file(WRITE ${WORK}/${name}-guide.txt "${guideText}")
  file(WRITE ${WORK}/${name}.md "${documentText}")
  execute_process(COMMAND ${MESSAGEDOC} --check ${WORK}/${name}-guide.txt ${WORK}/${name}.md
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(status EQUAL 0)
    message(FATAL_ERROR "${name}: accepted")
  endif()
  string(FIND "${errors}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the reason \"${expected}\" is not given:\n${errors}")
  endif()
endfunction()

# A row missing from the document, and a row whose description differs.
string(REGEX REPLACE "\n\\| 3001 \\|[^\n]*" "" missingRow "${document}")
expect_refusal(missing-row "${guide}" "${missingRow}" "Regenerate it with:")
string(REPLACE "| 3001 | " "| 3001 | x" changedRow "${document}")
expect_refusal(changed-row "${guide}" "${changedRow}" "first difference at line")

# A code without guidance, guidance for a code that no row has, and a text
# that cites one.
string(REPLACE "@code 3001\n" "@code 4999\n" unguided "${guide}")
expect_refusal(unguided "${unguided}" "${document}" "no guidance for 3001")
expect_refusal(unknown-entry "${unguided}" "${document}" "4999 is the key of no message row")
string(REPLACE "do: Give every variable a key." "do: See message 4999." citing "${guide}")
expect_refusal(unknown-citation "${citing}" "${document}" "\"message 4999\" names 4999, which no row has")
string(REPLACE "do: Give every variable a key." "do: See messages 3000, 3010 and 4998." listing "${guide}")
expect_refusal(unknown-in-list "${listing}" "${document}" "names 4998, which no row has")

# An example that names a project but no statement.
string(REPLACE "do: Give every variable a key. Keys are how the controller knows its variables."
               "do: Give every variable a key. Keys are how the controller knows its variables.\nexample: events"
               bareExample "${guide}")
expect_refusal(bare-example "${bareExample}" "${document}" "an example needs a project and a statement")
