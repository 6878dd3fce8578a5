// SPDX-License-Identifier: GPL-3.0-or-later
// The tie between drawing and arithmetic: the block that the diagram search picks out
// carries the label that the sheet number appends, at every level from 1:250,000 down.
#include "engine/sheetnumber.h"
#include "tests/diagram/diagramfixture.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>

#include <vector>

using namespace plenmark;
using namespace diagramtest;

namespace {

struct Point {
    DegMinSec lat;
    DegMinSec lon;
};

DegMinSec FromSeconds(int total)
{
    return DegMinSec{total / 3600, total / 60 % 60, total % 60};
}

// The component that the sheet number appends at `level`, as the diagram writes it:
// without the "/" of level 4 and without the leading zero of the two-digit blocks.
QString AppendedLabel(const DegMinSec &lat, const DegMinSec &lon, int level)
{
    static const int parent[] = {0, 0, 1, 2, 3, 3, 5};
    const std::string whole = ComposeSheetNumber(lon, lat, level);
    const std::string base = ComposeSheetNumber(lon, lat, parent[level]);
    if (whole.size() <= base.size() || whole.compare(0, base.size(), base) != 0)
        return QStringLiteral("?") + QString::fromStdString(whole);
    QString part = QString::fromStdString(whole.substr(base.size()));
    if (part.startsWith(u'/'))
        part.remove(0, 1);
    if (level == 3 || level == 6)
        part = QString::number(part.toInt());
    return part;
}

// A seeded sample of covered points, and covered points exactly on the dividing lines and
// corners of the finer levels: 36" lines (levels 5 and 6 share them) and 7'30" lines.
std::vector<Point> SamplePoints()
{
    std::vector<Point> points;
    QRandomGenerator random(20240611);
    const auto covered = [](const Point &p) { return IsPointCovered(p.lon, p.lat); };
    while (points.size() < 2000) {
        const Point p{FromSeconds(random.bounded(4 * 3600, 40 * 3600)),
                      FromSeconds(random.bounded(64 * 3600, 100 * 3600))};
        if (covered(p))
            points.push_back(p);
    }
    const auto onLine = [&random](int lowDegree, int highDegree) {
        const int degree = random.bounded(lowDegree, highDegree);
        const int inDegree = random.bounded(2) == 0 ? 36 * random.bounded(100) : 450 * random.bounded(8);
        return FromSeconds(degree * 3600 + inDegree);
    };
    for (int n = 0; n < 600;) {
        const Point p{onLine(4, 40), onLine(64, 100)};
        if (covered(p)) {
            points.push_back(p);
            ++n;
        }
    }
    // Corners of index sheets: both edges at once at every level.
    for (int lat = 4; lat < 40; lat += 4)
        for (int lon = 66; lon < 100; lon += 6)
            if (covered({Dms(lat), Dms(lon)}))
                points.push_back({Dms(lat), Dms(lon)});
    return points;
}

QByteArray Describe(const Point &p, int level)
{
    return testsupport::DmsText(p.lat) + " N, " + testsupport::DmsText(p.lon) + " E, level "
           + QByteArray::number(level);
}

bool Holds(const SheetFrame &f, const Point &p)
{
    const auto sec = [](const DegMinSec &a) { return (a.degrees * 60 + a.minutes) * 60 + a.seconds; };
    return sec(f.southLat) <= sec(p.lat) && sec(p.lat) < sec(f.northLat) && sec(f.westLong) <= sec(p.lon)
           && sec(p.lon) < sec(f.eastLong);
}

} // namespace

class TestDiagramNumbering : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterBundledFonts(); }

    void highlightedBlockCarriesTheNumbersLabel()
    {
        // No image behind the canvas: the search and the numbering do not depend on the
        // pixels, and drawing is skipped, which keeps the sweep fast.
        DiagramFixture f(0, 0);
        f.recordPauses = false;
        const std::vector<Point> points = SamplePoints();
        QVERIFY(!points.empty());
        for (const Point &p : points) {
            f.StartAt(p.lat, p.lon);
            for (int level = 2; level <= 6; ++level) {
                if (!f.diagram.FindNumberAfterIndexNo(level, p.lat, p.lon))
                    QFAIL(("no block found for " + Describe(p, level)).constData());
                const QString drawn = SheetDiagram::BlockLabel(level, f.diagram.FoundColumn(), f.diagram.FoundRow());
                const QString appended = AppendedLabel(p.lat, p.lon, level);
                if (drawn != appended) {
                    const QByteArray what = ": diagram " + drawn.toUtf8() + ", number " + appended.toUtf8();
                    QFAIL((Describe(p, level) + what).constData());
                }
                const auto &narrowed = f.state.frameHistory[level == 4 ? 3 : level];
                if (!narrowed || !Holds(*narrowed, p))
                    QFAIL(("the narrowed frame misses " + Describe(p, level)).constData());
            }
        }
    }
};

QTEST_MAIN(TestDiagramNumbering)
#include "tst_diagramnumbering.moc"
