// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sheetrelations.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace plenmark {

namespace {

// The steps north and east of each Direction, in its order.
constexpr std::array<std::array<int, 2>, 8> kSteps = {{
    {1, 0},   // N
    {1, 1},   // NE
    {0, 1},   // E
    {-1, 1},  // SE
    {-1, 0},  // S
    {-1, -1}, // SW
    {0, -1},  // W
    {1, -1},  // NW
}};

// "240,000"
std::string WithThousands(std::int64_t value)
{
    std::string digits = std::to_string(value);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return digits;
}

// Whether scale a is nearer `target` than scale b on a log scale: compares the ratios
// max/min of each pair without rounding.
bool Nearer(std::int64_t a, std::int64_t b, std::int64_t target)
{
    const std::int64_t aHigh = std::max(a, target), aLow = std::min(a, target);
    const std::int64_t bHigh = std::max(b, target), bLow = std::min(b, target);
    return aHigh * bLow < bHigh * aLow;
}

} // namespace

const NumberingLevel *NearestLevel(Series series, std::int32_t scale)
{
    if (scale <= 0)
        return nullptr;
    const NumberingLevel *nearest = nullptr;
    for (const NumberingLevel &level : Levels(series)) {
        const bool tie = nearest != nullptr && !Nearer(level.scale, nearest->scale, scale)
                         && !Nearer(nearest->scale, level.scale, scale);
        if (nearest == nullptr || Nearer(level.scale, nearest->scale, scale) || (tie && level.scale < nearest->scale))
            nearest = &level;
    }
    return nearest;
}

std::vector<Sheet> ConvertSheet(const Sheet &sheet)
{
    const NumberingLevel *own = FindLevel(sheet.series, sheet.level);
    if (own == nullptr)
        return {};
    const Series other = sheet.series == Series::Open ? Series::Old : Series::Open;
    const NumberingLevel *target = NearestLevel(other, own->scale);
    // A sheet overlaps at most a few sheets of the nearest scale, far below any bound.
    return SheetsInBox(other, target->level, sheet.bounds, GridCells::All).sheets;
}

std::array<std::optional<Sheet>, 8> Neighbours(const Sheet &sheet)
{
    std::array<std::optional<Sheet>, 8> around;
    const NumberingLevel *level = FindLevel(sheet.series, sheet.level);
    if (level == nullptr)
        return around;
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        const std::int64_t lat =
            std::int64_t{sheet.bounds.southSec} + std::int64_t{kSteps[i][0]} * level->blockHeightSec;
        const std::int64_t lon = std::int64_t{sheet.bounds.westSec} + std::int64_t{kSteps[i][1]} * level->blockWidthSec;
        constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
        if (lat >= 0 && lon >= 0 && lat <= high && lon <= high)
            around[i] =
                GridCellAt(sheet.series, sheet.level, static_cast<std::int32_t>(lat), static_cast<std::int32_t>(lon));
    }
    return around;
}

namespace {

GridResult Refused(Message error)
{
    GridResult refused;
    refused.error = error.English();
    refused.errorMessage = std::move(error);
    return refused;
}

} // namespace

GridResult SheetsInBox(Series series, int level, const SheetBounds &box, GridCells cells, std::size_t maxSheets)
{
    const NumberingLevel *info = FindLevel(series, level);
    if (info == nullptr) {
        return Refused(Message(series == Series::Open
                                   ? PLENMARK_TRTEXT("plenmark::SheetRelations", "the Open Series has no level %1")
                                   : PLENMARK_TRTEXT("plenmark::SheetRelations", "the old series has no level %1"))
                           .Arg(std::to_string(level)));
    }
    if (box.southSec >= box.northSec || box.westSec >= box.eastSec)
        return Refused(
            PLENMARK_TRTEXT("plenmark::SheetRelations",
                            "a box's south edge lies south of its north edge and its west edge west of its east edge"));

    const std::optional<SheetBounds> common = Intersection(box, NumberedExtent(series));
    if (!common)
        return {};
    const auto [south, west, north, east] = *common;

    // Blocks that overlap [south, north) x [west, east); all angles are now positive.
    const std::int32_t height = info->blockHeightSec;
    const std::int32_t width = info->blockWidthSec;
    const std::int64_t firstRow = south / height;
    const std::int64_t lastRow = (north - 1) / height;
    const std::int64_t firstColumn = west / width;
    const std::int64_t lastColumn = (east - 1) / width;
    const std::int64_t count = (lastRow - firstRow + 1) * (lastColumn - firstColumn + 1);
    if (static_cast<std::uint64_t>(count) > maxSheets)
        //: %1 is a count of sheets, %2 their scale, %3 the most a grid lists
        return Refused(Message(PLENMARK_TRTEXT("plenmark::SheetRelations",
                                               "the box spans %1 %2 sheets, more than the %3 a grid may list"))
                           .Arg(WithThousands(count))
                           .Arg(std::string(info->scaleText))
                           .Arg(WithThousands(static_cast<std::int64_t>(maxSheets))));

    GridResult grid;
    grid.sheets.reserve(static_cast<std::size_t>(count));
    for (std::int64_t row = lastRow; row >= firstRow; --row) {
        for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
            std::optional<Sheet> sheet = GridCellAt(series, level, static_cast<std::int32_t>(row * height),
                                                    static_cast<std::int32_t>(column * width));
            if (sheet && (cells == GridCells::All || IsPublished(*sheet)))
                grid.sheets.push_back(std::move(*sheet));
        }
    }
    return grid;
}

} // namespace plenmark
