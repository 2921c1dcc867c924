# Runs kesto-cli on the worked examples and compares its output byte for byte.
# cmake -DCLI=path/to/kesto-cli -DDATA=this/folder -P check.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/clear-environment.cmake)

function(expect_output name expected_file input_file)
  set(input_args)
  if(input_file)
    set(input_args INPUT_FILE ${DATA}/${input_file})
  endif()
  execute_process(COMMAND ${CLI} ${ARGN} ${input_args}
    OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_VARIABLE err)
  file(READ ${DATA}/${expected_file} expected)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: exit status ${rc}\n${err}")
  endif()
  if(NOT "${out}" STREQUAL "${expected}")
    message(FATAL_ERROR "${name}: output differs from ${expected_file}:\n${out}")
  endif()
endfunction()

expect_output("first login request" login-request.txt "" encode --http --namespace http://ns.example --level 1
  login appid=com.quorvix.mlw authtype=1 gameid=100000000 gamever=7 loginid=g0123456789
  loginps=TEST_PASSWORD_16 marketid=1 pkcount=1)
expect_output("game-info reply" gameinfo-decoded.txt gameinfo-reply.xml decode)

# Not a reply: says so and fails.
execute_process(COMMAND ${CLI} decode INPUT_FILE ${DATA}/login-request.txt
  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET)
if(NOT rc EQUAL 1 OR NOT out MATCHES "not a reply envelope")
  message(FATAL_ERROR "decode of a request: exit status ${rc}, output ${out}")
endif()

# Exit status and a pattern of what is said (standard output and error together).
function(expect_status name status pattern input_file)
  set(input_args INPUT_FILE /dev/null)
  if(input_file)
    set(input_args INPUT_FILE ${DATA}/${input_file})
  endif()
  execute_process(COMMAND ${CLI} ${ARGN} ${input_args}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT "${rc}" STREQUAL "${status}" OR NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "${name}: exit status ${rc} (expected ${status}), output:\n${out}${err}")
  endif()
endfunction()

expect_status("help" 0 "^usage: kesto-cli encode" "" help)
expect_status("--help" 0 "^usage: kesto-cli encode" "" --help)
expect_status("a command's --help" 0 "^usage: kesto-cli encode" "" encode --level 1 --help)
expect_status("no command" 2 "no command" "")
expect_status("unknown command" 2 "unknown command \"frob\"" "" frob)
expect_status("level out of range" 2 "--level takes 0, 1 or 2, not \"3\"" "" encode --level 3 login)
expect_status("level given inline" 2 "--level takes 0, 1 or 2, not \"x\"" "" encode --level=x login)
expect_status("port not a number" 2 "--port takes a port number \\(1-65535\\), not \"abc\"" ""
  encode --port abc login)
expect_status("port out of range" 2 "--port takes a port number" "" encode --port 70000 login)
expect_status("limit not a number" 2 "--limit takes a number of seconds" "" post --limit soon http://127.0.0.1:9 login)
expect_status("option without a value" 2 "--namespace needs a value" "" encode --namespace)
expect_status("option followed by an option" 2 "--host needs a value" "" encode --host --level 1 login)
expect_status("flag with a value" 2 "--http takes no value" "" encode --http=1 login)
# Never taken for the method name.
expect_status("unknown option" 2 "unknown option --lvl" "" encode --lvl 1 login)
expect_status("another command's option" 2 "post does not take --http" "" post --http http://127.0.0.1:9 login)
expect_status("missing settings file" 2 "settings file [^\n]*no-such-file.json cannot be read" ""
  decode --settings ${DATA}/no-such-file.json)
expect_status("settings file that is no JSON" 2 "settings file [^\n]*gameinfo-reply.xml cannot be read" ""
  encode --settings=${DATA}/gameinfo-reply.xml login)
expect_status("settings nested too deep" 2 "settings file [^\n]*too-deep.json cannot be read" ""
  encode --settings ${DATA}/too-deep.json login)
expect_status("no service namespace" 2 "\"serviceNamespace\" is empty: give --namespace" ""
  encode --settings ${DATA}/../../fixtures/settings/no-namespace.json login)
expect_status("empty payload key" 2 "--payload-key: the setting \"PayloadKey\" is empty" ""
  encode --settings ${DATA}/empty-payload-key.json --payload-key --level 2 login)
expect_status("level-2 reply under another key" 1 "no \"login\" element.*the key may be wrong"
  login-reply-other-key.xml decode)
