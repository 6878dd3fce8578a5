// SPDX-License-Identifier: GPL-3.0-or-later
#include "keymap/keymaploader.h"
#include "keymap/landtest.h"
#include "keymap/projection.h"

#include <QTest>

using namespace plenmark;

namespace {

constexpr std::int32_t Sec(int degrees, int minutes = 0)
{
    return degrees * 3600 + minutes * 60;
}

// A ring through the projections of its corners, in degrees (longitude, latitude).
void AddRing(PolygonShpInfo &shape, std::initializer_list<std::pair<double, double>> corners)
{
    shape.parts.push_back(static_cast<std::int32_t>(shape.points.size()));
    for (const auto &[lon, lat] : corners)
        shape.points.push_back(ProjectLonLat(lon, lat));
    shape.numParts = static_cast<std::int32_t>(shape.parts.size());
    shape.numPoints = static_cast<std::int32_t>(shape.points.size());
}

} // namespace

class TestLandTest : public QObject {
    Q_OBJECT
    KeyMapData m_data;

private slots:
    void initTestCase() { QVERIFY(ReadSpatialData(m_data)); }

    // Inland cities are on land; the seas either side of the peninsula and south of it
    // are not, though all lie inside the outline's bounding box.
    void pointsOfTheEmbeddedOutline_data()
    {
        QTest::addColumn<int>("latSec");
        QTest::addColumn<int>("lonSec");
        QTest::addColumn<bool>("land");
        QTest::newRow("Delhi") << Sec(28, 36) << Sec(77, 12) << true;
        QTest::newRow("Nagpur") << Sec(21, 9) << Sec(79, 5) << true;
        QTest::newRow("Bengaluru") << Sec(12, 58) << Sec(77, 35) << true;
        QTest::newRow("Arabian Sea") << Sec(15) << Sec(68) << false;
        QTest::newRow("Bay of Bengal") << Sec(15) << Sec(88) << false;
        QTest::newRow("south of the cape") << Sec(6) << Sec(77, 30) << false;
    }
    void pointsOfTheEmbeddedOutline()
    {
        QFETCH(int, latSec);
        QFETCH(int, lonSec);
        QFETCH(bool, land);
        QCOMPARE(IsOnLand(m_data, latSec, lonSec), land);
    }

    // A part that lies inside another is a hole: a point in it is off land. A part of
    // its own, beside them, is land; the count of shapes bounds what is read.
    void holesAndSeparateParts_data()
    {
        QTest::addColumn<int>("latSec");
        QTest::addColumn<int>("lonSec");
        QTest::addColumn<bool>("land");
        QTest::newRow("in the ring") << Sec(21) << Sec(71) << true;
        QTest::newRow("in the hole") << Sec(25) << Sec(75) << false;
        QTest::newRow("on the island") << Sec(25) << Sec(91) << true;
        QTest::newRow("outside all") << Sec(35) << Sec(85) << false;
        QTest::newRow("shape past the count") << Sec(11) << Sec(95) << false;
    }
    void holesAndSeparateParts()
    {
        QFETCH(int, latSec);
        QFETCH(int, lonSec);
        QFETCH(bool, land);
        KeyMapData data;
        PolyGonData ring;
        AddRing(ring.shape, {{70, 20}, {70, 30}, {80, 30}, {80, 20}});
        AddRing(ring.shape, {{73, 23}, {73, 27}, {77, 27}, {77, 23}});
        AddRing(ring.shape, {{90, 24}, {90, 26}, {92, 26}, {92, 24}});
        ring.shape.xMin = ProjectLonLat(69, 31).x;
        ring.shape.xMax = ProjectLonLat(93, 31).x;
        ring.shape.yMin = ProjectLonLat(80, 19).y;
        ring.shape.yMax = ProjectLonLat(80, 32).y;
        PolyGonData beyond;
        AddRing(beyond.shape, {{94, 10}, {94, 12}, {96, 12}, {96, 10}});
        beyond.shape.xMin = -1.0;
        beyond.shape.yMin = -1.0;
        beyond.shape.xMax = 2.0;
        beyond.shape.yMax = 2.0;
        data.outlineShapes = {ring, beyond, PolyGonData{}};
        data.outlineCount = 1;
        QCOMPARE(IsOnLand(data, latSec, lonSec), land);
    }
};

QTEST_GUILESS_MAIN(TestLandTest)
#include "tst_landtest.moc"
