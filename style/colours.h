// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace plenmark {

// The named colours of the printed pages, the handout and the Practice summary, which
// are printed in the design's colours (red, green, blue). The window, its drawings and
// its dialogs take theirs from the look in force (style/look.h).
inline const QColor kRed(0xFF, 0x00, 0x00);
inline const QColor kBlue(0x00, 0x00, 0xFF);
inline const QColor kMaroon(0x80, 0x00, 0x00);
inline const QColor kPurple(0x80, 0x00, 0x80);
inline const QColor kGray(0x80, 0x80, 0x80);
inline const QColor kBlack(0x00, 0x00, 0x00);

} // namespace plenmark
