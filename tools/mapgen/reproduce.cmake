# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DMAPGEN=<generator> -DOUTPUT=<scratch folder> -DCOMMITTED=<data/keymap> -P reproduce.cmake
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${MAPGEN} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "plenmark-mapgen failed: ${result}")
endif()
foreach(name MAP LAT LONG TICK TNUM)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name}.bin ${COMMITTED}/${name}.bin
        RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "${name}.bin regenerated differs from the committed ${COMMITTED}/${name}.bin")
    endif()
endforeach()
