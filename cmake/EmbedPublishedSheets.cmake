# SPDX-License-Identifier: GPL-3.0-or-later
# Script mode: turns a list of published Open Series sheets (TSV: the sheet number, then
# its scale 1M, 250K or 50K; lines starting with # are comments) into C++ aggregate rows,
# one "{"G43T07", 3}," a line (the number and its level: 1, 2 or 3), for a file that
# includes them inside an array. Any malformed row stops the build with its line number;
# the engine checks the numbers themselves at compile time.
#   cmake -DINPUT=sheets.tsv -DOUTPUT=sheets.inc -P EmbedPublishedSheets.cmake
if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
    message(FATAL_ERROR "usage: cmake -DINPUT=sheets.tsv -DOUTPUT=sheets.inc -P EmbedPublishedSheets.cmake")
endif()

file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE ";" "," text "${text}")
string(REPLACE "\n" ";" lines "${text}")

get_filename_component(input_name "${INPUT}" NAME)
set(out "// Generated from ${input_name} by cmake/EmbedPublishedSheets.cmake at build time; do not edit.\n")
set(line_number 0)
set(row_count 0)
foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(line STREQUAL "" OR line MATCHES "^#")
        continue()
    endif()
    if(line MATCHES "^([A-Z][0-9][0-9])\t1M$")
        string(APPEND out "{\"${CMAKE_MATCH_1}\", 1},\n")
    elseif(line MATCHES "^([A-Z][0-9][0-9][A-Z])\t250K$")
        string(APPEND out "{\"${CMAKE_MATCH_1}\", 2},\n")
    elseif(line MATCHES "^([A-Z][0-9][0-9][A-Z][0-9][0-9])\t50K$")
        string(APPEND out "{\"${CMAKE_MATCH_1}\", 3},\n")
    else()
        message(FATAL_ERROR "${INPUT}:${line_number}: want a sheet number and 1M, 250K or 50K, got \"${line}\"")
    endif()
    math(EXPR row_count "${row_count} + 1")
endforeach()
if(row_count EQUAL 0)
    message(FATAL_ERROR "${INPUT}: no rows")
endif()

file(WRITE "${OUTPUT}" "${out}")
