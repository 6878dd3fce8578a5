// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/numbering.h"

#include <QLineEdit>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace plenmark {

// What an entry box takes, inclusive.
struct BoxRange {
    std::int32_t low;
    std::int32_t high;
};

// What Edit1..Edit6 (latitude degrees, minutes and seconds, then longitude) take for a
// series: every point of NumberedExtent(series), whose north and east edges belong to
// no sheet. Open: 4° to 39°59'59" N and 66° to 101°59'59" E; old: 4° to 39°59'59" N and
// 68° to 99°59'59" E.
std::array<BoxRange, 6> BoxRanges(Series series);

// What a box is called, e.g. "Latitude degrees".
QString BoxName(int boxIndex);

// The line that tells what a box takes in a series, e.g. "Latitude degrees must be 4 to
// 39.", from BoxRanges.
QString BoxRangeLine(Series series, int boxIndex);

// The key filter of the entry boxes: backspace and the digits 0..9 pass, every other
// 8-bit character becomes the null character, which the box drops.
char FilterDigitKey(char key);

// Reads text (trimmed of blanks and control characters at both ends) as a signed
// 32-bit decimal integer, an optional sign then digits, and gives it when it lies within
// low..high (inclusive); nothing for text that is not such a number or lies outside.
// Example: " 07" in 0..59 -> 7; "60", "12x" and "" -> nothing.
std::optional<std::int32_t> ParseRangedInt(const QString &text, std::int32_t low, std::int32_t high);

// A single-line entry box that lets only digits in by typing and reports when the
// keyboard focus leaves it for another control of the same window. Text pasted in is
// let through and judged by the leave check like typed text, unless `takePaste` takes it.
class DigitEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitEdit(QWidget *parent = nullptr);

    // Offered the clipboard's text on a paste (Ctrl+V or the context menu's Paste) into
    // a box that can be edited: true when it took the paste, so that the box is left as
    // it was.
    std::function<bool(const QString &text)> takePaste;

signals:
    void exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void PasteClipboard();
};

} // namespace plenmark
