# Drives the headless runner the way a person does, from a folder that is not the source tree:
# it must find its resources and default settings beside itself.
# cmake -DRUNNER=path/to/marlowind -DWORK=empty/folder -P runner-check.cmake

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../support/clear-environment.cmake)
# A data folder of its own: never the person's, and never that of another run at the same time
# (the embedded server locks its folder).
set(ENV{XDG_DATA_HOME} ${WORK}/data)

function(run_runner input out_var rc_var err_var)
  file(WRITE ${WORK}/commands.txt "${input}")
  execute_process(COMMAND ${RUNNER} --headless ${ARGN}
    INPUT_FILE ${WORK}/commands.txt WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

function(expect out what)
  string(FIND "${out}" "${what}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "runner output lacks \"${what}\":\n${out}")
  endif()
endfunction()

run_runner("load Popup/Notice/noticeLayer.csb
tap Image_base/Btn_ok
tap 5 5
down Image_base/Btn_ok
move 350 60
up
bg
tick 3
fg
tree
quit
" out rc err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "runner: exit status ${rc}\n${err}\n${out}")
endif()
expect("${out}" "loaded \"Popup/Notice/noticeLayer.csb\"")
expect("${out}" "tapped \"Image_base/Btn_ok\" at (")
expect("${out}" "Button \"Btn_ok\" (noticeLayer/Image_base/Btn_ok)")
expect("${out}" "tapped (5,5): nothing took it")
expect("${out}" "down at (")
expect("${out}" "moved to (350,60)")
expect("${out}" "up at (350,60)")
expect("${out}" "in the background")
expect("${out}" "in the foreground")
expect("${out}" "text=\"Notice\"")
expect("${out}" "normal=frame:\"Popup/btn_green.png\"")
expect("${out}" "enabled touchable")

# --settings without a file says so; given twice, the last one counts.
run_runner("quit\n" out rc err --settings)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--settings needs a file name")
  message(FATAL_ERROR "--settings alone: exit status ${rc}, ${err}")
endif()
run_runner("quit\n" out rc err --settings ${WORK}/missing.json --settings ${SETTINGS})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--settings twice: exit status ${rc}, ${err}")
endif()
run_runner("quit\n" out rc err --settings ${SETTINGS} --settings ${WORK}/missing.json)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "--settings twice, the last missing: exit status ${rc}, ${err}")
endif()
