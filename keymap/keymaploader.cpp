// SPDX-License-Identifier: GPL-3.0-or-later
#include "keymap/keymaploader.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace plenmark {

namespace {

// A forward-only view of the bytes of one data set. A read that does not fit delivers
// nothing and moves to the end, so a record cut short never picks up a later, smaller
// field from the bytes of the one that failed.
class ByteReader {
public:
    // Keeps a pointer into the byte array and copies nothing, so the array must outlive the reader
    // and stay unchanged.
    explicit ByteReader(const QByteArray &bytes) : m_data(bytes.constData()), m_size(bytes.size()) {}

    qsizetype Remaining() const { return m_size - m_pos; }

    // On failure the value is left as it was. Callers here ignore the result and rely on that: a
    // field that could not be read keeps the zero it was initialised with.
    bool Read(std::int32_t &value)
    {
        unsigned char raw[4];
        if (!Take(raw, sizeof raw))
            return false;
        value = qFromLittleEndian<qint32>(raw);
        return true;
    }

    bool Read(double &value)
    {
        unsigned char raw[8];
        if (!Take(raw, sizeof raw))
            return false;
        value = std::bit_cast<double>(qFromLittleEndian<quint64>(raw));
        return true;
    }

    bool Take(unsigned char *dest, qsizetype count)
    {
        // Moving to the end makes Remaining() zero, so each later field read fails too.
        if (Remaining() < count) {
            m_pos = m_size;
            return false;
        }
        std::memcpy(dest, m_data + m_pos, static_cast<std::size_t>(count));
        m_pos += count;
        return true;
    }

private:
    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

constexpr qsizetype kPartIndexBytes = 4;
constexpr qsizetype kPointBytes = 16;
constexpr int kLabelTextBytes = 4;

// CountsBeyondData means the shape holds header values without the arrays they announce, so the
// caller has to reset it. Exhausted data gives Read instead, with the type and both counts still
// zero.
enum class RecordEnd { Read, CountsBeyondData };

// Part starts must rise strictly and lie within the points. With 5 points, starts 0, 3 pass, while
// 0, 0 and 0, 5 fail; an empty list passes.
bool PartsAreSound(const PolygonShpInfo &shape)
{
    std::int32_t previous = -1;
    for (std::int32_t first : shape.parts) {
        if (first <= previous || first >= shape.numPoints)
            return false;
        previous = first;
    }
    return true;
}

// The shapefile record content: type, box, counts, parts, points. The counts are checked
// against the remaining bytes before anything is sized from them.
RecordEnd ReadShapeRecord(ByteReader &reader, std::int32_t &shapeType, PolygonShpInfo &shape)
{
    reader.Read(shapeType);
    reader.Read(shape.xMin);
    reader.Read(shape.yMin);
    reader.Read(shape.xMax);
    reader.Read(shape.yMax);
    reader.Read(shape.numParts);
    reader.Read(shape.numPoints);
    if (shape.numParts < 0 || shape.numPoints < 0)
        return RecordEnd::CountsBeyondData;
    // Widened to 64 bits before multiplying, so large counts cannot overflow. For 2 parts and 10
    // points this is 2 * 4 + 10 * 16 = 168 bytes.
    const qint64 needed = qint64{shape.numParts} * kPartIndexBytes + qint64{shape.numPoints} * kPointBytes;
    if (needed > reader.Remaining())
        return RecordEnd::CountsBeyondData;

    shape.parts.assign(static_cast<std::size_t>(shape.numParts), 0);
    for (std::int32_t &first : shape.parts)
        reader.Read(first);
    shape.points.assign(static_cast<std::size_t>(shape.numPoints), WorldPoint{});
    for (WorldPoint &point : shape.points) {
        reader.Read(point.x);
        reader.Read(point.y);
    }
    // Bad part starts cost only the parts: the points stay, and numParts is cleared with the list
    // so that the two agree.
    if (!PartsAreSound(shape)) {
        shape.parts.clear();
        shape.numParts = 0;
    }
    return RecordEnd::Read;
}

// Reads records until one has a type of zero or less. That record stays in the table as its end
// element but is not counted: types 3, 3, 0 give three elements and a count of 2. Running out of
// data ends the loop the same way, because the type of a fresh element stays zero.
void ReadLines(const QByteArray &bytes, std::vector<PolyLineData> &lines, std::int32_t &count)
{
    ByteReader reader(bytes);
    lines.clear();
    std::int32_t i = -1;
    for (;;) {
        ++i;
        PolyLineData &line = lines.emplace_back();
        if (ReadShapeRecord(reader, line.shapeType, line.shape) == RecordEnd::CountsBeyondData) {
            // The element becomes the all-zero end of the table; left alone, it would carry counts
            // with no parts or points behind them.
            line = PolyLineData{};
            break;
        }
        reader.Read(line.degreeValue);
        if (line.shapeType <= 0)
            break;
    }
    count = i;
}

// Each row starts with a flag and a position, and readRest takes the fields that differ between
// ticks and labels. A flag of zero or less marks the end row, which is stored but not counted:
// flags 1, 1, 0 give three rows and a count of 2.
template <typename ReadRest>
void ReadTopoPoints(const QByteArray &bytes, std::vector<TopoPointInfo> &rows, std::int32_t &count, ReadRest readRest)
{
    ByteReader reader(bytes);
    rows.clear();
    std::int32_t i = -1;
    std::int32_t flag = 0;
    do {
        ++i;
        // Needed for the loop to end: a failed read leaves the flag alone, so the previous row's
        // positive value would keep adding rows for ever.
        flag = 0;
        TopoPointInfo &row = rows.emplace_back();
        reader.Read(flag);
        reader.Read(row.worldX);
        reader.Read(row.worldY);
        readRest(reader, row);
    } while (flag > 0);
    count = i;
}

} // namespace

void ReadPolyFromResource(const QByteArray &bytes, KeyMapData &data)
{
    // The outline is a single record with no end element after it, and the count stays 1 even when
    // the record is rejected and replaced by an empty one.
    data.outlineCount = 1;
    data.outlineShapes.assign(1, PolyGonData{});
    ByteReader reader(bytes);
    PolyGonData &outline = data.outlineShapes.front();
    if (ReadShapeRecord(reader, outline.shapeType, outline.shape) == RecordEnd::CountsBeyondData)
        outline = PolyGonData{};
}

void ReadLat4FromResource(const QByteArray &bytes, KeyMapData &data)
{
    ReadLines(bytes, data.latLines, data.latLineCount);
}

void ReadLong6FromResource(const QByteArray &bytes, KeyMapData &data)
{
    ReadLines(bytes, data.longLines, data.longLineCount);
}

void ReadTopoTicksFromResource(const QByteArray &bytes, KeyMapData &data)
{
    ReadTopoPoints(bytes, data.gridTicks, data.gridTickCount, [](ByteReader &reader, TopoPointInfo &row) {
        reader.Read(row.latDeg);
        reader.Read(row.longDeg);
    });
}

void ReadTopoNumFromResource(const QByteArray &bytes, KeyMapData &data)
{
    ReadTopoPoints(bytes, data.sheetIndexLabels, data.sheetIndexLabelCount, [](ByteReader &reader, TopoPointInfo &row) {
        unsigned char field[1 + kLabelTextBytes];
        // The length byte and the text are taken as one block of five bytes, whatever the length
        // says, so the next row starts at the right place.
        if (!reader.Take(field, sizeof field))
            return;
        // A length above the field's size is cut to it: 3 takes three characters, 9 takes four.
        const int length = std::min<int>(field[0], kLabelTextBytes);
        row.label = QString::fromLatin1(reinterpret_cast<const char *>(field + 1), length);
    });
}

// False when a resource could not be opened; malformed content does not change the result.
bool ReadSpatialData(KeyMapData &data)
{
    // The bounding box of the ten parallels: the west end of 8 deg N, the first point of
    // 4 deg N, the east end of 24 deg N and the west end of 40 deg N (world units).
    data.mapExtent = MapExtent{0.0731280468156186, 0.0870920550290126, 0.924056414795607, 0.988015548055563};

    bool allFound = true;
    auto load = [&](const char *path, void (*reader)(const QByteArray &, KeyMapData &)) {
        QFile file(QString::fromLatin1(path));
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        else
            allFound = false;
        // Runs even when the file did not open: from empty bytes the line and point readers still
        // build a table with its end element and a count of 0.
        reader(bytes, data);
    };
    load(kOutlineResourcePath, ReadPolyFromResource);
    load(kParallelsResourcePath, ReadLat4FromResource);
    load(kMeridiansResourcePath, ReadLong6FromResource);
    load(kGridTicksResourcePath, ReadTopoTicksFromResource);
    load(kSheetLabelsResourcePath, ReadTopoNumFromResource);
    return allFound;
}

} // namespace plenmark
