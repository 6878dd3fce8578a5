# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules (the two programs, desktop entry, icons, AppStream metainfo, manual
# pages) and the Debian package that CPack builds from them. Included at the end of
# the top-level CMakeLists.txt, once every target exists.
include(GNUInstallDirs)

set(PLENMARK_APP_ID io.github.plenmark.plenmark)
set(PLENMARK_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

add_subdirectory(packaging)

foreach(program plenmark plenmark-sheet)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    else()
        message(WARNING "Target ${program} does not exist: it will be missing from the install and the package")
    endif()
endforeach()

install(FILES ${PLENMARK_PACKAGING_DIR}/${PLENMARK_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PLENMARK_PACKAGING_DIR}/${PLENMARK_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PLENMARK_PACKAGING_DIR}/icons/hicolor
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PLENMARK_PACKAGING_DIR}/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual pages: each made from its page under packaging/ (what only the manual page
# says) and the program's help (cli/), so that an option is described once. They go in
# compressed, as Debian ships them; -n keeps the name and time out of the gzip header so
# that the same page always gives the same bytes.
find_program(PLENMARK_GZIP gzip REQUIRED)
foreach(program plenmark plenmark-sheet)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1)
    set(compressed ${page}.gz)
    add_custom_command(OUTPUT ${page} ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
        COMMAND plenmark-manpage ${program} ${PLENMARK_PACKAGING_DIR}/${program}.1.in ${page}
        COMMAND ${PLENMARK_GZIP} -9 -n -k -f ${page}
        DEPENDS plenmark-manpage ${PLENMARK_PACKAGING_DIR}/${program}.1.in
        VERBATIM)
    list(APPEND PLENMARK_MAN_PAGES ${compressed})
endforeach()
add_custom_target(plenmark_man ALL DEPENDS ${PLENMARK_MAN_PAGES})
install(FILES ${PLENMARK_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package: `make package`, or `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plenmark)
set(CPACK_PACKAGE_VENDOR "The Plenmark developers")
set(CPACK_PACKAGE_CONTACT "The Plenmark developers <plenmark@users.noreply.github.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tutor for the sheet numbers of the Survey of India Open Series Maps")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/plenmark/plenmark)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
# The extended description below the summary line; CPack indents it and turns the
# empty line into the " ." that separates paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Plenmark teaches the sheet-numbering system of the Survey of India's Open
Series Maps. The student types the latitude and longitude of a point, and
Plenmark shows step by step, with animated drawings, how a map reader finds
the number of the sheet that covers the point at six scales: the 1:1,000,000
index sheet on a key map of India, then 1:250,000, 1:50,000, 1:25,000,
1:10,000 and 1:2,000 (for example G43, G43T, G43T07, G43T07/NE, G43T07I and
G43T07I09).

The package also holds plenmark-sheet, a command that prints the six sheet
numbers of points given on its command line or on standard input.")
# Dependencies are those of the linked libraries, found by dpkg-shlibdeps. The X11
# platform plugin, loaded at run time, comes with libqt6gui6 itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program draws its Hindi in its own bundled face, but a window's title bar is drawn
# by the window manager, which needs a Devanagari face of the system's own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-noto-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
