// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace plenmark {

// A reader for the part of the Rich Text Format that a word processor writes for a
// plain formatted document: groups, the font and colour tables, bold, italic,
// underline, strike-through, font size, colour and face, paragraphs with their
// alignment, indents, spacing and tab stops, code-page-1252 escapes (\'hh), Unicode
// characters with their fallback (\uN, \ucN), list numbers written as text ({\pntext}
// and {\listtext}) or as old-style numbering properties ({\*\pn ...}, whose "1)" labels
// the reader then makes itself), and hyperlink results. Pictures, objects, style
// sheets, document properties and every destination marked {\* ...} that it does not
// know are skipped.
//
// Lengths in the document are twips (1/1440 inch) and become pixels at 96 per inch;
// font sizes are half points and become points.
//
// Hostile input is cheap and harmless: group nesting deeper than 1000 levels is read
// but its contents are dropped, numeric parameters keep at most 10 digits and are
// clamped to sane ranges (font sizes 1..1638 pt, lengths within 22 inches, colour
// components 0..255), unbalanced braces and truncated escapes end or drop cleanly, and
// text after the group that closes the document is ignored.
//
// Replaces the contents of `document`. Returns false, leaving the document empty, when
// the bytes do not start with "{\rtf" (leading white space allowed); the error text then
// says why. A document cut short is read as far as it goes and counts as read.
// Example: "{\rtf1\ansi{\fonttbl{\f0 Times New Roman;}}\f0\b Map\b0 \'96 1\par}" gives
// one paragraph "Map – 1" with "Map" bold, in the bundled stand-in for Times New Roman.
// Font names go through StandInFamily (style/faces.h).
bool ReadRtf(QByteArrayView rtf, QTextDocument &document, QString *error = nullptr);

} // namespace plenmark
