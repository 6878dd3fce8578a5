// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace plenmark {

// The named colours of the program (red, green, blue), shared by the window and the
// drawings so that "green" means the same everywhere.
inline const QColor kCream(0xFF, 0xFB, 0xF0);
inline const QColor kRed(0xFF, 0x00, 0x00);
inline const QColor kBlue(0x00, 0x00, 0xFF);
inline const QColor kNavy(0x00, 0x00, 0x80);
inline const QColor kMaroon(0x80, 0x00, 0x00);
inline const QColor kOlive(0x80, 0x80, 0x00);
inline const QColor kPurple(0x80, 0x00, 0x80);
inline const QColor kFuchsia(0xFF, 0x00, 0xFF);
inline const QColor kGreen(0x00, 0x80, 0x00);
inline const QColor kGray(0x80, 0x80, 0x80);
inline const QColor kBlack(0x00, 0x00, 0x00);
inline const QColor kWhite(0xFF, 0xFF, 0xFF);
inline const QColor kYellow(0xFF, 0xFF, 0x00);
inline const QColor kTeal(0x00, 0x80, 0x80);
// The tint that marks the sheet or block found, and fills the number display's box.
inline const QColor kPaleGreen(215, 255, 235);

} // namespace plenmark
