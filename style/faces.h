// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace plenmark {

// The Windows faces that the window, the dialogs and the description document name.
// Each has one open face shipped in its place, so that text measures the same on every
// machine. The interface faces (Tahoma, MS Sans Serif) stand in as DejaVu Sans
// Condensed, which is close to Tahoma's width: with the wider DejaVu Sans the input
// headings overlap and the longest division values overrun their columns.
enum class Face { Tahoma, MsSansSerif, Arial, Calibri, TimesNewRoman };

// The shipped family that stands in for the face.
QString FaceFamily(Face face);

// The shipped family for a face named in a document, matched without regard to case
// ("times new roman" -> "Liberation Serif"; "Microsoft Sans Serif" counts as "MS Sans
// Serif"); any other name comes back as it stands.
QString StandInFamily(const QString &windowsName);

// The stand-in face at a size in pixels.
QFont PixelFont(Face face, int pixels, bool bold = false);

// Makes the fonts shipped with the program known to Qt. Safe to call more than once.
void RegisterBundledFonts();

} // namespace plenmark
