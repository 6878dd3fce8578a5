// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a program's manual page from its page under packaging/ and its help:
//   plenmark-manpage (plenmark | plenmark-sheet) PAGE.1.in OUTPUT.1
#include "cli/help.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

// Picks the help by the program's name, reads the page template whole, and writes what ManPage
// makes of it. It returns 2 for wrong usage and 1 when a file cannot be read or written.
int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fputs("usage: plenmark-manpage (plenmark | plenmark-sheet) PAGE.1.in OUTPUT.1\n", stderr);
        return 2;
    }
    const std::string_view program = argv[1];
    const plenmark::ProgramHelp *help = program == "plenmark"         ? &plenmark::kPlenmarkHelp
                                        : program == "plenmark-sheet" ? &plenmark::kPlenmarkSheetHelp
                                                                      : nullptr;
    if (!help) {
        std::fprintf(stderr, "plenmark-manpage: no help for %s\n", argv[1]);
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open leaves the stream failed without reaching its end, so it is neither
    // good nor at eof.
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "plenmark-manpage: cannot read %s\n", argv[2]);
        return 1;
    }
    // Opened only after the page was read, since opening empties an existing output.
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << plenmark::ManPage(*help, page);
    // Closing writes out what is still buffered, so a full disk may show only after it; the test
    // must come later.
    out.close();
    if (!out) {
        std::fprintf(stderr, "plenmark-manpage: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
