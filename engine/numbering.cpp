// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/numbering.h"

#include "engine/conversions.h"
#include "engine/indexsheets.h"
#include "engine/translatable.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace plenmark {

namespace {

constexpr std::array<std::array<char, 2>, 4> kQuarterNames = {{{'N', 'W'}, {'N', 'E'}, {'S', 'W'}, {'S', 'E'}}};

template <Series S>
constexpr const auto &TableOf()
{
    if constexpr (S == Series::Open)
        return kOpenSeriesLevels;
    else
        return kOldSeriesLevels;
}

// The longest label a level writes.
constexpr std::size_t MaxLabelLength(const NumberingLevel &level)
{
    switch (level.kind) {
    case LabelKind::BandAndZone:
        return 3;
    case LabelKind::IndexNumber:
        return 5; // numbers up to 65535, checked in engine/oldseriesindex.cpp
    case LabelKind::Letter:
        return 1;
    case LabelKind::Number:  // 1..99
    case LabelKind::Quarter: // NW, NE, SW, SE
        return 2;
    }
    return 0;
}

// Whether a table can be read the way this file reads it: levels numbered 1..n in
// order, one index level first, every other level dividing an earlier one into a whole
// grid of blocks its labels can name, and every number fitting LevelNumbers.
template <Series S>
constexpr bool TableIsSound()
{
    const auto &table = TableOf<S>();
    if (table.size() > static_cast<std::size_t>(kMaxLevels))
        return false;
    std::array<std::size_t, kMaxLevels + 1> longest{};
    std::size_t written = 0; // the most ComposeAll writes, copies of parents included
    for (std::size_t i = 0; i < table.size(); ++i) {
        const NumberingLevel &level = table[i];
        if (level.level != static_cast<int>(i) + 1 || level.blockWidthSec <= 0 || level.blockHeightSec <= 0)
            return false;
        const std::size_t at = static_cast<std::size_t>(level.level);
        if (level.parent == 0) {
            if (i != 0 || level.columns != 0 || level.rows != 0
                || (level.kind != LabelKind::BandAndZone && level.kind != LabelKind::IndexNumber))
                return false;
            longest[at] = MaxLabelLength(level);
            written = longest[at];
            continue;
        }
        if (level.parent < 1 || level.parent >= level.level)
            return false;
        const NumberingLevel &parent = table[static_cast<std::size_t>(level.parent - 1)];
        if (parent.blockWidthSec != level.columns * level.blockWidthSec
            || parent.blockHeightSec != level.rows * level.blockHeightSec)
            return false;
        const int blocks = level.columns * level.rows;
        if ((level.kind == LabelKind::Letter && blocks > 26) || (level.kind == LabelKind::Number && blocks > 99)
            || (level.kind == LabelKind::Quarter
                && (level.columns != 2 || level.rows != 2 || level.order != LabelOrder::RowByRow))
            || level.kind == LabelKind::BandAndZone || level.kind == LabelKind::IndexNumber)
            return false;
        const std::size_t parentLength = longest[static_cast<std::size_t>(level.parent)];
        longest[at] = parentLength + level.separator.size() + MaxLabelLength(level);
        if (longest[at] > kMaxNumberLength)
            return false;
        written +=
            (level.parent == level.level - 1 ? 0 : parentLength) + level.separator.size() + MaxLabelLength(level);
    }
    // A copy of a parent moves kMaxNumberLength bytes whatever the parent's length.
    return written + kMaxNumberLength <= LevelNumbers{}.text.size();
}

static_assert(TableIsSound<Series::Open>(), "the Open Series table is well formed");
static_assert(TableIsSound<Series::Old>(), "the old-series table is well formed");

// The index of the block in `column` and `rowFromNorth`, counted in the level's order.
constexpr int LabelIndex(const NumberingLevel &level, int column, int rowFromNorth)
{
    return level.order == LabelOrder::RowByRow ? rowFromNorth * level.columns + column
                                               : column * level.rows + rowFromNorth;
}

// Writes the label of block `index` of a non-index level; returns its length.
constexpr std::size_t WriteLabel(const NumberingLevel &level, int index, char *out)
{
    switch (level.kind) {
    case LabelKind::Letter:
        out[0] = static_cast<char>('A' + index);
        return 1;
    case LabelKind::Number: {
        const int number = index + 1;
        if (number < 10 && !level.leadingZero) {
            out[0] = static_cast<char>('0' + number);
            return 1;
        }
        out[0] = static_cast<char>('0' + number / 10);
        out[1] = static_cast<char>('0' + number % 10);
        return 2;
    }
    case LabelKind::Quarter: {
        const auto &name = kQuarterNames[static_cast<std::size_t>(index)];
        out[0] = name[0];
        out[1] = name[1];
        return 2;
    }
    case LabelKind::BandAndZone:
    case LabelKind::IndexNumber:
        break;
    }
    return 0;
}

// Writes the label of an index sheet for a point the series numbers.
template <LabelKind Kind>
std::size_t WriteIndexLabel(const NumberingLevel &level, std::int32_t latSec, std::int32_t lonSec, int indexNumber,
                            char *out)
{
    if constexpr (Kind == LabelKind::BandAndZone) {
        // Numbered points lie in bands B..J and zones 41..47, so the zone has two digits.
        const int zone = kZoneOfGreenwich + lonSec / level.blockWidthSec;
        out[0] = static_cast<char>('A' + latSec / level.blockHeightSec);
        out[1] = static_cast<char>('0' + zone / 10);
        out[2] = static_cast<char>('0' + zone % 10);
        return 3;
    } else {
        // Index numbers are 1..65535 (engine/oldseriesindex.cpp); most have two digits.
        const std::size_t count = indexNumber < 10      ? 1
                                  : indexNumber < 100   ? 2
                                  : indexNumber < 1000  ? 3
                                  : indexNumber < 10000 ? 4
                                                        : 5;
        for (std::size_t i = count, n = static_cast<std::size_t>(indexNumber); i > 0; --i, n /= 10)
            out[i - 1] = static_cast<char>('0' + n % 10);
        return count;
    }
}

// Appends the number of the level in row I of series S's table. A level whose parent
// came just before it extends the parent's text in place; any other copies the
// parent's text to the end first.
template <Series S, std::size_t I>
void AppendLevel(std::int32_t latSec, std::int32_t lonSec, int indexNumber, LevelNumbers &out, std::size_t &end)
{
    constexpr const NumberingLevel &level = TableOf<S>()[I];
    char *text = out.text.data();
    std::size_t begin = 0;
    if constexpr (level.parent == 0) {
        end = WriteIndexLabel<level.kind>(level, latSec, lonSec, indexNumber, text);
    } else {
        constexpr const NumberingLevel &parent = TableOf<S>()[static_cast<std::size_t>(level.parent - 1)];
        constexpr auto parentAt = static_cast<std::size_t>(level.parent);
        if constexpr (level.parent == level.level - 1) {
            begin = out.begin[parentAt];
        } else {
            // A copy of fixed length, which compilers turn into a few moves; the text
            // has room for it past any number.
            begin = end;
            std::memmove(text + end, text + out.begin[parentAt], kMaxNumberLength);
            end += out.end[parentAt] - out.begin[parentAt];
        }
        for (const char c : level.separator)
            text[end++] = c;
        const int column = lonSec % parent.blockWidthSec / level.blockWidthSec;
        const int rowFromNorth = level.rows - 1 - latSec % parent.blockHeightSec / level.blockHeightSec;
        end += WriteLabel(level, LabelIndex(level, column, rowFromNorth), text + end);
    }
    out.begin[static_cast<std::size_t>(level.level)] = static_cast<std::uint8_t>(begin);
    out.end[static_cast<std::size_t>(level.level)] = static_cast<std::uint8_t>(end);
}

// Writes "#" for every level of the table past `published`, into the text past `end`,
// where the composed numbers end: the text has room there for one more character.
// Written without a branch on `published`, which varies from point to point.
template <std::size_t Levels>
void MarkUnpublished(LevelNumbers &out, int published, std::size_t end)
{
    out.text[end] = '#';
    for (std::size_t level = 1; level <= Levels; ++level) {
        const bool past = static_cast<int>(level) > published;
        out.begin[level] = past ? static_cast<std::uint8_t>(end) : out.begin[level];
        out.end[level] = past ? static_cast<std::uint8_t>(end + 1) : out.end[level];
    }
}

// Composes every level of a point of series S and returns how many levels are published
// there (PublishedLevels), 0 for a point the series does not number. With Published set,
// the levels past those are written "#"; without it, every level of the grid is written.
template <Series S, bool Published>
int ComposeAll(std::int32_t latSec, std::int32_t lonSec, LevelNumbers &out)
{
    constexpr const auto &table = TableOf<S>();
    out.levels = static_cast<int>(table.size());
    int indexNumber = 0;
    int published = 0;
    if constexpr (S == Series::Open) {
        // Published to 1:50,000 means published at every level, the finer ones following it.
        const int depth = OpenSeriesPublishedDepth(latSec, lonSec);
        published = depth < 3 ? depth : static_cast<int>(table.size());
    } else {
        indexNumber = OldIndexNumberAt(latSec, lonSec);
        published = indexNumber != 0 ? static_cast<int>(table.size()) : 0;
    }
    if (published == 0) {
        out.text[0] = '#';
        std::fill(out.begin.begin(), out.begin.end(), std::uint8_t{0});
        std::fill(out.end.begin(), out.end.end(), std::uint8_t{1});
        return 0;
    }
    std::size_t end = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (AppendLevel<S, I>(latSec, lonSec, indexNumber, out, end), ...);
    }
    (std::make_index_sequence<table.size()>{});
    if constexpr (Published)
        MarkUnpublished<table.size()>(out, published, end);
    return published;
}

template <bool Published>
int ComposeAllOf(Series series, std::int32_t latSec, std::int32_t lonSec, LevelNumbers &out)
{
    if (series == Series::Open)
        return ComposeAll<Series::Open, Published>(latSec, lonSec, out);
    return ComposeAll<Series::Old, Published>(latSec, lonSec, out);
}

// The block of `level` that holds the point, or nothing when it would reach past int32.
std::optional<SheetBounds> BlockBounds(const NumberingLevel &level, std::int32_t latSec, std::int32_t lonSec)
{
    if (latSec < 0 || lonSec < 0)
        return std::nullopt;
    const std::int64_t south = latSec - latSec % level.blockHeightSec;
    const std::int64_t west = lonSec - lonSec % level.blockWidthSec;
    const std::int64_t north = south + level.blockHeightSec;
    const std::int64_t east = west + level.blockWidthSec;
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    if (north > high || east > high)
        return std::nullopt;
    return SheetBounds{static_cast<std::int32_t>(south), static_cast<std::int32_t>(west),
                       static_cast<std::int32_t>(north), static_cast<std::int32_t>(east)};
}

} // namespace

std::span<const NumberingLevel> Levels(Series series)
{
    if (series == Series::Open)
        return kOpenSeriesLevels;
    return kOldSeriesLevels;
}

const NumberingLevel *FindLevel(Series series, int level)
{
    const std::span<const NumberingLevel> levels = Levels(series);
    if (level < 1 || static_cast<std::size_t>(level) > levels.size())
        return nullptr;
    return &levels[static_cast<std::size_t>(level - 1)];
}

const NumberingLevel *FindLevelByScale(Series series, std::int32_t scale)
{
    for (const NumberingLevel &level : Levels(series)) {
        if (level.scale == scale)
            return &level;
    }
    return nullptr;
}

std::string_view SeriesName(Series series)
{
    return series == Series::Open ? PLENMARK_TR("plenmark::Numbering", "Open Series")
                                  : PLENMARK_TR("plenmark::Numbering", "old series");
}

SheetBounds NumberedExtent(Series series)
{
    SheetBounds extent{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), 0, 0};
    for (const IndexSheet &sheet : IndexSheets(series)) {
        extent.southSec = std::min(extent.southSec, sheet.bounds.southSec);
        extent.westSec = std::min(extent.westSec, sheet.bounds.westSec);
        extent.northSec = std::max(extent.northSec, sheet.bounds.northSec);
        extent.eastSec = std::max(extent.eastSec, sheet.bounds.eastSec);
    }
    return extent;
}

std::string BlockLabel(const NumberingLevel &level, int column, int rowFromNorth)
{
    if (level.parent == 0 || column < 0 || column >= level.columns || rowFromNorth < 0 || rowFromNorth >= level.rows)
        return {};
    std::array<char, 4> label{};
    const std::size_t length = WriteLabel(level, LabelIndex(level, column, rowFromNorth), label.data());
    return {label.data(), length};
}

bool IsNumbered(Series series, std::int32_t latSec, std::int32_t lonSec)
{
    return IndexSheetAt(series, latSec, lonSec) != nullptr;
}

int PublishedLevels(Series series, std::int32_t latSec, std::int32_t lonSec)
{
    if (series == Series::Old)
        return IsNumbered(series, latSec, lonSec) ? static_cast<int>(kOldSeriesLevels.size()) : 0;
    const int depth = OpenSeriesPublishedDepth(latSec, lonSec);
    return depth < 3 ? depth : static_cast<int>(kOpenSeriesLevels.size());
}

bool HasNumberedPoint(Series series, const SheetBounds &area)
{
    return std::ranges::any_of(
        IndexSheets(series), [&area](const IndexSheet &sheet) { return Intersection(area, sheet.bounds).has_value(); });
}

bool ComposeAllLevels(Series series, std::int32_t latSec, std::int32_t lonSec, LevelNumbers &out)
{
    return ComposeAllOf<true>(series, latSec, lonSec, out) != 0;
}

std::string ComposeNumber(Series series, int level, std::int32_t latSec, std::int32_t lonSec)
{
    LevelNumbers numbers;
    if (!ComposeAllLevels(series, latSec, lonSec, numbers))
        return "#";
    return std::string(numbers.Number(level));
}

std::optional<Sheet> SheetAt(Series series, int level, std::int32_t latSec, std::int32_t lonSec)
{
    const NumberingLevel *info = FindLevel(series, level);
    LevelNumbers numbers;
    if (info == nullptr || ComposeAllOf<true>(series, latSec, lonSec, numbers) < level)
        return std::nullopt;
    const std::optional<SheetBounds> bounds = BlockBounds(*info, latSec, lonSec);
    if (!bounds)
        return std::nullopt;
    return Sheet{series, level, std::string(numbers.Number(level)), *bounds};
}

std::optional<Sheet> GridCellAt(Series series, int level, std::int32_t latSec, std::int32_t lonSec)
{
    const NumberingLevel *info = FindLevel(series, level);
    LevelNumbers numbers;
    if (info == nullptr || ComposeAllOf<false>(series, latSec, lonSec, numbers) == 0)
        return std::nullopt;
    const std::optional<SheetBounds> bounds = BlockBounds(*info, latSec, lonSec);
    if (!bounds)
        return std::nullopt;
    return Sheet{series, level, std::string(numbers.Number(level)), *bounds};
}

bool IsPublished(const Sheet &sheet)
{
    const NumberingLevel *info = FindLevel(sheet.series, sheet.level);
    if (info == nullptr)
        return false;
    const SheetBounds &bounds = sheet.bounds;
    const std::optional<SheetBounds> cell = BlockBounds(*info, bounds.southSec, bounds.westSec);
    return cell == bounds && PublishedLevels(sheet.series, bounds.southSec, bounds.westSec) >= sheet.level;
}

} // namespace plenmark
