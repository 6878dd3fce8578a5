// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sheetdecode.h"

#include "engine/conversions.h"
#include "engine/indexsheets.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace plenmark {

namespace {

// Digit runs are read up to this value and no further, so no run can overflow.
constexpr std::int32_t kValueCap = 1000000;
constexpr int kLastZone = 60; // zones of 6° from 180° W round the globe

constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

constexpr bool IsSeparator(char c)
{
    return IsBlank(c) || c == '-' || c == '.' || c == '/';
}

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The value of a run of digits, capped at kValueCap.
std::int32_t Value(std::string_view digits)
{
    std::int32_t value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        if (value >= kValueCap)
            return kValueCap;
    }
    return value;
}

// The parts of a number: runs of letters or of digits, with separators skipped. The
// text holds only letters, digits and separators, and starts and ends with a part.
class Parts {
public:
    explicit Parts(std::string_view text) : m_text(text) {}

    // The next part, or empty text after the last.
    std::string_view Next()
    {
        while (m_pos < m_text.size() && IsSeparator(m_text[m_pos]))
            ++m_pos;
        const std::size_t start = m_pos;
        if (start == m_text.size())
            return {};
        const bool digits = IsDigit(m_text[start]);
        while (m_pos < m_text.size() && !IsSeparator(m_text[m_pos]) && IsDigit(m_text[m_pos]) == digits)
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }

    // Gives back the last `count` characters of the part just read, to be read again.
    void Unread(std::size_t count) { m_pos -= count; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

std::string Scale(const NumberingLevel &level)
{
    return std::string(level.scaleText);
}

// The four quarters as a rule lists them.
Message QuarterNames()
{
    return PLENMARK_TRTEXT("plenmark::SheetDecode", "NW, NE, SW or SE");
}

// What a label of the level looks like: "a letter from A to X".
Message LabelRule(const NumberingLevel &level)
{
    const int blocks = level.columns * level.rows;
    switch (level.kind) {
    case LabelKind::Letter:
        return Message(PLENMARK_TRTEXT("plenmark::SheetDecode", "a letter from A to %1"))
            .Arg(std::string(1, static_cast<char>('A' + blocks - 1)));
    case LabelKind::Number:
        return Message(PLENMARK_TRTEXT("plenmark::SheetDecode", "a number from 1 to %1")).Arg(std::to_string(blocks));
    case LabelKind::Quarter:
        return Message(PLENMARK_TRTEXT("plenmark::SheetDecode", "a quarter %1")).Arg(QuarterNames());
    case LabelKind::BandAndZone:
    case LabelKind::IndexNumber:
        break;
    }
    return {};
}

// What the level's blocks are called in a message: the index's "sheet", a quarter, a block.
Message Noun(const NumberingLevel &level)
{
    if (level.parent == 0)
        return PLENMARK_TRTEXT3("plenmark::SheetDecode", "sheet", "a sheet of the index, in a message");
    return level.kind == LabelKind::Quarter
               ? PLENMARK_TRTEXT3("plenmark::SheetDecode", "quarter", "a quarter of a sheet, in a message")
               : PLENMARK_TRTEXT3("plenmark::SheetDecode", "block", "a block of a sheet, in a message");
}

// "a 1:250,000 block is a letter from A to X"; "a 1:25,000 sheet is a quarter NW, NE, SW or SE".
Message LevelRule(const NumberingLevel &level)
{
    //: %1 is a scale (1:250,000), %2 what its label is ("a letter from A to X")
    return Message(level.kind == LabelKind::Quarter ? PLENMARK_TRTEXT("plenmark::SheetDecode", "a %1 sheet is %2")
                                                    : PLENMARK_TRTEXT("plenmark::SheetDecode", "a %1 block is %2"))
        .Arg(Scale(level))
        .Arg(LabelRule(level));
}

// The levels that divide `parent`, in table order.
struct Children {
    std::array<const NumberingLevel *, kMaxLevels> levels{};
    std::size_t count = 0;
};

Children ChildrenOf(Series series, int parent)
{
    Children children;
    for (const NumberingLevel &level : Levels(series)) {
        if (level.parent == parent)
            children.levels[children.count++] = &level;
    }
    return children;
}

// "a 1:50,000 block is followed by a 1:25,000 quarter (NW, NE, SW or SE) or a 1:10,000
// block (a letter from A to Y)".
Message FollowersRule(const NumberingLevel &parent, const Children &children)
{
    Message followers;
    for (std::size_t i = 0; i < children.count; ++i) {
        const NumberingLevel &child = *children.levels[i];
        //: %1 is a scale, %2 what its divisions are called ("block"), %3 what their labels are
        Message one = Message(PLENMARK_TRTEXT("plenmark::SheetDecode", "a %1 %2 (%3)"))
                          .Arg(Scale(child))
                          .Arg(Noun(child))
                          .Arg(child.kind == LabelKind::Quarter ? QuarterNames() : LabelRule(child));
        followers = i == 0 ? std::move(one)
                           : Message(PLENMARK_TRTEXT("plenmark::SheetDecode", "%1 or %2"))
                                 .Arg(std::move(followers))
                                 .Arg(std::move(one));
    }
    //: %1 is a scale, %2 what its divisions are called ("block"), %3 the divisions that may follow
    return Message(PLENMARK_TRTEXT("plenmark::SheetDecode", "a %1 %2 is followed by %3"))
        .Arg(Scale(parent))
        .Arg(Noun(parent))
        .Arg(std::move(followers));
}

// The child level that a part of this kind names: digits a number, one letter a letter,
// two or more letters a quarter; failing that, any child that takes letters.
const NumberingLevel *ChooseChild(const Children &children, std::string_view part)
{
    const bool digits = IsDigit(part.front());
    const LabelKind wanted = digits ? LabelKind::Number : part.size() == 1 ? LabelKind::Letter : LabelKind::Quarter;
    const NumberingLevel *fallback = nullptr;
    for (std::size_t i = 0; i < children.count; ++i) {
        const NumberingLevel *child = children.levels[i];
        if (child->kind == wanted)
            return child;
        if (!digits && child->kind != LabelKind::Number)
            fallback = child;
    }
    return fallback;
}

// The index of the block a part names at the level, counted in the level's order, or -1.
int LabelIndexOf(const NumberingLevel &level, std::string_view part)
{
    const int blocks = level.columns * level.rows;
    switch (level.kind) {
    case LabelKind::Letter:
        if (part.size() == 1 && IsLetter(part[0]) && Upper(part[0]) - 'A' < blocks)
            return Upper(part[0]) - 'A';
        return -1;
    case LabelKind::Number: {
        if (!IsDigit(part[0]))
            return -1;
        const std::int32_t value = Value(part);
        return value >= 1 && value <= blocks ? value - 1 : -1;
    }
    case LabelKind::Quarter: {
        static constexpr std::array<std::string_view, 4> names = {"NW", "NE", "SW", "SE"};
        if (part.size() != 2)
            return -1;
        const std::array<char, 2> upper = {Upper(part[0]), Upper(part[1])};
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == std::string_view(upper.data(), upper.size()))
                return static_cast<int>(i);
        }
        return -1;
    }
    case LabelKind::BandAndZone:
    case LabelKind::IndexNumber:
        break;
    }
    return -1;
}

DecodeResult Fail(Message error)
{
    DecodeResult result;
    result.error = error.English();
    result.errorMessage = std::move(error);
    return result;
}

// "no Open Series 1:1,000,000 sheet C42 lies over India": an index sheet the Survey of
// India does not publish.
Message NotNumbered(const Sheet &sheet)
{
    //: %1 is a scale (1:250,000), %2 a sheet number
    return Message(PLENMARK_TRTEXT("plenmark::SheetDecode", "no Open Series %1 sheet %2 lies over India"))
        .Arg(Scale(*FindLevel(sheet.series, sheet.level)))
        .Arg(sheet.number);
}

// Reads the index sheet from the first parts; nothing on success. An Open Series index
// sheet may be written in the international form, the hemisphere's letter first (NG-43,
// N-G-43); `international` tells that it was.
std::optional<Message> ReadIndexSheet(Parts &parts, std::string_view first, Sheet &sheet, bool &international)
{
    if (sheet.series == Series::Open) {
        std::string_view zone = parts.Next();
        const char hemisphere = Upper(first.front());
        if (hemisphere == 'N' || hemisphere == 'S') {
            if (first.size() == 2) {
                first.remove_prefix(1);
                international = true;
            } else if (first.size() == 1 && zone.size() == 1 && IsLetter(zone.front())) {
                first = zone;
                zone = parts.Next();
                international = true;
            }
        }
        if (international && hemisphere == 'S')
            return PLENMARK_TRTEXT("plenmark::SheetDecode",
                                   "an S before the band letter puts the sheet south of the equator, where the Open "
                                   "Series has none");
        if (first.size() != 1 || zone.empty() || !IsDigit(zone.front()))
            return PLENMARK_TRTEXT("plenmark::SheetDecode",
                                   "a 1:1,000,000 sheet is a band letter and a zone number, as in G43");
        const std::int32_t zoneNumber = Value(zone);
        if (zoneNumber < 1 || zoneNumber > kLastZone)
            return Message(PLENMARK_TRTEXT("plenmark::SheetDecode", "a 1:1,000,000 zone is a number from 1 to %1"))
                .Arg(std::to_string(kLastZone));
        const NumberingLevel &index = Levels(Series::Open).front();
        const char band = Upper(first.front());
        sheet.bounds.southSec = (band - 'A') * index.blockHeightSec;
        sheet.bounds.westSec = (zoneNumber - kZoneOfGreenwich) * index.blockWidthSec;
        sheet.bounds.northSec = sheet.bounds.southSec + index.blockHeightSec;
        sheet.bounds.eastSec = sheet.bounds.westSec + index.blockWidthSec;
        sheet.number = band;
        sheet.number += static_cast<char>('0' + zoneNumber / 10);
        sheet.number += static_cast<char>('0' + zoneNumber % 10);
        return std::nullopt;
    }
    const std::int32_t number = Value(first);
    const OldIndexSheet *row = number < kValueCap ? FindOldIndexSheet(number) : nullptr;
    if (row == nullptr) {
        if (number >= kValueCap)
            return PLENMARK_TRTEXT("plenmark::SheetDecode", "no old-series 1:1,000,000 sheet has so long a number");
        //: %1 is a number; the chart numbers the old series' 1:1,000,000 sheets from 37 to 97
        return Message(PLENMARK_TRTEXT("plenmark::SheetDecode", "the old series has no 1:1,000,000 sheet %1"))
            .Arg(std::to_string(number));
    }
    sheet.bounds = {row->southDeg * kSecondsPerDegree, row->westDeg * kSecondsPerDegree,
                    row->northDeg * kSecondsPerDegree, row->eastDeg * kSecondsPerDegree};
    sheet.number = std::to_string(row->number);
    return std::nullopt;
}

// Narrows the sheet to the block a part names at the child level.
void Narrow(Sheet &sheet, const NumberingLevel &child, int index)
{
    const bool rowByRow = child.order == LabelOrder::RowByRow;
    const int column = rowByRow ? index % child.columns : index / child.rows;
    const int rowFromNorth = rowByRow ? index / child.columns : index % child.rows;
    sheet.bounds.southSec += (child.rows - 1 - rowFromNorth) * child.blockHeightSec;
    sheet.bounds.westSec += column * child.blockWidthSec;
    sheet.bounds.northSec = sheet.bounds.southSec + child.blockHeightSec;
    sheet.bounds.eastSec = sheet.bounds.westSec + child.blockWidthSec;
    sheet.number += child.separator;
    sheet.number += BlockLabel(child, column, rowFromNorth);
    sheet.level = child.level;
}

} // namespace

DecodeResult DecodeSheetNumber(std::string_view given)
{
    // A number copied from the program's own texts may carry the word joiners (U+2060)
    // that keep it on one line, and no-break spaces (U+00A0): they read as nothing and
    // as a blank.
    std::string plain;
    plain.reserve(given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (given.substr(i, 3) == "\xE2\x81\xA0") {
            i += 2;
        } else if (given.substr(i, 2) == "\xC2\xA0") {
            plain += ' ';
            ++i;
        } else {
            plain += given[i];
        }
    }
    std::string_view text = plain;
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return Fail(PLENMARK_TRTEXT("plenmark::SheetDecode", "the sheet number is empty"));
    for (const char c : text) {
        if (!IsLetter(c) && !IsDigit(c) && !IsSeparator(c))
            return Fail(
                PLENMARK_TRTEXT("plenmark::SheetDecode",
                                "a sheet number holds only letters, digits, blanks, hyphens, dots and slashes"));
    }
    if (IsSeparator(text.front()))
        return Fail(PLENMARK_TRTEXT("plenmark::SheetDecode", "a sheet number starts with a letter or a digit"));
    if (IsSeparator(text.back()))
        return Fail(PLENMARK_TRTEXT("plenmark::SheetDecode", "a sheet number ends with a letter or a digit"));

    Parts parts(text);
    const std::string_view first = parts.Next();
    Sheet sheet;
    sheet.series = IsDigit(first.front()) ? Series::Old : Series::Open;
    sheet.level = 1;
    bool international = false;
    if (std::optional<Message> error = ReadIndexSheet(parts, first, sheet, international))
        return Fail(std::move(*error));
    // Only the Open Series names index sheets it does not publish; below a numbered index
    // sheet every cell of the grid decodes, published or not (IsPublished tells).
    if (!HasNumberedPoint(sheet.series, sheet.bounds))
        return Fail(NotNumbered(sheet));

    for (std::string_view part = parts.Next(); !part.empty(); part = parts.Next()) {
        if (international)
            return Fail(PLENMARK_TRTEXT("plenmark::SheetDecode",
                                        "the international form, as in NG-43, names only a 1:1,000,000 sheet"));
        const NumberingLevel &current = *FindLevel(sheet.series, sheet.level);
        const Children children = ChildrenOf(sheet.series, sheet.level);
        if (children.count == 0)
            //: %1 is a scale, %2 what its divisions are called ("block")
            return Fail(Message(PLENMARK_TRTEXT("plenmark::SheetDecode", "nothing follows a %1 %2"))
                            .Arg(Scale(current))
                            .Arg(Noun(current)));
        const NumberingLevel *child = ChooseChild(children, part);
        if (child == nullptr)
            return Fail(children.count == 1 ? LevelRule(*children.levels[0]) : FollowersRule(current, children));
        // A one-letter label may run into the letters after it: "53FNE" is 53F/NE.
        if (child->kind == LabelKind::Letter && part.size() > 1 && IsLetter(part.front())) {
            parts.Unread(part.size() - 1);
            part = part.substr(0, 1);
        }
        const int index = LabelIndexOf(*child, part);
        if (index < 0)
            return Fail(LevelRule(*child));
        Narrow(sheet, *child, index);
    }
    DecodeResult result;
    result.sheet = std::move(sheet);
    return result;
}

} // namespace plenmark
