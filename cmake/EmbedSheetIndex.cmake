# SPDX-License-Identifier: GPL-3.0-or-later
# Script mode: turns the rows of a 1:1,000,000 index (TSV: number, south, west, north,
# east in whole degrees, then 1 or 0 for a sheet over India or not; lines starting with
# # are comments) into C++ aggregate rows, one
# "{number, south, west, north, east, overIndia, "number"}," a line, for a file that
# includes them inside an array. Any malformed row stops the build with its line number.
#   cmake -DINPUT=index.tsv -DOUTPUT=rows.inc -P EmbedSheetIndex.cmake
if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
    message(FATAL_ERROR "usage: cmake -DINPUT=index.tsv -DOUTPUT=rows.inc -P EmbedSheetIndex.cmake")
endif()

file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
# A semicolon would split a line in two below. Only comments hold one, and a comma
# serves them as well; a row with one is malformed either way.
string(REPLACE ";" "," text "${text}")
string(REPLACE "\n" ";" lines "${text}")

get_filename_component(input_name "${INPUT}" NAME)
set(out "// Generated from ${input_name} by cmake/EmbedSheetIndex.cmake at build time; do not edit.\n")
set(line_number 0)
set(row_count 0)
foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(line STREQUAL "" OR line MATCHES "^#")
        continue()
    endif()
    if(NOT line MATCHES "^([0-9]+)\t([0-9]+)\t([0-9]+)\t([0-9]+)\t([0-9]+)\t([01])$")
        message(FATAL_ERROR
            "${INPUT}:${line_number}: want five whole numbers and a 0 or 1 separated by tabs, got \"${line}\"")
    endif()
    # Leading zeros would make C++ read the number as octal.
    set(fields "")
    foreach(i RANGE 1 5)
        math(EXPR value "${CMAKE_MATCH_${i}}")
        list(APPEND fields "${value}")
    endforeach()
    if(CMAKE_MATCH_6 STREQUAL "1")
        list(APPEND fields "true")
    else()
        list(APPEND fields "false")
    endif()
    list(GET fields 0 number)
    list(APPEND fields "\"${number}\"")
    list(JOIN fields ", " joined)
    string(APPEND out "{${joined}},\n")
    math(EXPR row_count "${row_count} + 1")
endforeach()
if(row_count EQUAL 0)
    message(FATAL_ERROR "${INPUT}: no rows")
endif()

file(WRITE "${OUTPUT}" "${out}")
