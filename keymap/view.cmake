# SPDX-License-Identifier: GPL-3.0-or-later
# The key-map view: view transform, drawing, zoom animations, number display and the
# index-sheet search.
target_sources(plenmark_keymap PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/keymapview.h
    ${CMAKE_CURRENT_LIST_DIR}/keymapview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/indexsearch.cpp
)
