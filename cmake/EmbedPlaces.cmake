# SPDX-License-Identifier: GPL-3.0-or-later
# Script mode: writes a C++ source that holds the bytes of the gazetteer
# (data/places/places.tsv) for engine/gazetteer.cpp, which reads them on first use:
#   cmake -DINPUT=places.tsv -DOUTPUT=placesdata.cpp -P EmbedPlaces.cmake
# The bytes are written as numbers, so that no character of a place name needs escaping.
if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
    message(FATAL_ERROR "usage: cmake -DINPUT=places.tsv -DOUTPUT=placesdata.cpp -P EmbedPlaces.cmake")
endif()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
    message(FATAL_ERROR "${INPUT}: empty")
endif()
math(EXPR size "${digits} / 2")
# 16 bytes a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
       bytes "${bytes}")

get_filename_component(input_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
"// Generated from ${input_name} by cmake/EmbedPlaces.cmake at build time; do not edit.
#include <cstddef>

namespace plenmark::detail {

extern const unsigned char kPlacesData[];
extern const std::size_t kPlacesDataSize;

const unsigned char kPlacesData[] = {
${bytes}
};
const std::size_t kPlacesDataSize = ${size};

} // namespace plenmark::detail
")
