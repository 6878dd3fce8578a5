// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QString>

#include <cstdint>

namespace plenmark {

// What an entry box takes, inclusive. Edit1..Edit6 hold latitude degrees, minutes and
// seconds, then longitude: points from 4° to 37°59'59" N and 68° to 97°59'59" E.
struct BoxRange {
    std::int32_t low;
    std::int32_t high;
};
inline constexpr BoxRange kBoxRanges[6] = {{4, 37}, {0, 59}, {0, 59}, {68, 97}, {0, 59}, {0, 59}};

// The order Tab walks the boxes in: down the degrees column, then the minutes, then the
// seconds.
inline constexpr int kBoxTabOrder[6] = {0, 3, 1, 4, 2, 5};

// What a box is called, e.g. "Latitude degrees".
QString BoxName(int boxIndex);

// The line that tells what a box takes, e.g. "Latitude degrees must be 4 to 37.", from
// kBoxRanges.
QString BoxRangeLine(int boxIndex);

// The key filter of the entry boxes: backspace and the digits 0..9 pass, every other
// 8-bit character becomes the null character, which the box drops.
char FilterDigitKey(char key);

// Reads text (trimmed of blanks and control characters at both ends) as a signed
// 32-bit decimal integer into target. ok is true only for a well-formed number within
// low..high (inclusive). A number out of range leaves target 0; text that is not a
// number leaves in target the value of the digits read before the reading stopped
// (0 when it stopped at once).
void ParseRangedInt(const QString &text, std::int32_t &target, std::int32_t low, bool &ok, std::int32_t high);

// A single-line entry box that lets only digits in by typing and reports when the
// keyboard focus leaves it for another control of the same window. Text pasted in is
// let through and judged by the leave check like typed text.
class DigitEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitEdit(QWidget *parent = nullptr);

signals:
    void exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace plenmark
