// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to each key-map reader and checks that the tables come out in
// the shape the drawing code relies on. Run: fuzz_keymaploader -max_total_time=60
#include "keymap/keymapdata.h"
#include "keymap/keymaploader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace plenmark;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Arrays as long as their counts; every part a non-empty run of the record's points.
void CheckDrawable(const PolygonShpInfo &shape)
{
    Check(shape.numParts >= 0 && std::size_t(shape.numParts) == shape.parts.size());
    Check(shape.numPoints >= 0 && std::size_t(shape.numPoints) == shape.points.size());
    for (std::size_t k = 0; k < shape.parts.size(); ++k) {
        const std::int32_t end = k + 1 < shape.parts.size() ? shape.parts[k + 1] : shape.numPoints;
        Check(shape.parts[k] >= 0 && shape.parts[k] < end && end <= shape.numPoints);
    }
}

void CheckLines(const std::vector<PolyLineData> &lines, std::int32_t count)
{
    Check(count >= 0 && lines.size() == std::size_t(count) + 1);
    for (std::int32_t i = 0; i < count; ++i)
        Check(lines[std::size_t(i)].shapeType > 0);
    Check(lines.back().shapeType <= 0);
    for (const PolyLineData &line : lines)
        CheckDrawable(line.shape);
}

void CheckRows(const std::vector<TopoPointInfo> &rows, std::int32_t count)
{
    Check(count >= 0 && rows.size() == std::size_t(count) + 1);
    for (const TopoPointInfo &row : rows)
        Check(row.label.size() <= 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    KeyMapData tables;

    ReadPolyFromResource(bytes, tables);
    Check(tables.outlineCount == 1 && tables.outlineShapes.size() == 1);
    CheckDrawable(tables.outlineShapes.front().shape);

    ReadLat4FromResource(bytes, tables);
    CheckLines(tables.latLines, tables.latLineCount);
    ReadLong6FromResource(bytes, tables);
    CheckLines(tables.longLines, tables.longLineCount);

    ReadTopoTicksFromResource(bytes, tables);
    CheckRows(tables.gridTicks, tables.gridTickCount);
    ReadTopoNumFromResource(bytes, tables);
    CheckRows(tables.sheetIndexLabels, tables.sheetIndexLabelCount);
    return 0;
}
