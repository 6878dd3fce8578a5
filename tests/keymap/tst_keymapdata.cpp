// SPDX-License-Identifier: GPL-3.0-or-later
#include "keymap/keymapdata.h"
#include "keymap/keymaploader.h"
#include "keymap/projection.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

using namespace plenmark;

using LinesReader = void (*)(const QByteArray &, KeyMapData &);

// Test table columns pass their values through Qt's metatype system, so the function pointer type
// is declared here to let lineFixtures_data store a reader and lineFixtures fetch it back. The
// macro specializes a Qt template and therefore has to stand outside any namespace.
Q_DECLARE_METATYPE(LinesReader)

namespace {

// Used as a stored count that no fixture can satisfy. With 4 bytes a part it asks for 8589934588
// bytes, and with 16 bytes a point for 34359738352. Neither fits in 32 bits, so the rows that use
// it also exercise the arithmetic of a size check.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// ---- Fixture bytes, in the stored layout (little-endian) ----------------------------

class Bytes {
public:
    // The bytes are written little-endian whatever the host is, so the fixtures are the same on
    // every platform.
    Bytes &Int32(std::int32_t value)
    {
        unsigned char raw[4];
        qToLittleEndian<qint32>(value, raw);
        m_bytes.append(reinterpret_cast<const char *>(raw), 4);
        return *this;
    }
    // The double is reinterpreted as a 64-bit integer first, so that the byte order is applied to
    // its exact bit pattern and no value conversion takes place.
    Bytes &Float64(double value)
    {
        unsigned char raw[8];
        qToLittleEndian<quint64>(std::bit_cast<quint64>(value), raw);
        m_bytes.append(reinterpret_cast<const char *>(raw), 8);
        return *this;
    }
    Bytes &Raw(const QByteArray &raw)
    {
        m_bytes.append(raw);
        return *this;
    }
    // A shape record as stored; numParts and numPoints are written as given, whatever
    // the parts and points that follow.
    Bytes &Shape(std::int32_t shapeType, std::int32_t numParts, std::int32_t numPoints,
                 const std::vector<std::int32_t> &parts, const std::vector<WorldPoint> &points)
    {
        // The box is fixed at 1, 2, 3, 4 and has nothing to do with the points. outlineFixtures
        // can therefore tell a box that was read (xMin 1.0, yMax 4.0) from one left at zero.
        Int32(shapeType).Float64(1.0).Float64(2.0).Float64(3.0).Float64(4.0);
        Int32(numParts).Int32(numPoints);
        for (std::int32_t first : parts)
            Int32(first);
        for (const WorldPoint &p : points)
            Float64(p.x).Float64(p.y);
        return *this;
    }
    // A well-formed line record: shape type 3 and a single part starting at point 0, followed by
    // the degree value. It takes 4 + 32 + 8 + 4 + 16 * n + 4 bytes, so three points make 100
    // bytes. The Chop() counts in lineFixtures_data depend on the degree value being the last 4
    // bytes.
    Bytes &Line(std::int32_t degreeValue, const std::vector<WorldPoint> &points)
    {
        return Shape(3, 1, static_cast<std::int32_t>(points.size()), {0}, points).Int32(degreeValue);
    }
    // A row is 4 + 8 + 8 + 4 + 4 = 28 bytes. The Chop() counts in tickFixtures_data are measured
    // back from the end of this layout.
    Bytes &Tick(std::int32_t flag, double x, double y, std::int32_t latDeg, std::int32_t longDeg)
    {
        return Int32(flag).Float64(x).Float64(y).Int32(latDeg).Int32(longDeg);
    }
    // The field goes in as given, with no length added or checked. The callers pass 5 bytes, a
    // length byte and four characters, which makes a row of 25 bytes.
    Bytes &Label(std::int32_t flag, double x, double y, const QByteArray &field)
    {
        return Int32(flag).Float64(x).Float64(y).Raw(field);
    }
    // Cuts from the end, so it has to come last in a chain. It changes the object itself, which is
    // why the fixtures chop a copy, as in Bytes(two).Chop(2), and keep the shared original whole.
    Bytes &Chop(qsizetype count)
    {
        m_bytes.chop(count);
        return *this;
    }
    // A test column needs the exact type it was declared with, so the rows wrap the builder in
    // QByteArray(...) to force this conversion before streaming it.
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

const std::vector<WorldPoint> kThreePoints = {{0.1, 0.2}, {0.3, 0.4}, {0.5, 0.6}};

// ---- Checks shared by the fixtures and the committed data ---------------------------

bool IsAllZero(const PolygonShpInfo &shape)
{
    return shape.xMin == 0.0 && shape.yMin == 0.0 && shape.xMax == 0.0 && shape.yMax == 0.0 && shape.numParts == 0
           && shape.numPoints == 0 && shape.parts.empty() && shape.points.empty();
}

bool IsAllZero(const PolyLineData &line)
{
    return line.shapeType == 0 && line.degreeValue == 0 && IsAllZero(line.shape);
}

bool IsAllZero(const TopoPointInfo &row)
{
    return row.worldX == 0.0 && row.worldY == 0.0 && row.latDeg == 0 && row.longDeg == 0 && row.label.isEmpty();
}

// What a drawer relies on: arrays as long as their counts, and every part a non-empty
// run of points inside the record.
QString DrawingProblem(const PolygonShpInfo &shape)
{
    // The sign is tested before the cast, because a negative count turned into std::size_t becomes
    // a huge number. The loop below relies on both counts matching their arrays.
    if (shape.numParts < 0 || std::size_t(shape.numParts) != shape.parts.size())
        return QStringLiteral("numParts %1 with %2 parts").arg(shape.numParts).arg(shape.parts.size());
    if (shape.numPoints < 0 || std::size_t(shape.numPoints) != shape.points.size())
        return QStringLiteral("numPoints %1 with %2 points").arg(shape.numPoints).arg(shape.points.size());
    for (std::size_t k = 0; k < shape.parts.size(); ++k) {
        const std::int32_t first = shape.parts[k];
        // A part ends where the next one starts, and the last ends at numPoints. With parts {0, 2}
        // and 3 points the runs are 0..1 and 2..2. With {0, 0} the first run has first = end = 0,
        // so it is empty and gets reported.
        const std::int32_t end = k + 1 < shape.parts.size() ? shape.parts[k + 1] : shape.numPoints;
        if (first < 0 || first >= end || end > shape.numPoints)
            return QStringLiteral("part %1 runs from %2 to %3").arg(k).arg(first).arg(end - 1);
    }
    return {};
}

PolygonShpInfo BoxOf(const std::vector<WorldPoint> &points)
{
    PolygonShpInfo box;
    // Starting from an inverted infinite box lets the first point set all four sides. For
    // kThreePoints the result is 0.1 to 0.5 in x and 0.2 to 0.6 in y. An empty list leaves the box
    // inverted, so it cannot equal a real one.
    box.xMin = box.yMin = std::numeric_limits<double>::infinity();
    box.xMax = box.yMax = -std::numeric_limits<double>::infinity();
    for (const WorldPoint &p : points) {
        box.xMin = std::min(box.xMin, p.x);
        box.yMin = std::min(box.yMin, p.y);
        box.xMax = std::max(box.xMax, p.x);
        box.yMax = std::max(box.yMax, p.y);
    }
    return box;
}

// The comparison is exact on purpose of use: a box side is a copy of some vertex coordinate or of
// the same stored bytes, so no rounding comes between the two values.
bool SameBox(const PolygonShpInfo &a, const PolygonShpInfo &b)
{
    return a.xMin == b.xMin && a.yMin == b.yMin && a.xMax == b.xMax && a.yMax == b.yMax;
}

bool SameLine(const PolyLineData &a, const PolyLineData &b)
{
    // The point counts are compared before the loop, which indexes both arrays by the length of
    // the first. Doubles are compared exactly, since both lines are decoded from the same bytes by
    // the same reader.
    if (a.shapeType != b.shapeType || a.degreeValue != b.degreeValue || !SameBox(a.shape, b.shape)
        || a.shape.parts != b.shape.parts || a.shape.points.size() != b.shape.points.size())
        return false;
    for (std::size_t i = 0; i < a.shape.points.size(); ++i) {
        if (a.shape.points[i].x != b.shape.points[i].x || a.shape.points[i].y != b.shape.points[i].y)
            return false;
    }
    return true;
}

bool SameRow(const TopoPointInfo &a, const TopoPointInfo &b)
{
    return a.worldX == b.worldX && a.worldY == b.worldY && a.latDeg == b.latDeg && a.longDeg == b.longDeg
           && a.label == b.label;
}

// A file that cannot be opened gives an empty array, just like an empty file. embeddedSizes is the
// test that checks the opening and the size.
QByteArray Resource(const char *path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Tables that hold something already, so that a reader which appends instead of
// replacing shows up.
KeyMapData StaleData()
{
    KeyMapData data;
    // The tables are longer than what several fixtures produce, and their last elements are not
    // zero. A leftover element would thus break the size checks or show up where the terminating
    // element is expected.
    data.outlineShapes.resize(3);
    data.outlineShapes[2].shapeType = 7;
    data.outlineCount = 3;
    for (auto *lines : {&data.latLines, &data.longLines}) {
        lines->resize(4);
        lines->back().shapeType = 9;
        lines->back().degreeValue = 99;
    }
    // The count 4 serves a second purpose: the fixture tests look for it afterwards in a table
    // that their reader must leave alone.
    data.latLineCount = data.longLineCount = 4;
    for (auto *rows : {&data.gridTicks, &data.sheetIndexLabels}) {
        rows->resize(4);
        rows->back().worldX = 9.0;
        rows->back().label = QStringLiteral("old");
    }
    data.gridTickCount = data.sheetIndexLabelCount = 4;
    return data;
}

} // namespace

// Checks the key map readers in two ways. initTestCase loads the committed data once into m_data,
// which the tests of the loaded tables read and everyPrefixEndsCleanly uses as its reference. The
// fixture tests instead run one reader on hand-built bytes into a KeyMapData of their own. Each
// slot ending in _data supplies the rows for the slot of the same name, which Qt Test calls once
// per row. No test may change m_data, because later ones depend on it.
class TestKeyMapData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // The committed data sets as the program loads them.
    void embeddedSizes_data();
    void embeddedSizes();
    void loadedTables();
    void outline();
    void graticuleLines_data();
    void graticuleLines();
    void mapExtentIsBoxOfParallels();
    void ticksFollowProjection();
    void labelsSitInTheirSheets();

    // The readers over small and broken byte fixtures.
    void outlineFixtures_data();
    void outlineFixtures();
    void lineFixtures_data();
    void lineFixtures();
    void tickFixtures_data();
    void tickFixtures();
    void labelFixtures_data();
    void labelFixtures();
    void everyPrefixEndsCleanly_data();
    void everyPrefixEndsCleanly();

private:
    KeyMapData m_data;
};

void TestKeyMapData::initTestCase()
{
    // Qt Test runs this slot before the others and skips them if it fails, so the tests below can
    // index m_data without asking whether it was loaded.
    QVERIFY(ReadSpatialData(m_data));
}

void TestKeyMapData::embeddedSizes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("size");
    // The sizes follow from the record layouts and the counts checked in other tests. The outline
    // is 48 + 16 * 1573 = 25216 bytes. The parallels are 10 * 52 + 16 * 55 = 1400 and the
    // meridians 7 * 52 + 16 * 53 = 1212. The ticks are 52 * 28 = 1456 and the labels 32 * 25 =
    // 800. A change to the data therefore has to be carried through to those tests too.
    QTest::newRow("MAP") << QString(kOutlineResourcePath) << qint64(25216);
    QTest::newRow("LAT") << QString(kParallelsResourcePath) << qint64(1400);
    QTest::newRow("LONG") << QString(kMeridiansResourcePath) << qint64(1212);
    QTest::newRow("TICK") << QString(kGridTicksResourcePath) << qint64(1456);
    QTest::newRow("TNUM") << QString(kSheetLabelsResourcePath) << qint64(800);
}

void TestKeyMapData::embeddedSizes()
{
    QFETCH(QString, path);
    QFETCH(qint64, size);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QCOMPARE(file.size(), size);
}

void TestKeyMapData::loadedTables()
{
    QCOMPARE(m_data.outlineCount, 1);
    // The outline table has no terminating element, so its size equals its count, unlike the four
    // tables below. The cast is there because QCOMPARE wants the same type on both sides.
    QCOMPARE(m_data.outlineShapes.size(), std::size_t(1));
    QCOMPARE(m_data.latLineCount, 10);
    QCOMPARE(m_data.longLineCount, 7);
    QCOMPARE(m_data.gridTickCount, 52);
    QCOMPARE(m_data.sheetIndexLabelCount, 32);

    // Each looped table holds exactly one all-zero element after its counted ones.
    QCOMPARE(m_data.latLines.size(), std::size_t(11));
    QCOMPARE(m_data.longLines.size(), std::size_t(8));
    QCOMPARE(m_data.gridTicks.size(), std::size_t(53));
    QCOMPARE(m_data.sheetIndexLabels.size(), std::size_t(33));
    QVERIFY(IsAllZero(m_data.latLines.back()));
    QVERIFY(IsAllZero(m_data.longLines.back()));
    QVERIFY(IsAllZero(m_data.gridTicks.back()));
    QVERIFY(IsAllZero(m_data.sheetIndexLabels.back()));
}

void TestKeyMapData::outline()
{
    const PolyGonData &outline = m_data.outlineShapes.front();
    const PolygonShpInfo &shape = outline.shape;
    QCOMPARE(outline.shapeType, 5);
    QCOMPARE(shape.numParts, 1);
    QCOMPARE(shape.parts, partsArray{0});
    QCOMPARE(shape.numPoints, 1573);
    QCOMPARE(shape.points.size(), std::size_t(1573));
    // The ring is closed by repeating its first point exactly. The area sum below depends on this,
    // as it has no step from the last point back to the first.
    QCOMPARE(shape.points.back().x, shape.points.front().x);
    QCOMPARE(shape.points.back().y, shape.points.front().y);
    QVERIFY(SameBox(shape, BoxOf(shape.points)));

    // The shoelace sum gives twice the signed area, negative for a clockwise ring when y grows
    // northwards. For (0,0), (0,1), (1,0), (0,0) the terms are 0, -1 and 0, so the sum is -1 and
    // the ring is clockwise.
    double twiceArea = 0.0;
    for (std::size_t i = 0; i + 1 < shape.points.size(); ++i)
        twiceArea += shape.points[i].x * shape.points[i + 1].y - shape.points[i + 1].x * shape.points[i].y;
    QVERIFY2(twiceArea < 0.0, "the ring runs counter-clockwise");

    // India on this projection: about 68.1 to 97.4 deg E and 8.1 to 37.1 deg N.
    const WorldPoint southTip = ProjectLonLat(77.5, 8.07);
    const WorldPoint northTip = ProjectLonLat(77.8, 37.09);
    QVERIFY(std::abs(shape.yMin - southTip.y) < 0.002);
    QVERIFY(std::abs(shape.yMax - northTip.y) < 0.002);
    QVERIFY(shape.xMin > m_data.mapExtent.xMin && shape.xMax < m_data.mapExtent.xMax);
    QVERIFY(std::abs(shape.xMin - 0.159564) < 0.002 && std::abs(shape.xMax - 0.808533) < 0.002);
}

void TestKeyMapData::graticuleLines_data()
{
    QTest::addColumn<bool>("parallels");
    QTest::addColumn<int>("firstDegrees");
    QTest::addColumn<int>("stepDegrees");
    QTest::addColumn<std::vector<int>>("pointCounts");
    // Vertices that are not graticule intersections, per line.
    QTest::addColumn<std::vector<int>>("extraVertices");
    // Entry i of both lists belongs to the line at firstDegrees + stepDegrees * i, so the parallel
    // at 4 deg has 3 vertices, 2 of them off the intersections.
    QTest::newRow("parallels 4..40") << true << 4 << 4 << std::vector<int>{3, 7, 7, 6, 6, 7, 7, 7, 3, 2}
                                     << std::vector<int>{2, 1, 1, 0, 0, 1, 0, 2, 0, 0};
    // The one extra vertex is at index 4, which is the meridian 66 + 6 * 4 = 90. The 53 vertices
    // less this one give 52, the number of grid ticks.
    QTest::newRow("meridians 66..102") << false << 66 << 6 << std::vector<int>{7, 9, 9, 8, 9, 8, 3}
                                       << std::vector<int>{0, 0, 0, 0, 1, 0, 0};
}

void TestKeyMapData::graticuleLines()
{
    QFETCH(bool, parallels);
    QFETCH(int, firstDegrees);
    QFETCH(int, stepDegrees);
    QFETCH(std::vector<int>, pointCounts);
    QFETCH(std::vector<int>, extraVertices);
    const std::vector<PolyLineData> &lines = parallels ? m_data.latLines : m_data.longLines;

    // The loop runs over the expected counts and not over the lines, because the line table
    // carries a terminating element that has no entry here. loadedTables checks that the counted
    // lines are as many as the entries.
    for (std::size_t i = 0; i < pointCounts.size(); ++i) {
        const PolyLineData &line = lines[i];
        const PolygonShpInfo &shape = line.shape;
        const QByteArray where = QByteArray::number(line.degreeValue);
        QCOMPARE(line.shapeType, 3);
        QCOMPARE(line.degreeValue, firstDegrees + stepDegrees * int(i));
        QCOMPARE(shape.parts, partsArray{0});
        QCOMPARE(shape.numPoints, pointCounts[i]);
        QVERIFY2(SameBox(shape, BoxOf(shape.points)), where.constData());
        // The degree values are written at the east end of a parallel and under the south
        // end of a meridian. The 90 deg meridian's second vertex lies 0.000011 south of
        // its first, the 4/90 intersection, as in the source tables: far below a pixel.
        if (parallels) {
            QVERIFY2(shape.points.back().x == shape.xMax, where.constData());
        } else {
            QVERIFY2(shape.points.front().y < shape.points.back().y, where.constData());
            // The first vertex need not be the southernmost one, so it is allowed to lie up to
            // 0.00002 above the bottom of the box. That is just enough for the 0.000011 of the 90
            // deg meridian.
            QVERIFY2(shape.points.front().y - shape.yMin < 0.00002, where.constData());
        }

        int extras = 0;
        for (const WorldPoint &p : shape.points) {
            // A vertex is on an intersection when a tick has exactly the same coordinates and also
            // carries this line's degree value. A tick of a neighbouring line does not count. The
            // range stops one short of the end to leave out the all-zero terminating row.
            const auto onTick =
                std::any_of(m_data.gridTicks.begin(), m_data.gridTicks.end() - 1, [&](const TopoPointInfo &t) {
                    return t.worldX == p.x && t.worldY == p.y && (parallels ? t.latDeg : t.longDeg) == line.degreeValue;
                });
            extras += onTick ? 0 : 1;
        }
        QVERIFY2(extras == extraVertices[i], where.constData());
    }
}

void TestKeyMapData::mapExtentIsBoxOfParallels()
{
    // The extent is that of the parallels alone; the meridians and the outline do not enter into
    // it.
    std::vector<WorldPoint> all;
    for (int i = 0; i < m_data.latLineCount; ++i)
        all.insert(all.end(), m_data.latLines[i].shape.points.begin(), m_data.latLines[i].shape.points.end());
    const PolygonShpInfo box = BoxOf(all);
    // QCOMPARE compares doubles with a small relative tolerance, so 15 significant digits are
    // enough here.
    QCOMPARE(box.xMin, 0.0731280468156186);
    QCOMPARE(box.yMin, 0.0870920550290126);
    QCOMPARE(box.xMax, 0.924056414795607);
    QCOMPARE(box.yMax, 0.988015548055563);
    QCOMPARE(m_data.mapExtent.xMin, box.xMin);
    QCOMPARE(m_data.mapExtent.yMin, box.yMin);
    QCOMPARE(m_data.mapExtent.xMax, box.xMax);
    QCOMPARE(m_data.mapExtent.yMax, box.yMax);
}

void TestKeyMapData::ticksFollowProjection()
{
    std::map<std::pair<int, int>, int> seen;
    for (int i = 0; i < m_data.gridTickCount; ++i) {
        const TopoPointInfo &tick = m_data.gridTicks[i];
        const QByteArray where = QByteArray::number(tick.latDeg) + '/' + QByteArray::number(tick.longDeg);
        // The map entry starts at 0 and is incremented before use, so the first row for an
        // intersection gives 1 and a duplicate gives 2.
        const int rows = ++seen[std::pair(tick.latDeg, tick.longDeg)];
        QVERIFY2(rows == 1, ("twice: " + where).constData());
        QVERIFY2(tick.latDeg % 4 == 0 && (tick.longDeg - 66) % 6 == 0 && tick.label.isEmpty(), where.constData());
        // The argument order is longitude, latitude, the reverse of the map key and of the text in
        // where. Swapping them would still compile.
        const WorldPoint p = ProjectLonLat(tick.longDeg, tick.latDeg);
        QVERIFY2(std::hypot(p.x - tick.worldX, p.y - tick.worldY) < 0.00099, where.constData());
    }
    // Ten parallels and seven meridians would cross at 70 places, but there are 52 ticks, so the
    // grid has gaps. These checks fix two of the gaps and one intersection at the eastern edge.
    QVERIFY(!seen.contains({4, 66}));
    QVERIFY(!seen.contains({36, 90}));
    QVERIFY(seen.contains({24, 102}));
}

void TestKeyMapData::labelsSitInTheirSheets()
{
    // Indexes the tick positions by latitude and longitude so that the corners of a sheet can be
    // looked up. ticksFollowProjection checks that no intersection comes twice, which would
    // overwrite an entry here.
    std::map<std::pair<int, int>, WorldPoint> ticks;
    for (int i = 0; i < m_data.gridTickCount; ++i)
        ticks[{m_data.gridTicks[i].latDeg, m_data.gridTicks[i].longDeg}] = {m_data.gridTicks[i].worldX,
                                                                            m_data.gridTicks[i].worldY};
    // Labels set off the middle of their sheet, northwards in world units.
    const std::map<QString, double> shiftedNorth = {{"C-42", 0.0026}, {"D-42", 0.0014}, {"F-42", -0.0056}};

    int withoutHyphen = 0;
    for (int i = 0; i < m_data.sheetIndexLabelCount; ++i) {
        const TopoPointInfo &row = m_data.sheetIndexLabels[i];
        const QByteArray where = row.label.toLatin1();
        QVERIFY2(row.latDeg == 0 && row.longDeg == 0, where.constData());
        QString number = row.label;
        if (row.label == u"E44") {
            ++withoutHyphen;
        } else {
            QVERIFY2(row.label.size() == 4 && row.label[1] == u'-', where.constData());
            // Dropping the hyphen brings both spellings to the form letter plus column, such as
            // C42, which the two lines below take apart.
            number.remove(1, 1);
        }
        // Band letter A from the equator every 4 deg; column 1 from 180 deg W every 6 deg.
        const int south = 4 * (number[0].unicode() - u'A');
        const int west = -180 + 6 * (number.mid(1).toInt() - 1);
        WorldPoint middle;
        for (auto corner : {std::pair{south, west}, {south + 4, west}, {south, west + 6}, {south + 4, west + 6}}) {
            // The lookup has to be checked first, because operator[] on a map inserts a default
            // entry for a missing key, and the mean would then be taken with a made-up corner.
            QVERIFY2(ticks.contains(corner), where.constData());
            middle.x += ticks[corner].x / 4;
            middle.y += ticks[corner].y / 4;
        }
        const double shift = shiftedNorth.contains(row.label) ? shiftedNorth.at(row.label) : 0.0;
        // The comparison with 0.0 is exact because an unlisted label gets that literal. Labels
        // with a listed shift are allowed twice the distance.
        const double tolerance = shift == 0.0 ? 0.0005 : 0.001;
        QVERIFY2(std::hypot(row.worldX - middle.x, row.worldY - (middle.y + shift)) < tolerance, where.constData());
    }
    QCOMPARE(withoutHyphen, 1);
    // "E44" is the sheet at 16..20 deg N, 78..84 deg E.
    const auto e44 = std::find_if(m_data.sheetIndexLabels.begin(), m_data.sheetIndexLabels.end(),
                                  [](const TopoPointInfo &row) { return row.label == u"E44"; });
    const WorldPoint southWest = ticks[std::pair(16, 78)];
    const WorldPoint southEast = ticks[std::pair(16, 84)];
    const WorldPoint northWest = ticks[std::pair(20, 78)];
    QVERIFY(e44->worldX > southWest.x && e44->worldX < southEast.x);
    QVERIFY(e44->worldY > southWest.y && e44->worldY < northWest.y);
}

void TestKeyMapData::outlineFixtures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("shapeType");
    QTest::addColumn<int>("numParts");
    QTest::addColumn<int>("numPoints");
    // False for the rows where the outline is expected to stay wholly empty. When only the part
    // list is rejected, the type, box and points are still expected.
    QTest::addColumn<bool>("boxRead");

    // The type, box, counts, part and three points take 36 + 8 + 4 + 48 = 96 bytes. Declaring 4
    // points asks for 64 bytes where 48 are left, and chopping one byte leaves 47 for 3 points; in
    // both cases the expected outline is empty.
    QTest::newRow("one polygon") << QByteArray(Bytes().Shape(5, 1, 3, {0}, kThreePoints)) << 5 << 1 << 3 << true;
    QTest::newRow("no bytes") << QByteArray() << 0 << 0 << 0 << false;
    // The type is taken as stored.
    QTest::newRow("shape type 0") << QByteArray(Bytes().Shape(0, 1, 3, {0}, kThreePoints)) << 0 << 1 << 3 << true;
    QTest::newRow("two parts") << QByteArray(Bytes().Shape(5, 2, 3, {0, 2}, kThreePoints)) << 5 << 2 << 3 << true;
    QTest::newRow("cut in the last point")
        << QByteArray(Bytes().Shape(5, 1, 3, {0}, kThreePoints).Chop(1)) << 0 << 0 << 0 << false;
    QTest::newRow("numPoints past the end")
        << QByteArray(Bytes().Shape(5, 1, 4, {0}, kThreePoints)) << 0 << 0 << 0 << false;
    QTest::newRow("negative numPoints") << QByteArray(Bytes().Shape(5, 1, -1, {0}, kThreePoints)) << 0 << 0 << 0
                                        << false;
    QTest::newRow("huge numParts") << QByteArray(Bytes().Shape(5, kIntMax, 3, {0}, kThreePoints)) << 0 << 0 << 0
                                   << false;
    // The points stay; the parts go, so that nothing is drawn from outside the points.
    QTest::newRow("part index past the points")
        << QByteArray(Bytes().Shape(5, 1, 3, {3}, kThreePoints)) << 5 << 0 << 3 << true;
    // One bad index drops the whole list, including the valid part at 0, so numParts is expected
    // to be 0 and not 1.
    QTest::newRow("negative part index") << QByteArray(Bytes().Shape(5, 2, 3, {0, -1}, kThreePoints)) << 5 << 0 << 3
                                         << true;
    QTest::newRow("parts not increasing")
        << QByteArray(Bytes().Shape(5, 2, 3, {0, 0}, kThreePoints)) << 5 << 0 << 3 << true;
    // A part starting at 0 with no points would be an empty run, which DrawingProblem rejects, so
    // the part list is expected to be dropped here too.
    QTest::newRow("parts without points") << QByteArray(Bytes().Shape(5, 1, 0, {0}, {})) << 5 << 0 << 0 << true;
}

void TestKeyMapData::outlineFixtures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, shapeType);
    QFETCH(int, numParts);
    QFETCH(int, numPoints);
    QFETCH(bool, boxRead);

    KeyMapData data = StaleData();
    ReadPolyFromResource(bytes, data);
    // The outline count is 1 for every row, even with no bytes at all. A reader that fails still
    // leaves one element, which is why the front can be taken below without a check.
    QCOMPARE(data.outlineCount, 1);
    QCOMPARE(data.outlineShapes.size(), std::size_t(1));
    const PolyGonData &outline = data.outlineShapes.front();
    QCOMPARE(outline.shapeType, shapeType);
    QCOMPARE(outline.shape.numParts, numParts);
    QCOMPARE(outline.shape.numPoints, numPoints);
    // With an expected 0.0 the tolerance of QCOMPARE shrinks to nothing, so the box must be
    // exactly zero when it was not read.
    QCOMPARE(outline.shape.xMin, boxRead ? 1.0 : 0.0);
    QCOMPARE(outline.shape.yMax, boxRead ? 4.0 : 0.0);
    // Comparing the last point shows that the points were decoded at the right offset to the end,
    // after one part or after two.
    if (numPoints > 0)
        QCOMPARE(outline.shape.points.back().y, kThreePoints.back().y);
    QCOMPARE(DrawingProblem(outline.shape), QString());
}

void TestKeyMapData::lineFixtures_data()
{
    QTest::addColumn<LinesReader>("reader");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    // In every row this is count + 1: the counted lines and the one element that ends the list.
    QTest::addColumn<int>("elements");
    // The element after the counted ones: all zero, or the record that ended the list.
    QTest::addColumn<bool>("lastAllZero");
    // Of the last counted element.
    QTest::addColumn<int>("lastNumPoints");
    QTest::addColumn<int>("lastDegreeValue");

    // Two records of 100 bytes. Chop(2) leaves half of the second degree value, while Chop(5)
    // removes that value and one byte of the last point, so the points no longer fit and the
    // second line is not counted.
    const Bytes two = Bytes().Line(4, kThreePoints).Line(8, kThreePoints);
    // The first pair fixes the element type and the second braced pair is converted to it. Both
    // readers are expected to treat the same bytes alike, so they share the rows and differ in the
    // name prefix.
    for (auto [name, reader] : {std::pair{"LAT", &ReadLat4FromResource}, {"LONG", &ReadLong6FromResource}}) {
        // Returns a pointer because a lambda with a deduced return type would otherwise try to
        // copy the QTestData that newRow refers to. The callers dereference it and stream the
        // columns into the real row.
        auto row = [&](const char *what) { return &QTest::newRow(qPrintable(QString("%1: %2").arg(name, what))); };
        *row("two lines") << LinesReader(reader) << QByteArray(two) << 2 << 3 << true << 3 << 8;
        *row("no bytes") << LinesReader(reader) << QByteArray() << 0 << 1 << true << 0 << 0;
        // A degree value cut short reads nothing: the line counts, with value 0.
        *row("cut in the degree value") << LinesReader(reader) << QByteArray(Bytes(two).Chop(2)) << 2 << 3 << true << 3
                                        << 0;
        *row("cut in the points") << LinesReader(reader) << QByteArray(Bytes(two).Chop(5)) << 1 << 2 << true << 3 << 4;
        // The second record ends after its shape type and half its box: it counts,
        // with what it got.
        *row("cut in the box") << LinesReader(reader)
                               << QByteArray(Bytes().Line(4, kThreePoints).Int32(3).Float64(1.0).Int32(0)) << 2 << 3
                               << true << 0 << 0;
        *row("numPoints past the end") << LinesReader(
            reader) << QByteArray(Bytes().Line(4, kThreePoints).Shape(3, 1, 40, {0}, kThreePoints).Int32(8))
                                       << 1 << 2 << true << 3 << 4;
        *row("negative numParts") << LinesReader(
            reader) << QByteArray(Bytes().Line(4, kThreePoints).Shape(3, -1, 3, {}, kThreePoints).Int32(8))
                                  << 1 << 2 << true << 3 << 4;
        *row("huge numParts") << LinesReader(reader)
                              << QByteArray(Bytes().Shape(3, kIntMax, 3, {0}, kThreePoints).Int32(8)) << 0 << 1 << true
                              << 0 << 0;
        *row("huge numPoints") << LinesReader(reader)
                               << QByteArray(Bytes().Shape(3, 1, kIntMax, {0}, kThreePoints).Int32(8)) << 0 << 1 << true
                               << 0 << 0;
        // A record with shape type 0 ends the list; what follows it is not read.
        *row("shape type 0 record")
            << LinesReader(reader)
            << QByteArray(
                   Bytes().Line(4, kThreePoints).Shape(0, 1, 3, {0}, kThreePoints).Int32(8).Line(12, kThreePoints))
            << 1 << 2 << false << 3 << 4;
        *row("negative shape type") << LinesReader(reader)
                                    << QByteArray(Bytes().Shape(-3, 1, 3, {0}, kThreePoints).Int32(8)) << 0 << 1
                                    << false << 0 << 0;
        *row("part index past the points")
            << LinesReader(reader) << QByteArray(Bytes().Shape(3, 2, 3, {0, 7}, kThreePoints).Int32(8)) << 1 << 2
            << true << 3 << 8;
    }
}

void TestKeyMapData::lineFixtures()
{
    QFETCH(LinesReader, reader);
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(int, elements);
    QFETCH(bool, lastAllZero);
    QFETCH(int, lastNumPoints);
    QFETCH(int, lastDegreeValue);

    KeyMapData data = StaleData();
    reader(bytes, data);
    // The reader under test also tells which of the two tables it fills; the other must keep its
    // stale count of 4.
    const bool parallels = reader == &ReadLat4FromResource;
    const std::vector<PolyLineData> &lines = parallels ? data.latLines : data.longLines;
    QCOMPARE(parallels ? data.latLineCount : data.longLineCount, count);
    QCOMPARE(lines.size(), std::size_t(elements));
    QCOMPARE(IsAllZero(lines.back()), lastAllZero);
    // Together with the loop below this fixes the rule for walking the table: a loop that stops at
    // the first shape type of zero or less visits exactly the counted lines.
    QVERIFY(lines.back().shapeType <= 0);
    for (int i = 0; i < count; ++i)
        QVERIFY(lines[i].shapeType > 0);
    // With no counted lines the index count - 1 would be -1, so the expected values of such rows
    // are placeholders that are not compared.
    if (count > 0) {
        QCOMPARE(lines[count - 1].shape.numPoints, lastNumPoints);
        QCOMPARE(lines[count - 1].degreeValue, lastDegreeValue);
    }
    // Includes the terminating element, which may hold a real record when a shape type of zero or
    // less ended the list.
    for (const PolyLineData &line : lines)
        QCOMPARE(DrawingProblem(line.shape), QString());
    // The other tables are not touched.
    QCOMPARE(parallels ? data.longLineCount : data.latLineCount, 4);
}

void TestKeyMapData::tickFixtures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("lastAllZero");
    // Of the last counted row.
    QTest::addColumn<double>("lastY");
    QTest::addColumn<int>("lastLongDeg");

    // Two rows of 28 bytes. Chop(1) leaves 3 of the 4 longitude bytes, Chop(10) leaves 6 of the 8
    // bytes of y, and Chop(25) leaves 3 bytes of the second row.
    const Bytes two = Bytes().Tick(1, 0.1, 0.2, 4, 90).Tick(1, 0.3, 0.4, 4, 96);
    QTest::newRow("two rows") << QByteArray(two) << 2 << true << 0.4 << 96;
    QTest::newRow("no bytes") << QByteArray() << 0 << true << 0.0 << 0;
    QTest::newRow("cut in the longitude") << QByteArray(Bytes(two).Chop(1)) << 2 << true << 0.4 << 0;
    // Once a field does not fit, nothing after it is read: the row keeps only its x.
    QTest::newRow("cut in y") << QByteArray(Bytes(two).Chop(10)) << 2 << true << 0.0 << 0;
    // Three bytes cannot hold a flag, so they end the list.
    QTest::newRow("cut in the flag") << QByteArray(Bytes(two).Chop(25)) << 1 << true << 0.2 << 90;
    QTest::newRow("flag 0") << QByteArray(Bytes(two).Tick(0, 0.5, 0.6, 8, 66).Tick(1, 0.7, 0.8, 8, 72)) << 2 << false
                            << 0.4 << 96;
    // The row that ends the list still has its other fields read, so the terminating element is
    // not all zero although nothing is counted.
    QTest::newRow("negative flag") << QByteArray(Bytes().Tick(-1, 0.5, 0.6, 8, 66)) << 0 << false << 0.0 << 0;
}

void TestKeyMapData::tickFixtures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(bool, lastAllZero);
    QFETCH(double, lastY);
    QFETCH(int, lastLongDeg);

    KeyMapData data = StaleData();
    ReadTopoTicksFromResource(bytes, data);
    QCOMPARE(data.gridTickCount, count);
    // The terminating row is present in every case, whether the bytes ran out or a flag of zero or
    // less was read.
    QCOMPARE(data.gridTicks.size(), std::size_t(count + 1));
    QCOMPARE(IsAllZero(data.gridTicks.back()), lastAllZero);
    if (count > 0) {
        QCOMPARE(data.gridTicks[count - 1].worldY, lastY);
        QCOMPARE(data.gridTicks[count - 1].longDeg, lastLongDeg);
    }
    // Ticks and labels share one row type, so this guards against the reader filling the wrong
    // table.
    QCOMPARE(data.sheetIndexLabelCount, 4);
}

void TestKeyMapData::labelFixtures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("lastLabel");

    // The field is a length byte and four characters. The size is given explicitly throughout,
    // because a field may contain a zero byte, at which a plain C string would end.
    const QByteArray g43("\x04G-43", 5);
    // The literal of the second label is split after the length byte because E is a hexadecimal
    // digit, and "\x03E44" would be read as a single escape. A length of 3 keeps the padding zero
    // out of the label.
    QTest::newRow("two labels") << QByteArray(Bytes()
                                                  .Label(1, 0.1, 0.2, g43)
                                                  .Label(1, 0.3, 0.4,
                                                         {"\x03"
                                                          "E44\0",
                                                          5}))
                                << 2 << "E44";
    QTest::newRow("length 0") << QByteArray(Bytes().Label(1, 0.1, 0.2, {"\0G-43", 5})) << 1 << "";
    // The length byte says 255 but the field has four characters, so the expected label is those
    // four.
    QTest::newRow("length past the field") << QByteArray(Bytes().Label(1, 0.1, 0.2,
                                                                       {"\xff"
                                                                        "G-43",
                                                                        5}))
                                           << 1 << "G-43";
    // The byte 0xe9 has to come out as the one Latin-1 character it stands for. A UTF-8 decoder
    // would reject it.
    QTest::newRow("8-bit text") << QByteArray(Bytes().Label(1, 0.1, 0.2, {"\x04\xe9-43", 5})) << 1
                                << QString::fromLatin1("\xe9-43");
    // The text field is read whole or not at all.
    QTest::newRow("cut in the text") << QByteArray(Bytes().Label(1, 0.1, 0.2, g43).Label(1, 0.3, 0.4, g43).Chop(1)) << 2
                                     << "";
    QTest::newRow("flag 0") << QByteArray(Bytes().Label(1, 0.1, 0.2, g43).Label(0, 0.3, 0.4, g43)) << 1 << "G-43";
    QTest::newRow("no bytes") << QByteArray() << 0 << "";
}

void TestKeyMapData::labelFixtures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(QString, lastLabel);

    KeyMapData data = StaleData();
    ReadTopoNumFromResource(bytes, data);
    QCOMPARE(data.sheetIndexLabelCount, count);
    QCOMPARE(data.sheetIndexLabels.size(), std::size_t(count + 1));
    if (count > 0)
        QCOMPARE(data.sheetIndexLabels[count - 1].label, lastLabel);
    // Runs over the terminating row as well. Labels carry no degree values, so both fields have to
    // stay zero even though the row type has them.
    for (const TopoPointInfo &row : data.sheetIndexLabels)
        QVERIFY(row.label.size() <= 4 && row.latDeg == 0 && row.longDeg == 0);
    QCOMPARE(data.gridTickCount, 4);
}

void TestKeyMapData::everyPrefixEndsCleanly_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("MAP") << "MAP";
    QTest::newRow("LAT") << "LAT";
    QTest::newRow("LONG") << "LONG";
    QTest::newRow("TICK") << "TICK";
    QTest::newRow("TNUM") << "TNUM";
}

// The committed data cut at every length: the records that fit whole load as in the full
// data, the next may load in part, and every part stays drawable.
void TestKeyMapData::everyPrefixEndsCleanly()
{
    QFETCH(QString, name);
    if (name == u"MAP") {
        const QByteArray full = Resource(kOutlineResourcePath);
        // The first 48 bytes hold the type, box, counts and part index, so cuts are tried byte by
        // byte up to 64 and then in steps of 97 through the points. The full length is left out,
        // because there the points would load and numPoints would not be 0.
        for (qsizetype size = 0; size < full.size(); size += (size < 64 ? 1 : 97)) {
            KeyMapData data;
            ReadPolyFromResource(full.left(size), data);
            QCOMPARE(data.outlineShapes.size(), std::size_t(1));
            QCOMPARE(DrawingProblem(data.outlineShapes.front().shape), QString());
            // Cut before its counts were read, the outline keeps what it read; cut later,
            // the points do not fit and it is empty.
            QVERIFY(data.outlineShapes.front().shape.numPoints == 0);
        }
        return;
    }

    if (name == u"LAT" || name == u"LONG") {
        const bool parallels = name == u"LAT";
        const QByteArray full = Resource(parallels ? kParallelsResourcePath : kMeridiansResourcePath);
        const std::vector<PolyLineData> &whole = parallels ? m_data.latLines : m_data.longLines;
        for (qsizetype size = 0; size <= full.size(); ++size) {
            KeyMapData data;
            (parallels ? ReadLat4FromResource : ReadLong6FromResource)(full.left(size), data);
            const std::vector<PolyLineData> &lines = parallels ? data.latLines : data.longLines;
            const int count = parallels ? data.latLineCount : data.longLineCount;
            // Works out how many records fit whole in size bytes, using the point counts of the
            // fully loaded table. The bound leaves out its terminating element.
            int complete = 0;
            qsizetype used = 0;
            while (complete < int(whole.size()) - 1) {
                // A record with one part takes 4 + 32 + 8 + 4 bytes before its points and 4 after
                // them. The first parallel has 3 points and so 100 bytes: at size 99 complete is
                // 0, at 100 it is 1.
                used += 52 + 16 * whole[complete].shape.numPoints;
                if (used > size)
                    break;
                ++complete;
            }
            // Both values are allowed because a partial record may or may not count. As the line
            // fixtures show, one cut in its box or its degree value does, while one cut in its
            // points does not.
            QVERIFY2(count == complete || count == complete + 1, qPrintable(QString::number(size)));
            QCOMPARE(lines.size(), std::size_t(count + 1));
            QVERIFY(IsAllZero(lines.back()));
            for (int i = 0; i < complete; ++i)
                QVERIFY(SameLine(lines[i], whole[i]));
            for (const PolyLineData &line : lines)
                QCOMPARE(DrawingProblem(line.shape), QString());
        }
        return;
    }

    const bool ticks = name == u"TICK";
    const QByteArray full = Resource(ticks ? kGridTicksResourcePath : kSheetLabelsResourcePath);
    const std::vector<TopoPointInfo> &whole = ticks ? m_data.gridTicks : m_data.sheetIndexLabels;
    // Flag, x and y take 20 bytes in both files. A tick adds two degree values of 4 bytes each, a
    // label its 5-byte text field.
    const qsizetype recordSize = ticks ? 28 : 25;
    for (qsizetype size = 0; size <= full.size(); ++size) {
        KeyMapData data;
        (ticks ? ReadTopoTicksFromResource : ReadTopoNumFromResource)(full.left(size), data);
        const std::vector<TopoPointInfo> &rows = ticks ? data.gridTicks : data.sheetIndexLabels;
        const int count = ticks ? data.gridTickCount : data.sheetIndexLabelCount;
        const int complete = int(size / recordSize);
        // A partial record counts once its flag has been read.
        QCOMPARE(count, complete + (size % recordSize >= 4 ? 1 : 0));
        QCOMPARE(rows.size(), std::size_t(count + 1));
        QVERIFY(IsAllZero(rows.back()));
        for (int i = 0; i < complete; ++i)
            QVERIFY(SameRow(rows[i], whole[i]));
    }
}

// Provides a main() that runs the tests with a QCoreApplication and no GUI. The .moc file included
// after it holds the generated code for the Q_OBJECT class, which is needed here because the class
// is defined in a source file, and it has to follow the class definition.
QTEST_GUILESS_MAIN(TestKeyMapData)
#include "tst_keymapdata.moc"
