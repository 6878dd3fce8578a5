# SPDX-License-Identifier: GPL-3.0-or-later
# Key-map view: the transform's worked example and rounding, the drawing checked on its
# pixels, the zoom animations and the wheel, the number box, the index-sheet search on
# the embedded data, and saving the drawing.
plenmark_qtest(tst_keymapview SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_keymapview.cpp LIBS plenmark_keymap)
