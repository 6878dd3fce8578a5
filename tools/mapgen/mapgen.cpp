// SPDX-License-Identifier: GPL-3.0-or-later
// plenmark-mapgen: writes the five key-map data sets (MAP, LAT, LONG, TICK, TNUM) from
// the outline of India (GeoJSON, longitude/latitude) and the graticule tables kept as
// CSV beside this program. The output is committed in data/keymap and embedded in the
// program; a test regenerates it and compares byte for byte.

#include "keymap/projection.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using plenmark::WorldPoint;

namespace {

// Points of the outline ring including the repeated closing point.
constexpr int kOutlinePoints = 1573;

// Shape type codes of the shapefile format. WriteShape puts one at the head of a record, where a
// reader looks to learn which shape follows.
constexpr std::int32_t kShapePolyline = 3;
constexpr std::int32_t kShapePolygon = 5;

// Unwinds to the catch in main, which prints the message and returns 1. Since it never returns,
// callers can go on after a check as if it had passed.
[[noreturn]] void Fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// ---- Little-endian output ------------------------------------------------------------

class ByteWriter {
public:
    void Int32(std::int32_t value)
    {
        unsigned char raw[4];
        // The byte order is fixed whatever the machine's own, so the generated files are the same
        // everywhere: 3 becomes 03 00 00 00.
        qToLittleEndian<qint32>(value, raw);
        m_bytes.append(reinterpret_cast<const char *>(raw), sizeof raw);
    }
    void Float64(double value)
    {
        unsigned char raw[8];
        // The double's 64 bits are reordered as an integer, so the value is stored exactly,
        // without rounding.
        qToLittleEndian<quint64>(std::bit_cast<quint64>(value), raw);
        m_bytes.append(reinterpret_cast<const char *>(raw), sizeof raw);
    }
    void Byte(unsigned char value) { m_bytes.append(static_cast<char>(value)); }
    const QByteArray &Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The shapefile record content of a one-part shape; the box is that of its points.
void WriteShape(ByteWriter &out, std::int32_t shapeType, const std::vector<WorldPoint> &points)
{
    // Starting from an inverted, infinite box lets the first point set all four bounds. An empty
    // list would leave the infinities in the output, so callers must pass at least one point.
    double xMin = std::numeric_limits<double>::infinity();
    double yMin = xMin;
    double xMax = -xMin;
    double yMax = -xMin;
    for (const WorldPoint &p : points) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    out.Int32(shapeType);
    out.Float64(xMin);
    out.Float64(yMin);
    out.Float64(xMax);
    out.Float64(yMax);
    // One part, the number of points, then the index at which that part starts. With the type and
    // the box this makes 48 bytes before the points, which take 16 bytes each.
    out.Int32(1);
    out.Int32(static_cast<std::int32_t>(points.size()));
    out.Int32(0);
    for (const WorldPoint &p : points) {
        out.Float64(p.x);
        out.Float64(p.y);
    }
}

// ---- CSV tables ----------------------------------------------------------------------

// Rows of a small comma-separated table; '#' lines are comments and the first other
// line names the columns, which must be the expected ones ("latDeg,longDeg,x,y").
std::vector<QStringList> ReadCsv(const QString &path, QLatin1StringView header)
{
    const QStringList columns = QString(header).split(u',');
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        Fail(QStringLiteral("cannot open %1").arg(path));
    std::vector<QStringList> rows;
    bool headerSeen = false;
    int lineNumber = 0;
    while (!file.atEnd()) {
        // Counted before comments and blank lines are skipped, so the number in an error message
        // is the one an editor shows.
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // There is no quoting, so a field can't hold a comma. Empty fields are kept, which
        // ReadLines needs: "8,8,72,," still counts as five.
        const QStringList fields = line.split(u',');
        if (!headerSeen) {
            if (fields != columns)
                Fail(QStringLiteral("%1: expected the columns %2").arg(path, columns.join(u',')));
            headerSeen = true;
            continue;
        }
        // Callers index a row's fields without checking, and rely on this test for it.
        if (fields.size() != columns.size())
            Fail(QStringLiteral("%1:%2: expected %3 fields").arg(path).arg(lineNumber).arg(columns.size()));
        rows.push_back(fields);
    }
    return rows;
}

double ToDouble(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        Fail(QStringLiteral("not a number: '%1'").arg(text));
    return value;
}

// The whole text must be an integer that fits; "8.5" fails and is not cut to 8.
std::int32_t ToInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        Fail(QStringLiteral("not a whole number: '%1'").arg(text));
    return value;
}

// A crossing of a parallel and a meridian, identified by its two degree values, with its place on
// the map. ReadLines looks crossings up here, and TicksBytes writes them out.
struct Tick {
    std::int32_t latDeg;
    std::int32_t longDeg;
    WorldPoint point;
};

std::vector<Tick> ReadTicks(const QString &path)
{
    std::vector<Tick> ticks;
    std::set<std::pair<int, int>> seen;
    for (const QStringList &row : ReadCsv(path, QLatin1StringView("latDeg,longDeg,x,y"))) {
        Tick tick{ToInt(row[0]), ToInt(row[1]), {ToDouble(row[2]), ToDouble(row[3])}};
        // ReadLines finds a crossing by its degrees alone, so a second row for the same pair would
        // leave it unclear which point is meant.
        if (!seen.insert({tick.latDeg, tick.longDeg}).second)
            Fail(QStringLiteral("%1: intersection %2/%3 twice").arg(path).arg(tick.latDeg).arg(tick.longDeg));
        ticks.push_back(tick);
    }
    return ticks;
}

// One parallel or meridian: the degree it stands for and its vertices in drawing order.
struct GraticuleLine {
    std::int32_t degreeValue;
    std::vector<WorldPoint> points;
};

// One line per degree value, in the order of first appearance; a vertex either names an
// intersection or gives its own coordinates.
std::vector<GraticuleLine> ReadLines(const QString &path, const std::vector<Tick> &ticks)
{
    std::vector<GraticuleLine> lines;
    for (const QStringList &row : ReadCsv(path, QLatin1StringView("degreeValue,tickLatDeg,tickLongDeg,x,y"))) {
        const std::int32_t degreeValue = ToInt(row[0]);
        // Only the last line can grow. Rows with degrees 8, 8, 12, 8 fail at the fourth, because 8
        // is found among the lines already begun; otherwise it would become a second line for 8.
        if (lines.empty() || lines.back().degreeValue != degreeValue) {
            for (const GraticuleLine &line : lines) {
                if (line.degreeValue == degreeValue)
                    Fail(QStringLiteral("%1: line %2 is split").arg(path).arg(degreeValue));
            }
            lines.push_back({degreeValue, {}});
        }
        WorldPoint point;
        // The latitude column decides the kind of vertex: "8,8,72,," takes the point of crossing
        // 8/72, while "8,,,1.5,2.5" carries its own.
        if (!row[1].isEmpty()) {
            if (!row[3].isEmpty() || !row[4].isEmpty())
                Fail(QStringLiteral("%1: a vertex is an intersection or a point, not both").arg(path));
            const std::int32_t latDeg = ToInt(row[1]);
            const std::int32_t longDeg = ToInt(row[2]);
            const auto tick = std::find_if(ticks.begin(), ticks.end(),
                                           [&](const Tick &t) { return t.latDeg == latDeg && t.longDeg == longDeg; });
            if (tick == ticks.end())
                Fail(QStringLiteral("%1: no intersection %2/%3").arg(path).arg(latDeg).arg(longDeg));
            // Copying the tick's point makes the line pass through exactly the coordinates that
            // TicksBytes writes for that crossing.
            point = tick->point;
        } else {
            point = {ToDouble(row[3]), ToDouble(row[4])};
        }
        lines.back().points.push_back(point);
    }
    return lines;
}

QByteArray LinesBytes(const std::vector<GraticuleLine> &lines)
{
    ByteWriter out;
    for (const GraticuleLine &line : lines) {
        WriteShape(out, kShapePolyline, line.points);
        // The degree comes after the shape, so a reader must use the point count to find it.
        out.Int32(line.degreeValue);
    }
    return out.Bytes();
}

QByteArray TicksBytes(const std::vector<Tick> &ticks)
{
    ByteWriter out;
    for (const Tick &tick : ticks) {
        // 1 is the shapefile code for a single point, which has no box, parts or count. A record
        // is 28 bytes, so the 1456 that main expects are 52 crossings.
        out.Int32(1);
        out.Float64(tick.point.x);
        out.Float64(tick.point.y);
        out.Int32(tick.latDeg);
        out.Int32(tick.longDeg);
    }
    return out.Bytes();
}

QByteArray LabelsBytes(const QString &path)
{
    ByteWriter out;
    for (const QStringList &row : ReadCsv(path, QLatin1StringView("label,x,y"))) {
        // Latin-1 gives one byte per character, so the size checked below is also the number of
        // characters.
        const QByteArray text = row[0].toLatin1();
        if (text.size() < 3 || text.size() > 4)
            Fail(QStringLiteral("%1: label '%2' is not 3 or 4 characters").arg(path, row[0]));
        out.Int32(1);
        out.Float64(ToDouble(row[1]));
        out.Float64(ToDouble(row[2]));
        // The true length comes first, then always four bytes, padded with zeros. Each record is
        // thus 25 bytes whether the label has 3 characters or 4, and 32 labels make the 800 bytes
        // main expects.
        out.Byte(static_cast<unsigned char>(text.size()));
        for (int i = 0; i < 4; ++i)
            out.Byte(i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
    }
    return out.Bytes();
}

// ---- The outline ---------------------------------------------------------------------

// The exterior ring of a GeoJSON Feature or Polygon, as longitude/latitude pairs.
std::vector<WorldPoint> ReadRing(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot open %1").arg(path));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (doc.isNull())
        Fail(QStringLiteral("%1: %2").arg(path, error.errorString()));
    QJsonObject geometry = doc.object();
    // A Feature is unwrapped to its geometry. Anything that is then not a Polygon, such as a
    // FeatureCollection or a MultiPolygon, is refused.
    if (geometry.value(u"type").toString() == u"Feature")
        geometry = geometry.value(u"geometry").toObject();
    if (geometry.value(u"type").toString() != u"Polygon")
        Fail(QStringLiteral("%1: expected one Polygon").arg(path));
    // GeoJSON puts the exterior ring first; rings after it are holes and are not read.
    const QJsonArray ring = geometry.value(u"coordinates").toArray().first().toArray();
    std::vector<WorldPoint> lonLat;
    for (const QJsonValueConstRef vertex : ring) {
        const QJsonArray pair = vertex.toArray();
        if (pair.size() < 2 || !pair[0].isDouble() || !pair[1].isDouble())
            Fail(QStringLiteral("%1: a vertex is not a longitude/latitude pair").arg(path));
        lonLat.push_back({pair[0].toDouble(), pair[1].toDouble()});
    }
    // The ends must be equal exactly, as OutlineBytes drops the last point as a repeat. Four
    // points are the least: a triangle and its closing point.
    if (lonLat.size() < 4 || lonLat.front().x != lonLat.back().x || lonLat.front().y != lonLat.back().y)
        Fail(QStringLiteral("%1: the ring is not closed").arg(path));
    return lonLat;
}

// Twice the signed area (positive when counter-clockwise with y up) of the triangle abc.
double TwiceArea(const WorldPoint &a, const WorldPoint &b, const WorldPoint &c)
{
    // The halving is left out because callers need only the sign or the order of sizes. For (0,0),
    // (1,0), (0,1) the result is 1.
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

// Twice the signed area of a closed ring (last point repeats the first).
double TwiceRingArea(const std::vector<WorldPoint> &ring)
{
    double sum = 0.0;
    // The shoelace sum; the unit square taken counter-clockwise gives 2, and clockwise -2.
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        sum += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
    return sum;
}

// Visvalingam-Whyatt on a closed ring of distinct vertices (no repeated closing point):
// repeatedly drops the vertex whose triangle with its two neighbours has the smallest
// area, until `keep` vertices remain. Vertex 0 stays, so the ring starts where the
// source does. Ties go to the lower index, so the result depends on the input alone.
std::vector<WorldPoint> SimplifyRing(const std::vector<WorldPoint> &ring, std::size_t keep)
{
    const std::size_t n = ring.size();
    if (keep >= n)
        return ring;
    // A ring linked by index: dropping a vertex joins its neighbours without moving the others.
    std::vector<std::size_t> prev(n);
    std::vector<std::size_t> next(n);
    for (std::size_t i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    std::vector<double> area(n);
    // Ordered by area and then index, so the first entry is the next to go. A set is used because
    // a neighbour's entry must also be found and replaced.
    std::set<std::pair<double, std::size_t>> queue;
    auto effectiveArea = [&](std::size_t i) { return std::abs(TwiceArea(ring[prev[i]], ring[i], ring[next[i]])); };
    // Vertex 0 never enters the queue and so can't be dropped. For that reason `keep` must be at
    // least 1, or the queue would run empty.
    for (std::size_t i = 1; i < n; ++i) {
        area[i] = effectiveArea(i);
        queue.insert({area[i], i});
    }
    std::vector<bool> removed(n, false);
    std::size_t remaining = n;
    while (remaining > keep) {
        const std::size_t i = queue.begin()->second;
        queue.erase(queue.begin());
        removed[i] = true;
        --remaining;
        const std::size_t p = prev[i];
        const std::size_t q = next[i];
        next[p] = q;
        prev[q] = p;
        // A neighbour's new area never drops below the one just removed, so that the
        // order of removal stays that of increasing significance.
        for (std::size_t j : {p, q}) {
            if (j == 0)
                continue;
            // The old area is part of the key, so the entry has to go before area[j] changes; a
            // stale one would let the same vertex be removed twice.
            queue.erase({area[j], j});
            area[j] = std::max(effectiveArea(j), area[i]);
            queue.insert({area[j], j});
        }
    }
    std::vector<WorldPoint> result;
    for (std::size_t i = 0; i < n; ++i) {
        if (!removed[i])
            result.push_back(ring[i]);
    }
    return result;
}

// True when each segment's ends lie strictly on opposite sides of the other's line. (0,0)-(2,2)
// and (0,2)-(2,0) cross, with d1 = -4 and d2 = 4; a mere touch or an overlap gives a zero and
// doesn't count.
bool SegmentsCross(const WorldPoint &a, const WorldPoint &b, const WorldPoint &c, const WorldPoint &d)
{
    const double d1 = TwiceArea(c, d, a);
    const double d2 = TwiceArea(c, d, b);
    const double d3 = TwiceArea(a, b, c);
    const double d4 = TwiceArea(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// Edges of a closed ring that cross one another (neighbouring edges excluded).
int CountCrossings(const std::vector<WorldPoint> &ring)
{
    const std::size_t edges = ring.size() - 1;
    int crossings = 0;
    for (std::size_t i = 0; i < edges; ++i) {
        for (std::size_t j = i + 2; j < edges; ++j) {
            // The first and last edges meet at the closing point, so they are neighbours too,
            // though their indices are far apart.
            if (i == 0 && j == edges - 1)
                continue;
            if (SegmentsCross(ring[i], ring[i + 1], ring[j], ring[j + 1]))
                ++crossings;
        }
    }
    return crossings;
}

QByteArray OutlineBytes(const QString &path)
{
    std::vector<WorldPoint> lonLat = ReadRing(path);
    // SimplifyRing wants distinct vertices; with the repeated point, two neighbours would coincide
    // and give a triangle of no area.
    lonLat.pop_back();
    std::vector<WorldPoint> world;
    world.reserve(lonLat.size());
    for (const WorldPoint &p : lonLat)
        world.push_back(plenmark::ProjectLonLat(p.x, p.y));

    // Simplified after projection, so areas are measured on the map and not in degrees. 1572
    // vertices are kept and the closing point makes 1573; a source with fewer passes unchanged and
    // is stopped by the size check in WriteFile.
    std::vector<WorldPoint> ring = SimplifyRing(world, kOutlinePoints - 1);
    ring.push_back(ring.front());
    // Clockwise with y north: the projection keeps orientation, but the source's may vary.
    if (TwiceRingArea(ring) > 0)
        std::reverse(ring.begin(), ring.end());
    // Dropping vertices can pull one stretch of coast across another, so the result is checked
    // before anything is written.
    if (const int crossings = CountCrossings(ring); crossings != 0)
        Fail(QStringLiteral("%1: the simplified outline crosses itself %2 times").arg(path).arg(crossings));

    ByteWriter out;
    WriteShape(out, kShapePolygon, ring);
    return out.Bytes();
}

void WriteFile(const QDir &dir, const QString &name, const QByteArray &bytes, qsizetype expectedSize)
{
    // Checked before the file is opened, so data of the wrong size leaves an existing file as it
    // was.
    if (bytes.size() != expectedSize)
        Fail(QStringLiteral("%1 would be %2 bytes, not %3").arg(name).arg(bytes.size()).arg(expectedSize));
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        Fail(QStringLiteral("cannot write %1").arg(file.fileName()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plenmark-mapgen"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the key-map data sets MAP.bin, LAT.bin, LONG.bin, "
                                                    "TICK.bin and TNUM.bin into the output folder."));
    parser.addHelpOption();
    const QCommandLineOption outlineOption(
        QStringLiteral("outline"), QStringLiteral("GeoJSON outline of India (longitude/latitude)."),
        QStringLiteral("file"), QStringLiteral(PLENMARK_SOURCE_DIR "/data/india-mainland-outline.geojson"));
    const QCommandLineOption tablesOption(
        QStringLiteral("tables"), QStringLiteral("Folder with tick.csv, tnum.csv, lat.csv and long.csv."),
        QStringLiteral("folder"), QStringLiteral(PLENMARK_SOURCE_DIR "/tools/mapgen"));
    parser.addOption(outlineOption);
    parser.addOption(tablesOption);
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("Folder to write the data sets into."));
    parser.process(app);
    // Wrong usage exits with 2, apart from the 1 returned when generating fails.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    try {
        const QDir tables(parser.value(tablesOption));
        QDir output(parser.positionalArguments().front());
        if (!output.mkpath(QStringLiteral(".")))
            Fail(QStringLiteral("cannot create %1").arg(output.path()));

        // The crossings come first because both line tables refer to them.
        const std::vector<Tick> ticks = ReadTicks(tables.filePath(QStringLiteral("tick.csv")));
        const std::vector<GraticuleLine> parallels = ReadLines(tables.filePath(QStringLiteral("lat.csv")), ticks);
        const std::vector<GraticuleLine> meridians = ReadLines(tables.filePath(QStringLiteral("long.csv")), ticks);

        // The sizes tie each file to its record layout and count: 48 + 1573 x 16 = 25216 here. A
        // row added to a table, or another number of outline points, needs its size changed too.
        WriteFile(output, QStringLiteral("MAP.bin"), OutlineBytes(parser.value(outlineOption)), 25216);
        WriteFile(output, QStringLiteral("LAT.bin"), LinesBytes(parallels), 1400);
        WriteFile(output, QStringLiteral("LONG.bin"), LinesBytes(meridians), 1212);
        WriteFile(output, QStringLiteral("TICK.bin"), TicksBytes(ticks), 1456);
        WriteFile(output, QStringLiteral("TNUM.bin"), LabelsBytes(tables.filePath(QStringLiteral("tnum.csv"))), 800);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "plenmark-mapgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
