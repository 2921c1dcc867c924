# Unsets every MARLOWIND_* variable for the programs a check script starts, so that a developer's
# overrides never change a result. include() it at the top of the script.
execute_process(COMMAND ${CMAKE_COMMAND} -E environment OUTPUT_VARIABLE marlowind_env)
string(REGEX MATCHALL "(^|\n)MARLOWIND_[A-Za-z0-9_]*=" marlowind_names "${marlowind_env}")
foreach(marlowind_name IN LISTS marlowind_names)
  string(REGEX REPLACE "^\n|=$" "" marlowind_name "${marlowind_name}")
  unset(ENV{${marlowind_name}})
endforeach()
