# Runs screengen into OUT and compares every file with the committed DATA.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${SCREENGEN} inc ${OUT} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "screengen failed: ${rc}")
endif()
foreach(name finedither.inc finedither1.inc finedither2.inc)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${DATA}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} differs from what screengen makes; run: screengen inc ${DATA}")
  endif()
endforeach()
