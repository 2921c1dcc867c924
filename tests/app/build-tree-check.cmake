# The game built in a tree outside its source folder (cmake -B ../build) and started from a folder of
# neither: nothing beside the program holds its resources, default settings or server fixtures, so
# it finds them in the source folder it was built from, the last place it looks.
# cmake -DRUNNER=path/to/marlowind -DWORK=empty/folder -P build-tree-check.cmake

file(REMOVE_RECURSE ${WORK})
# Deep enough that no folder above the program, as far as it looks, is a source or build tree.
set(bin ${WORK}/outside/of/every/tree/bin)
file(MAKE_DIRECTORY ${bin})
file(CREATE_LINK ${RUNNER} ${bin}/marlowind COPY_ON_ERROR)
include(${CMAKE_CURRENT_LIST_DIR}/../support/clear-environment.cmake)
set(ENV{XDG_DATA_HOME} ${WORK}/data)

file(WRITE ${WORK}/commands.txt "load Popup/Notice/noticeLayer.csb\ntap Image_base/Btn_ok\nquit\n")
execute_process(COMMAND ${bin}/marlowind --headless
  INPUT_FILE ${WORK}/commands.txt WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game outside every tree: exit status ${rc}\n${err}\n${out}")
endif()
foreach(what "game server at" "loaded \"Popup/Notice/noticeLayer.csb\"" "Button \"Btn_ok\"")
  string(FIND "${out}" "${what}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the game outside every tree: its output lacks \"${what}\":\n${out}\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
