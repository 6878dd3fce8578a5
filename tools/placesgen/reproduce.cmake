# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DPLACESGEN=<generator> -DOUTPUT=<scratch file> -DCOMMITTED=<data/places/places.tsv> -P reproduce.cmake
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${PLACESGEN} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "plenmark-placesgen failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "places.tsv regenerated differs from the committed ${COMMITTED}")
endif()
