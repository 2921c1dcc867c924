# Runs kesto-cli on the worked examples and compares its output byte for byte.
# cmake -DCLI=path/to/kesto-cli -DDATA=this/folder -P check.cmake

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
