// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/angletext.h"

#include "engine/conversions.h"

namespace plenmark {

namespace {

// Turns an angle into UTF-8 text in one of seven styles. Both AngleText overloads meet in one
// switch: a total in seconds is first split by SecondsToDms, then the style picks a layout helper
// and its padding flags. The helpers share no state.
constexpr char kDegreeSign[] = "\xC2\xB0";      // U+00B0
constexpr char kPrime[] = "\xE2\x80\xB2";       // U+2032, minutes
constexpr char kDoublePrime[] = "\xE2\x80\xB3"; // U+2033, seconds

void AppendField(std::string &text, std::int32_t value, bool twoDigits)
{
    const std::string digits = std::to_string(value);
    // Pads 5 to "05"; 12 and 123 stay whole, so a wide degree value is not cut.
    if (twoDigits && digits.size() == 1)
        text += '0';
    text += digits;
}

// Degrees, minutes and seconds, each followed by its mark; seconds only when asked.
// Minutes and seconds have two digits when twoDigits asks, degrees when twoDigitDegrees.
std::string Marked(const DegMinSec &angle, const char *minuteMark, const char *secondMark, bool twoDigits,
                   bool withSeconds, bool twoDigitDegrees)
{
    std::string text;
    AppendField(text, angle.degrees, twoDigitDegrees);
    text += kDegreeSign;
    AppendField(text, angle.minutes, twoDigits);
    text += minuteMark;
    if (withSeconds) {
        AppendField(text, angle.seconds, twoDigits);
        text += secondMark;
    }
    return text;
}

// Degrees are never padded: 7, 5, 0 gives "7:5:0", or "7:05:00" with twoDigits.
std::string Colons(const DegMinSec &angle, bool twoDigits)
{
    std::string text;
    AppendField(text, angle.degrees, false);
    text += ':';
    AppendField(text, angle.minutes, twoDigits);
    text += ':';
    AppendField(text, angle.seconds, twoDigits);
    return text;
}

// Leaves out zero parts at the end only: 30, 0, 0 gives 30°, and 30, 15, 0 gives 30°15′, but 30,
// 0, 20 keeps its minutes as 30°0′20″.
std::string EdgeText(const DegMinSec &angle)
{
    if (angle.minutes == 0 && angle.seconds == 0)
        return std::to_string(angle.degrees) + kDegreeSign;
    return Marked(angle, kPrime, kDoublePrime, false, angle.seconds != 0, false);
}

} // namespace

std::string AngleText(const DegMinSec &angle, AngleStyle style)
{
    switch (style) {
    case AngleStyle::Colons:
        return Colons(angle, false);
    case AngleStyle::ColonColumns:
        return Colons(angle, true);
    case AngleStyle::Reading:
        return Marked(angle, kPrime, kDoublePrime, false, true, false);
    case AngleStyle::ReadingColumns:
        return Marked(angle, kPrime, kDoublePrime, true, true, false);
    case AngleStyle::Edge:
        return EdgeText(angle);
    case AngleStyle::DiagramMinutes:
        // Seconds are dropped, not rounded: 7, 5, 59 gives 07°05'.
        return Marked(angle, "'", "\"", true, false, true);
    case AngleStyle::DiagramSeconds:
        return Marked(angle, "'", "\"", true, true, true);
    }
    // Reached only if style holds a value outside the cases above; the result is then empty.
    return {};
}

std::string AngleText(std::int32_t seconds, AngleStyle style)
{
    return AngleText(SecondsToDms(seconds), style);
}

} // namespace plenmark
