// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pointparser.h"

#include "engine/conversions.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace plenmark {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

bool HasBlank(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), IsBlank);
}

// The value of a run of digits, or cap + 1 for anything above cap, so that no count of
// digits overflows.
std::int64_t DigitsValue(std::string_view digits, std::int64_t cap)
{
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > cap)
            return cap + 1;
    }
    return value;
}

// Rounds `unitSec` seconds times the decimal fraction 0.<digits> to the nearest whole
// second, a half up, exactly for any count of digits: the fraction times 2 * unitSec is
// worked out digit by digit from the right, as on paper. Sets `inexact` when the
// product is not a whole number of seconds. Example: "00125", 3600 -> 5 (4.5 s), inexact.
std::int64_t RoundFraction(std::string_view digits, std::int64_t unitSec, bool &inexact)
{
    const std::int64_t factor = 2 * unitSec;
    std::int64_t carry = 0;
    bool fractionLeft = false;
    for (auto c = digits.rbegin(); c != digits.rend(); ++c) {
        const std::int64_t product = (*c - '0') * factor + carry;
        fractionLeft = fractionLeft || product % 10 != 0;
        carry = product / 10;
    }
    // carry is floor(2 * unit * fraction); the rounded value is floor(unit * fraction + 1/2).
    inexact = fractionLeft || carry % 2 != 0;
    return (carry + 1) / 2;
}

// The length of the UTF-8 sequence that starts `text` (1 to 4), or 0 when it is not
// UTF-8: a stray or missing continuation byte, an overlong form, a surrogate, past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80; // the range of the byte after the lead
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

// The code point of a UTF-8 sequence of `length` bytes, already checked.
char32_t DecodeUtf8(std::string_view text, std::size_t length)
{
    static constexpr unsigned char kLeadBits[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<unsigned char>(text[0]) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return code;
}

// Characters that show nothing or move the text around them: the format characters
// (Unicode category Cf, as of Unicode 15: the soft hyphen, zero-width spaces and joiners,
// the byte-order mark, the bidirectional marks, embeddings, overrides and isolates, tags)
// and the line and paragraph separators U+2028 and U+2029. Ranges sorted, both ends in.
constexpr std::pair<char32_t, char32_t> kInvisibleRanges[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool IsInvisible(char32_t code)
{
    const auto *after =
        std::upper_bound(std::begin(kInvisibleRanges), std::end(kInvisibleRanges), code,
                         [](char32_t c, const std::pair<char32_t, char32_t> &r) { return c < r.first; });
    return after != std::begin(kInvisibleRanges) && code <= std::prev(after)->second;
}

// Writes the start of `text`, at most `maxBytes` of it and only whole characters,
// escaped as QuoteForError says, after `quoted`. Gives the count of bytes written.
std::size_t AppendEscaped(std::string &quoted, std::string_view text, std::size_t maxBytes)
{
    constexpr const char *kHex = "0123456789abcdef";
    constexpr const char *kHexUpper = "0123456789ABCDEF";
    std::size_t used = 0;
    while (used < text.size()) {
        const std::size_t length = Utf8SequenceLength(text.substr(used));
        const auto lead = static_cast<unsigned char>(text[used]);
        // C0 controls and DEL, C1 controls (U+0080..U+009F, C2 80..C2 9F in UTF-8) and
        // bytes that are not UTF-8 are written as \xhh, each byte on its own; invisible
        // characters as \u{hex}, so that a value with one does not pass for a good one.
        const bool control = lead < 0x20 || lead == 0x7F
                             || (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[used + 1]) < 0xA0);
        const std::size_t taken = length == 0 ? 1 : length;
        if (used + taken > maxBytes)
            break;
        if (length == 0 || control) {
            for (std::size_t i = used; i < used + taken; ++i) {
                const auto byte = static_cast<unsigned char>(text[i]);
                quoted += "\\x";
                quoted += kHex[byte >> 4];
                quoted += kHex[byte & 0x0F];
            }
        } else if (const char32_t code = DecodeUtf8(text.substr(used), length); length > 1 && IsInvisible(code)) {
            std::string digits;
            for (char32_t rest = code; rest != 0; rest >>= 4)
                digits.insert(digits.begin(), kHexUpper[rest & 0x0F]);
            quoted += "\\u{" + digits + '}';
        } else {
            if (lead == '"' || lead == '\\')
                quoted += '\\';
            quoted.append(text.substr(used, taken));
        }
        used += taken;
    }
    return used;
}

// The quick reading of the common forms of a coordinate: at most three digits of
// degrees, then either ":M:S" with one or two digits each or "." and a fraction of at
// most 15 digits, or nothing. Reads from `at` up to the first byte that cannot continue the coordinate and
// returns the angle in seconds of arc, or -1 for anything else, in or out of range, which
// ParseCoordinate then reads and words an error for.
std::int32_t QuickCoordinate(const char *&at, const char *end, std::int32_t limitDeg)
{
    const char *p = at;
    std::int32_t degrees = 0;
    const char *digitsEnd = std::min(end, p + 3);
    while (p < digitsEnd && IsDigit(*p))
        degrees = degrees * 10 + (*p++ - '0');
    if (p == at || (p < end && IsDigit(*p)) || degrees >= limitDeg)
        return -1;
    std::int32_t seconds = degrees * kSecondsPerDegree;
    if (p < end && *p == ':') {
        std::int32_t fields[2] = {0, 0};
        for (std::int32_t &field : fields) {
            if (p == end || *p++ != ':' || p == end || !IsDigit(*p))
                return -1;
            field = *p++ - '0';
            if (p < end && IsDigit(*p))
                field = field * 10 + (*p++ - '0');
            if (field > 59 || (p < end && IsDigit(*p)))
                return -1;
        }
        seconds += fields[0] * kSecondsPerMinute + fields[1];
    } else if (p < end && *p == '.') {
        ++p;
        // At most 15 digits of fraction, in units of 1e-15 degree: exact in 64 bits.
        static constexpr std::int64_t kPowers[16] = {1,
                                                     10,
                                                     100,
                                                     1'000,
                                                     10'000,
                                                     100'000,
                                                     1'000'000,
                                                     10'000'000,
                                                     100'000'000,
                                                     1'000'000'000,
                                                     10'000'000'000,
                                                     100'000'000'000,
                                                     1'000'000'000'000,
                                                     10'000'000'000'000,
                                                     100'000'000'000'000,
                                                     1'000'000'000'000'000};
        const char *fractionStart = p;
        const char *fractionEnd = std::min(end, p + 15);
        std::int64_t units = 0;
        while (p < fractionEnd && IsDigit(*p))
            units = units * 10 + (*p++ - '0');
        const auto used = p - fractionStart;
        // A longer fraction may lie a hair either side of a half second: the full reader
        // rounds it exactly.
        if (used == 0 || (p < end && IsDigit(*p)))
            return -1;
        units *= kPowers[15 - used];
        seconds += static_cast<std::int32_t>((units * kSecondsPerDegree + kPowers[15] / 2) / kPowers[15]);
        if (seconds >= limitDeg * kSecondsPerDegree)
            return -1;
    }
    at = p;
    return seconds;
}

const char *SkipBlanks(const char *p, const char *end)
{
    while (p < end && IsBlank(*p))
        ++p;
    return p;
}

} // namespace

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string QuoteForError(std::string_view text)
{
    return QuoteForErrorMessage(text, text.size()).English();
}

std::string QuoteForError(std::string_view text, std::uint64_t fullSize)
{
    return QuoteForErrorMessage(text, fullSize).English();
}

Message QuoteForErrorMessage(std::string_view text)
{
    return QuoteForErrorMessage(text, text.size());
}

std::string QuoteWhole(std::string_view text)
{
    std::string quoted = "\"";
    AppendEscaped(quoted, text, text.size());
    return quoted + '"';
}

Message QuoteForErrorMessage(std::string_view text, std::uint64_t fullSize)
{
    constexpr std::size_t kShownBytes = 60;
    std::string quoted = "\"";
    const std::size_t used = AppendEscaped(quoted, text, kShownBytes);
    if (used == fullSize)
        return Message::Literal(quoted + '"');
    //: a text cut short in a message: %1 its start in quotes, %2 its whole length
    return Message(PLENMARK_TRTEXT("plenmark::PointParser", "%1 (%2 bytes)"))
        .Arg(quoted + "...\"")
        .Arg(std::to_string(fullSize));
}

bool ParseCoordinate(std::string_view text, Axis axis, DegMinSec &angle, std::string &error)
{
    Message message;
    const bool parsed = ParseCoordinate(text, axis, angle, message);
    if (!parsed)
        error = message.English();
    return parsed;
}

bool ParseCoordinate(std::string_view text, Axis axis, DegMinSec &angle, Message &error)
{
    const bool isLatitude = axis == Axis::Latitude;
    const std::int64_t limitDeg = isLatitude ? 90 : 180;
    auto fail = [&](Message reason) {
        //: %1 is the coordinate as typed, in quotes; %2 says what is wrong with it
        error = Message(isLatitude ? PLENMARK_TRTEXT("plenmark::PointParser", "latitude %1: %2")
                                   : PLENMARK_TRTEXT("plenmark::PointParser", "longitude %1: %2"))
                    .Arg(QuoteForErrorMessage(text))
                    .Arg(std::move(reason));
        return false;
    };
    const Message belowLimit =
        Message(PLENMARK_TRTEXT("plenmark::PointParser", "must be below %1 degrees")).Arg(isLatitude ? "90" : "180");

    if (text.empty())
        return fail(PLENMARK_TRTEXT("plenmark::PointParser", "empty"));
    if (text.front() == '-')
        return fail(PLENMARK_TRTEXT("plenmark::PointParser", "only north latitudes and east longitudes are accepted"));

    if (text.find(':') != std::string_view::npos) {
        std::string_view fields[3];
        std::string_view rest = text;
        for (int i = 0; i < 3; ++i) {
            const std::size_t colon = rest.find(':');
            if ((colon == std::string_view::npos) != (i == 2))
                return fail(PLENMARK_TRTEXT("plenmark::PointParser", "expected D:M:S"));
            fields[i] = rest.substr(0, colon);
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
        if (!AllDigits(fields[0]) || !AllDigits(fields[1]) || !AllDigits(fields[2]))
            return fail(PLENMARK_TRTEXT("plenmark::PointParser", "D:M:S takes whole numbers"));
        const std::int64_t degrees = DigitsValue(fields[0], limitDeg);
        const std::int64_t minutes = DigitsValue(fields[1], 59);
        const std::int64_t seconds = DigitsValue(fields[2], 59);
        if (degrees >= limitDeg)
            return fail(belowLimit);
        if (minutes > 59)
            return fail(PLENMARK_TRTEXT("plenmark::PointParser", "minutes must be 0 to 59"));
        if (seconds > 59)
            return fail(PLENMARK_TRTEXT("plenmark::PointParser", "seconds must be 0 to 59"));
        angle = DegMinSec{static_cast<std::int32_t>(degrees), static_cast<std::int32_t>(minutes),
                          static_cast<std::int32_t>(seconds)};
        return true;
    }

    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    if (!AllDigits(whole) || (dot != std::string_view::npos && !AllDigits(fraction)))
        return fail(PLENMARK_TRTEXT("plenmark::PointParser", "not D:M:S or decimal degrees"));
    const std::int64_t degrees = DigitsValue(whole, limitDeg);
    if (degrees >= limitDeg)
        return fail(belowLimit);

    bool inexact = false;
    const std::int64_t fractionSeconds = RoundFraction(fraction, kSecondsPerDegree, inexact);
    const std::int64_t totalSeconds = degrees * kSecondsPerDegree + fractionSeconds;
    if (totalSeconds >= limitDeg * kSecondsPerDegree)
        return fail(Message(PLENMARK_TRTEXT("plenmark::PointParser", "rounds to %1 degrees; %2"))
                        .Arg(std::to_string(limitDeg))
                        .Arg(belowLimit));
    angle = SecondsToDms(static_cast<std::int32_t>(totalSeconds));
    return true;
}

LineResult ParsePointLine(std::string_view line, DegMinSec &latitude, DegMinSec &longitude, std::string &error)
{
    Message message;
    const LineResult result = ParsePointLine(line, latitude, longitude, message);
    if (result == LineResult::Error)
        error = message.English();
    return result;
}

LineResult ParsePointLine(std::string_view line, DegMinSec &latitude, DegMinSec &longitude, Message &error)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const std::string_view text = TrimBlanks(line);
    if (text.empty())
        return LineResult::Blank;

    std::string_view latText;
    std::string_view longText;
    const std::size_t comma = text.find(',');
    if (comma != std::string_view::npos) {
        latText = TrimBlanks(text.substr(0, comma));
        longText = TrimBlanks(text.substr(comma + 1));
    } else {
        const auto blank = std::find_if(text.begin(), text.end(), IsBlank);
        latText = text.substr(0, static_cast<std::size_t>(blank - text.begin()));
        longText = TrimBlanks(text.substr(latText.size()));
    }
    if (latText.empty() || longText.empty() || HasBlank(latText) || HasBlank(longText)
        || longText.find(',') != std::string_view::npos) {
        //: LAT and LON are the names of the two values as the help writes them
        error = Message(PLENMARK_TRTEXT("plenmark::PointParser", "expected LAT and LON: %1"))
                    .Arg(QuoteForErrorMessage(text));
        return LineResult::Error;
    }

    DegMinSec lat;
    DegMinSec lon;
    if (!ParseCoordinate(latText, Axis::Latitude, lat, error)
        || !ParseCoordinate(longText, Axis::Longitude, lon, error))
        return LineResult::Error;
    latitude = lat;
    longitude = lon;
    return LineResult::Point;
}

LineResult ParsePointLineSeconds(std::string_view line, std::int32_t &latSec, std::int32_t &lonSec, std::string &error)
{
    Message message;
    const LineResult result = ParsePointLineSeconds(line, latSec, lonSec, message);
    if (result == LineResult::Error)
        error = message.English();
    return result;
}

LineResult ParsePointLineSeconds(std::string_view line, std::int32_t &latSec, std::int32_t &lonSec, Message &error)
{
    const char *p = line.data();
    const char *end = p + line.size();
    if (p < end && end[-1] == '\r')
        --end;
    p = SkipBlanks(p, end);
    const char *latEnd = p;
    const std::int32_t lat = QuickCoordinate(latEnd, end, 90);
    if (lat >= 0 && latEnd < end && (IsBlank(*latEnd) || *latEnd == ',')) {
        p = SkipBlanks(latEnd, end);
        if (p < end && *p == ',')
            p = SkipBlanks(p + 1, end);
        const char *lonStart = p;
        const std::int32_t lon = QuickCoordinate(p, end, 180);
        if (lon >= 0 && p > lonStart && SkipBlanks(p, end) == end) {
            latSec = lat;
            lonSec = lon;
            return LineResult::Point;
        }
    }
    DegMinSec latitude;
    DegMinSec longitude;
    const LineResult result = ParsePointLine(line, latitude, longitude, error);
    if (result == LineResult::Point) {
        latSec = DmsToSeconds(latitude);
        lonSec = DmsToSeconds(longitude);
    }
    return result;
}

} // namespace plenmark
