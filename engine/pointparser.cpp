// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pointparser.h"

#include "engine/conversions.h"

#include <algorithm>
#include <cstdint>
#include <optional>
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
    for (std::size_t i = digits.size(); i-- > 0;) {
        const std::int64_t product = (digits[i] - '0') * factor + carry;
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

// The quick reading of a whole line in the common forms: a latitude and a longitude that
// QuickCoordinate reads, with blanks, a comma or both between them, blanks around and one
// carriage return at the end. False for anything else, which the full readers take.
bool QuickPointLine(std::string_view line, std::int32_t &latSec, std::int32_t &lonSec)
{
    const char *p = line.data();
    const char *end = p + line.size();
    if (p < end && end[-1] == '\r')
        --end;
    p = SkipBlanks(p, end);
    const char *latEnd = p;
    const std::int32_t lat = QuickCoordinate(latEnd, end, 90);
    if (lat < 0 || latEnd == end || !(IsBlank(*latEnd) || *latEnd == ','))
        return false;
    p = SkipBlanks(latEnd, end);
    if (p < end && *p == ',')
        p = SkipBlanks(p + 1, end);
    const char *lonStart = p;
    const std::int32_t lon = QuickCoordinate(p, end, 180);
    if (lon < 0 || p == lonStart || SkipBlanks(p, end) != end)
        return false;
    latSec = lat;
    lonSec = lon;
    return true;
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

namespace {

// A number as printed: its whole digits and, after a dot, its fraction's digits.
struct Number {
    std::string_view whole;
    std::string_view fraction;
};

enum class Mark : std::int8_t { None = -1, Degrees = 0, Minutes = 1, Seconds = 2 };

// One part of a printed coordinate: a number with its mark, or a colon group (D:M:S, D:M)
// of two or three numbers. `begin` and `end` are its bytes in the text, sign and mark in.
struct PrintedPart {
    Number fields[3];
    int fieldCount = 1;
    bool colons = false;
    Mark mark = Mark::None;
    char sign = 0; // '-', '+' or none
    std::size_t begin = 0;
    std::size_t end = 0;
};

// A latitude or a longitude as printed: some parts and perhaps a hemisphere letter.
struct PrintedCoordinate {
    const PrintedPart *parts = nullptr;
    int partCount = 0;
    char letter = 0; // 'N', 'S', 'E', 'W' or none
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Enough parts for two coordinates of three parts each.
constexpr int kMaxPrintedParts = 6;

// The length of the blank that starts `text` (ASCII blanks, the no-break space U+00A0, the
// spaces U+2000..U+200A and the narrow no-break space U+202F), or 0.
std::size_t BlankLength(std::string_view text)
{
    if (text.empty())
        return 0;
    if (IsBlank(text[0]))
        return 1;
    if (text.substr(0, 2) == "\xC2\xA0")
        return 2;
    if (text.size() >= 3 && text.substr(0, 2) == "\xE2\x80") {
        const auto third = static_cast<unsigned char>(text[2]);
        if ((third >= 0x80 && third <= 0x8A) || third == 0xAF)
            return 3;
    }
    return 0;
}

std::size_t SkipPrintedBlanks(std::string_view text, std::size_t at)
{
    while (const std::size_t length = BlankLength(text.substr(at)))
        at += length;
    return at;
}

// The minute marks: ' ′ ’ ‘ ´. Gives the length of the one that starts `text`, or 0.
std::size_t MinuteMarkLength(std::string_view text)
{
    if (!text.empty() && text[0] == '\'')
        return 1;
    for (const std::string_view mark : {"\xE2\x80\xB2", "\xE2\x80\x99", "\xE2\x80\x98", "\xC2\xB4"}) {
        if (text.substr(0, mark.size()) == mark)
            return mark.size();
    }
    return 0;
}

// The mark that starts `text` and its length: ° º ˚ for degrees, a minute mark, and for
// seconds ″ " ” “ or two minute marks.
Mark MarkAt(std::string_view text, std::size_t &length)
{
    length = 0;
    for (const std::string_view mark : {"\xC2\xB0", "\xC2\xBA", "\xCB\x9A"}) {
        if (text.substr(0, mark.size()) == mark) {
            length = mark.size();
            return Mark::Degrees;
        }
    }
    if (!text.empty() && text[0] == '"') {
        length = 1;
        return Mark::Seconds;
    }
    for (const std::string_view mark : {"\xE2\x80\xB3", "\xE2\x80\x9D", "\xE2\x80\x9C"}) {
        if (text.substr(0, mark.size()) == mark) {
            length = mark.size();
            return Mark::Seconds;
        }
    }
    if (const std::size_t first = MinuteMarkLength(text)) {
        if (const std::size_t second = MinuteMarkLength(text.substr(first))) {
            length = first + second;
            return Mark::Seconds;
        }
        length = first;
        return Mark::Minutes;
    }
    return Mark::None;
}

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char HemisphereLetter(char c)
{
    switch (c) {
    case 'N':
    case 'n':
        return 'N';
    case 'S':
    case 's':
        return 'S';
    case 'E':
    case 'e':
        return 'E';
    case 'W':
    case 'w':
        return 'W';
    default:
        return 0;
    }
}

// Reads digits, then a dot and digits, from `at`; false when no digit starts it or a
// dot has no digit after it.
bool ReadNumber(std::string_view text, std::size_t &at, Number &number)
{
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    if (at == start)
        return false;
    number.whole = text.substr(start, at - start);
    number.fraction = {};
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = ++at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        if (at == fractionStart)
            return false;
        number.fraction = text.substr(fractionStart, at - fractionStart);
    }
    return true;
}

// What is wrong with the shape of a coordinate's parts, or nothing.
std::optional<Message> ShapeFault(const PrintedPart *parts, int count)
{
    if (count == 1 && parts[0].colons) {
        for (int i = 0; i + 1 < parts[0].fieldCount; ++i) {
            if (!parts[0].fields[i].fraction.empty())
                return Message(PLENMARK_TRTEXT("plenmark::PointParser", "only the last part may have decimals"));
        }
        return std::nullopt;
    }
    int previous = -1;
    for (int i = 0; i < count; ++i) {
        const PrintedPart &part = parts[i];
        if (part.colons)
            return Message(PLENMARK_TRTEXT("plenmark::PointParser", "D:M:S takes no other parts or marks"));
        if (part.sign != 0 && i > 0)
            return Message(PLENMARK_TRTEXT("plenmark::PointParser", "a sign stands only before the degrees"));
        const int level = part.mark == Mark::None ? previous + 1 : static_cast<int>(part.mark);
        if (level <= previous || level > 2 || (i == 0 && level != 0))
            return Message(PLENMARK_TRTEXT("plenmark::PointParser", "expected degrees, then minutes, then seconds"));
        if (i + 1 < count && !part.fields[0].fraction.empty())
            return Message(PLENMARK_TRTEXT("plenmark::PointParser", "only the last part may have decimals"));
        previous = level;
    }
    return std::nullopt;
}

// The coordinate's parts as (number, level) pairs, degrees 0 to seconds 2.
int PartLevels(const PrintedCoordinate &coordinate, Number numbers[3], int levels[3])
{
    if (coordinate.parts[0].colons) {
        for (int i = 0; i < coordinate.parts[0].fieldCount; ++i) {
            numbers[i] = coordinate.parts[0].fields[i];
            levels[i] = i;
        }
        return coordinate.parts[0].fieldCount;
    }
    int previous = -1;
    for (int i = 0; i < coordinate.partCount; ++i) {
        const PrintedPart &part = coordinate.parts[i];
        numbers[i] = part.fields[0];
        levels[i] = part.mark == Mark::None ? previous + 1 : static_cast<int>(part.mark);
        previous = levels[i];
    }
    return coordinate.partCount;
}

// The value of a coordinate whose shape is good, in seconds; false with `reason` set for
// a value out of range.
bool CoordinateValue(const PrintedCoordinate &coordinate, bool isLatitude, std::int32_t &seconds, bool &rounded,
                     std::optional<Message> &reason)
{
    const std::int64_t limitDeg = isLatitude ? 90 : 180;
    const Message belowLimit =
        Message(PLENMARK_TRTEXT("plenmark::PointParser", "must be below %1 degrees")).Arg(isLatitude ? "90" : "180");
    Number numbers[3];
    int levels[3] = {0, 0, 0};
    const int count = PartLevels(coordinate, numbers, levels);
    static constexpr std::int64_t kUnits[3] = {kSecondsPerDegree, kSecondsPerMinute, 1};
    std::int64_t total = 0;
    rounded = false;
    for (int i = 0; i < count; ++i) {
        const std::int64_t value = DigitsValue(numbers[i].whole, levels[i] == 0 ? limitDeg : 59);
        if (levels[i] == 0 && value >= limitDeg) {
            reason = belowLimit;
            return false;
        }
        if (levels[i] == 1 && value > 59) {
            reason = Message(PLENMARK_TRTEXT("plenmark::PointParser", "minutes must be 0 to 59"));
            return false;
        }
        if (levels[i] == 2 && value > 59) {
            reason = Message(PLENMARK_TRTEXT("plenmark::PointParser", "seconds must be 0 to 59"));
            return false;
        }
        total += value * kUnits[levels[i]];
        bool inexact = false;
        total += RoundFraction(numbers[i].fraction, kUnits[levels[i]], inexact);
        rounded = rounded || inexact;
    }
    if (total >= limitDeg * kSecondsPerDegree) {
        reason = Message(PLENMARK_TRTEXT("plenmark::PointParser", "rounds to %1 degrees; %2"))
                     .Arg(std::to_string(limitDeg))
                     .Arg(belowLimit);
        return false;
    }
    seconds = static_cast<std::int32_t>(total);
    return true;
}

// Reads a printed point; see ReadPrintedPoint. Gives the error, or nothing on success.
class PrintedPointReader {
public:
    explicit PrintedPointReader(std::string_view text) : m_text(text) {}

    std::optional<Message> Read(std::int32_t &latSec, std::int32_t &lonSec, PointReading &reading);

private:
    std::optional<Message> ReadParts();
    std::optional<Message> SplitOne(PrintedCoordinate whole);
    std::optional<Message> Unexpected(std::size_t at) const;
    Message Quoted(std::size_t begin, std::size_t end) const
    {
        return QuoteForErrorMessage(m_text.substr(begin, end - begin));
    }
    Message Named(bool isLatitude, const PrintedCoordinate &coordinate, Message reason) const
    {
        //: %1 is the coordinate as typed, in quotes; %2 says what is wrong with it
        return Message(isLatitude ? PLENMARK_TRTEXT("plenmark::PointParser", "latitude %1: %2")
                                  : PLENMARK_TRTEXT("plenmark::PointParser", "longitude %1: %2"))
            .Arg(Quoted(coordinate.begin, coordinate.end))
            .Arg(std::move(reason));
    }
    std::optional<Message> TooMany(std::size_t from) const
    {
        //: %1 is the rest of the text, in quotes, after a latitude and a longitude
        return Message(PLENMARK_TRTEXT("plenmark::PointParser", "more than a latitude and a longitude: %1"))
            .Arg(Quoted(from, m_text.size()));
    }

    std::string_view m_text;
    PrintedPart m_parts[kMaxPrintedParts];
    int m_partCount = 0;
    PrintedCoordinate m_coordinates[2];
    int m_coordinateCount = 0;
};

std::optional<Message> PrintedPointReader::Unexpected(std::size_t at) const
{
    const std::size_t length = std::max<std::size_t>(1, Utf8SequenceLength(m_text.substr(at)));
    //: %1 is a character of the text, in quotes; %2 the whole text, in quotes
    return Message(PLENMARK_TRTEXT("plenmark::PointParser", "unexpected %1 in %2"))
        .Arg(QuoteForErrorMessage(m_text.substr(at, length)))
        .Arg(QuoteForErrorMessage(m_text));
}

// Reads the text into parts, gathered into coordinates by the commas and the hemisphere
// letters: a letter ends its coordinate when the letters follow the numbers (24 25 0 N
// 73 25 0 E) and starts one when they lead (N24.4 E73.4). Parts not told apart so (24.4
// 73.4) stay in one coordinate for SplitOne.
std::optional<Message> PrintedPointReader::ReadParts()
{
    std::size_t at = SkipPrintedBlanks(m_text, 0);
    const bool lettersLead = at < m_text.size() && HemisphereLetter(m_text[at]) != 0
                             && !(at + 1 < m_text.size() && IsAsciiLetter(m_text[at + 1]));
    PrintedCoordinate current;
    bool closedByLetter = false; // the last coordinate ended with its letter, so a comma may follow
    std::size_t lastEnd = 0;     // where the last part or letter ended
    auto close = [&]() -> std::optional<Message> {
        if (m_coordinateCount == 2)
            return TooMany(current.begin);
        m_coordinates[m_coordinateCount++] = current;
        current = PrintedCoordinate{};
        return std::nullopt;
    };
    auto open = [&](std::size_t begin) {
        if (current.partCount == 0 && current.letter == 0)
            current.begin = begin;
    };
    while (at < m_text.size()) {
        const char c = m_text[at];
        const std::size_t start = at;
        if (c == ',') {
            if (current.partCount > 0) {
                if (auto fault = close())
                    return fault;
            } else if (!closedByLetter || current.letter != 0) {
                return Unexpected(at);
            }
            closedByLetter = false;
            lastEnd = 0;
            at = SkipPrintedBlanks(m_text, at + 1);
            continue;
        }
        if (const char letter = HemisphereLetter(c);
            letter != 0 && (at == 0 || !IsAsciiLetter(m_text[at - 1]))
            && (at + 1 == m_text.size() || !IsAsciiLetter(m_text[at + 1]))
            // An E between digits is an exponent (2.4e1) unless the letters lead (N24E73).
            && !(letter == 'E' && !lettersLead && at > 0 && IsDigit(m_text[at - 1]) && at + 1 < m_text.size()
                 && IsDigit(m_text[at + 1]))) {
            closedByLetter = false;
            // A letter with a blank on one side only goes with the number on its other side
            // (12:58 W77:35); one between blanks or between numbers goes as the first letter did.
            const bool gapBefore = at == 0 || at > lastEnd;
            const bool gapAfter =
                at + 1 == m_text.size() || m_text[at + 1] == ',' || BlankLength(m_text.substr(at + 1)) != 0;
            const bool leads = gapBefore != gapAfter ? gapBefore : lettersLead;
            lastEnd = at + 1;
            if (leads) {
                if (current.partCount > 0) {
                    if (auto fault = close())
                        return fault;
                }
                if (current.letter != 0)
                    return Unexpected(at);
                open(at);
                current.letter = letter;
                current.end = at + 1;
            } else {
                if (current.partCount == 0 || current.letter != 0)
                    return Unexpected(at);
                current.letter = letter;
                current.end = at + 1;
                if (auto fault = close())
                    return fault;
                closedByLetter = true;
            }
            at = SkipPrintedBlanks(m_text, at + 1);
            continue;
        }
        // A part: a sign, a number or a colon group, and a mark.
        PrintedPart part;
        part.begin = start;
        if (c == '-' || c == '+') {
            part.sign = c;
            ++at;
        } else if (m_text.substr(at, 3) == "\xE2\x88\x92") { // U+2212 MINUS SIGN
            part.sign = '-';
            at += 3;
        }
        // Where a number fails, the byte that stopped it is named: the one after a dot, or
        // the dot at the end.
        auto stopped = [&] {
            return Unexpected(at == m_text.size() || (at > 0 && m_text[at - 1] == '.') ? at - 1 : at);
        };
        if (!ReadNumber(m_text, at, part.fields[0]))
            return stopped();
        while (at < m_text.size() && m_text[at] == ':' && part.fieldCount < 3) {
            part.colons = true;
            ++at;
            if (!ReadNumber(m_text, at, part.fields[part.fieldCount++]))
                return stopped();
        }
        std::size_t markLength = 0;
        const std::size_t afterNumber = at;
        const std::size_t markAt = SkipPrintedBlanks(m_text, at);
        if (!part.colons)
            part.mark = MarkAt(m_text.substr(markAt), markLength);
        at = part.mark == Mark::None ? afterNumber : markAt + markLength;
        part.end = at;
        // A part ends at a blank, a comma or a letter; after a mark the next number may follow at once.
        if (at < m_text.size() && BlankLength(m_text.substr(at)) == 0 && m_text[at] != ','
            && HemisphereLetter(m_text[at]) == 0 && !(part.mark != Mark::None && IsDigit(m_text[at])))
            return Unexpected(at);
        if (m_partCount == kMaxPrintedParts)
            return TooMany(start);
        m_parts[m_partCount] = part;
        open(start);
        if (current.partCount == 0)
            current.parts = &m_parts[m_partCount];
        ++current.partCount;
        ++m_partCount;
        current.end = part.end;
        lastEnd = part.end;
        closedByLetter = false;
        at = SkipPrintedBlanks(m_text, at);
    }
    if (current.partCount > 0) {
        if (auto fault = close())
            return fault;
    } else if (current.letter != 0) {
        //: %1 is a hemisphere letter as typed, in quotes
        return Message(PLENMARK_TRTEXT("plenmark::PointParser", "no coordinate after %1"))
            .Arg(Quoted(current.begin, current.end));
    }
    return std::nullopt;
}

// Splits one coordinate's parts into a latitude and a longitude where its parts' shapes
// allow one split only, or where two halves of the same shape do (24 25 0 73 25 0).
// `whole` is a copy: the halves are written over the coordinate it came from.
std::optional<Message> PrintedPointReader::SplitOne(PrintedCoordinate whole)
{
    const int count = whole.partCount;
    const PrintedPart *parts = whole.parts;
    int found = 0;
    int chosen = 0;
    bool sameShape = false;
    for (int k = 1; k < count; ++k) {
        if (ShapeFault(parts, k) || ShapeFault(parts + k, count - k))
            continue;
        bool same = 2 * k == count;
        for (int i = 0; same && i < k; ++i)
            same = parts[i].mark == parts[k + i].mark && parts[i].colons == parts[k + i].colons;
        if (same) {
            sameShape = true;
            chosen = k;
        } else if (!sameShape) {
            chosen = k;
        }
        ++found;
    }
    const bool lettersLead = whole.letter != 0 && whole.begin < parts[0].begin;
    if (found == 0) {
        const bool isLatitude = whole.letter != 'E' && whole.letter != 'W';
        if (ShapeFault(parts, count)) {
            // Read the parts into as many coordinates as they make, each as long as it
            // goes, and name the first that cannot be one, or the third.
            bool latitudeNext = whole.letter == 0 || isLatitude == lettersLead;
            PrintedCoordinate current{parts, 0, 0, whole.begin, whole.begin};
            for (int i = 0, made = 0; i <= count; ++i) {
                if (i < count && current.partCount > 0 && !ShapeFault(current.parts, current.partCount + 1)) {
                    ++current.partCount;
                    current.end = parts[i].end;
                    continue;
                }
                if (current.partCount > 0 && ++made == 2 && i < count)
                    return TooMany(parts[i].begin);
                if (i == count)
                    break;
                latitudeNext = current.partCount == 0 ? latitudeNext : !latitudeNext;
                current = PrintedCoordinate{parts + i, 1, 0, parts[i].begin, parts[i].end};
                if (const std::optional<Message> fault = ShapeFault(current.parts, 1))
                    return Named(latitudeNext, current, *fault);
            }
            return Named(isLatitude, whole, *ShapeFault(parts, count));
        }
        return Named(isLatitude, whole,
                     isLatitude ? PLENMARK_TRTEXT("plenmark::PointParser", "no longitude follows it")
                                : PLENMARK_TRTEXT("plenmark::PointParser", "no latitude goes with it"));
    }
    if (found > 1 && !sameShape)
        //: %1 is the text, in quotes
        return Message(PLENMARK_TRTEXT("plenmark::PointParser",
                                       "cannot tell where the latitude ends in %1; put a comma after it"))
            .Arg(Quoted(whole.begin, whole.end));
    PrintedCoordinate &first = m_coordinates[0];
    PrintedCoordinate &second = m_coordinates[1];
    first = PrintedCoordinate{parts, chosen, lettersLead ? whole.letter : char{0}, whole.begin, parts[chosen - 1].end};
    second = PrintedCoordinate{parts + chosen, count - chosen, lettersLead ? char{0} : whole.letter,
                               parts[chosen].begin, whole.end};
    m_coordinateCount = 2;
    return std::nullopt;
}

std::optional<Message> PrintedPointReader::Read(std::int32_t &latSec, std::int32_t &lonSec, PointReading &reading)
{
    if (std::optional<Message> fault = ReadParts())
        return fault;
    if (m_coordinateCount == 1) {
        if (std::optional<Message> fault = SplitOne(m_coordinates[0]))
            return fault;
    }
    // Which is which: by the letters, else in order.
    auto isLatitudeLetter = [](char letter) { return letter == 'N' || letter == 'S'; };
    auto isLongitudeLetter = [](char letter) { return letter == 'E' || letter == 'W'; };
    const PrintedCoordinate *latitude = &m_coordinates[0];
    const PrintedCoordinate *longitude = &m_coordinates[1];
    if (isLatitudeLetter(latitude->letter) && isLatitudeLetter(longitude->letter))
        //: %1 and %2 are the two coordinates as typed, in quotes
        return Message(PLENMARK_TRTEXT("plenmark::PointParser", "two latitudes: %1 and %2"))
            .Arg(Quoted(latitude->begin, latitude->end))
            .Arg(Quoted(longitude->begin, longitude->end));
    if (isLongitudeLetter(latitude->letter) && isLongitudeLetter(longitude->letter))
        return Message(PLENMARK_TRTEXT("plenmark::PointParser", "two longitudes: %1 and %2"))
            .Arg(Quoted(latitude->begin, latitude->end))
            .Arg(Quoted(longitude->begin, longitude->end));
    if (isLongitudeLetter(latitude->letter) || isLatitudeLetter(longitude->letter))
        std::swap(latitude, longitude);

    for (const bool isLatitude : {true, false}) {
        const PrintedCoordinate &coordinate = isLatitude ? *latitude : *longitude;
        if (std::optional<Message> fault = ShapeFault(coordinate.parts, coordinate.partCount))
            return Named(isLatitude, coordinate, *fault);
        if (coordinate.letter == 'S' || coordinate.letter == 'W' || coordinate.parts[0].sign == '-')
            return Named(isLatitude, coordinate,
                         isLatitude
                             ? PLENMARK_TRTEXT("plenmark::PointParser",
                                               "south of the equator; both series number only points north of it")
                             : PLENMARK_TRTEXT("plenmark::PointParser",
                                               "west of Greenwich; both series number only points east of it"));
    }
    bool latRounded = false;
    bool lonRounded = false;
    std::optional<Message> reason;
    if (!CoordinateValue(*latitude, true, latSec, latRounded, reason))
        return Named(true, *latitude, std::move(*reason));
    if (!CoordinateValue(*longitude, false, lonSec, lonRounded, reason))
        return Named(false, *longitude, std::move(*reason));
    reading.rounded = latRounded || lonRounded;
    reading.latitudeAsGiven = m_text.substr(latitude->begin, latitude->end - latitude->begin);
    reading.longitudeAsGiven = m_text.substr(longitude->begin, longitude->end - longitude->begin);
    return std::nullopt;
}

} // namespace

LineResult ReadPrintedPoint(std::string_view text, DegMinSec &latitude, DegMinSec &longitude, PointReading &reading,
                            Message &error)
{
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    // Trimmed here so that the error quotes what was read, and so that a text of blanks is Blank.
    std::size_t begin = SkipPrintedBlanks(text, 0);
    text.remove_prefix(begin);
    while (!text.empty()) {
        std::size_t last = text.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80)
            --last;
        if (BlankLength(text.substr(last)) != text.size() - last)
            break;
        text.remove_suffix(text.size() - last);
    }
    if (text.empty())
        return LineResult::Blank;
    PrintedPointReader reader(text);
    std::int32_t latSec = 0;
    std::int32_t lonSec = 0;
    PointReading found;
    if (std::optional<Message> fault = reader.Read(latSec, lonSec, found)) {
        error = std::move(*fault);
        return LineResult::Error;
    }
    latitude = SecondsToDms(latSec);
    longitude = SecondsToDms(lonSec);
    reading = std::move(found);
    return LineResult::Point;
}

LineResult ReadPrintedPoint(std::string_view text, DegMinSec &latitude, DegMinSec &longitude, PointReading &reading,
                            std::string &error)
{
    Message message;
    const LineResult result = ReadPrintedPoint(text, latitude, longitude, reading, message);
    if (result == LineResult::Error)
        error = message.English();
    return result;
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
    if (QuickPointLine(line, latSec, lonSec))
        return LineResult::Point;
    DegMinSec latitude;
    DegMinSec longitude;
    const LineResult result = ParsePointLine(line, latitude, longitude, error);
    if (result == LineResult::Point) {
        latSec = DmsToSeconds(latitude);
        lonSec = DmsToSeconds(longitude);
    }
    return result;
}

LineResult ReadPrintedPointSeconds(std::string_view line, std::int32_t &latSec, std::int32_t &lonSec, Message &error)
{
    if (QuickPointLine(line, latSec, lonSec))
        return LineResult::Point;
    DegMinSec latitude;
    DegMinSec longitude;
    PointReading reading;
    const LineResult result = ReadPrintedPoint(line, latitude, longitude, reading, error);
    if (result == LineResult::Point) {
        latSec = DmsToSeconds(latitude);
        lonSec = DmsToSeconds(longitude);
    }
    return result;
}

} // namespace plenmark
