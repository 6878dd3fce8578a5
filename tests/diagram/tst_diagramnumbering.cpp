// SPDX-License-Identifier: GPL-3.0-or-later
// The tie between drawing and arithmetic: the block that the diagram search picks out
// carries the label that the sheet number appends, at every level that the diagram
// draws, in both series.
#include "engine/conversions.h"
#include "engine/numbering.h"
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
// without the "/" of the quarters and old blocks and without the leading zero of the
// two-digit blocks.
QString AppendedLabel(Series series, const DegMinSec &lat, const DegMinSec &lon, int level)
{
    const int parent = FindLevel(series, level)->parent;
    const std::string whole = ComposeNumber(series, level, DmsToSeconds(lat), DmsToSeconds(lon));
    const std::string base = ComposeNumber(series, parent, DmsToSeconds(lat), DmsToSeconds(lon));
    if (whole.size() <= base.size() || whole.compare(0, base.size(), base) != 0)
        return QStringLiteral("?") + QString::fromStdString(whole);
    QString part = QString::fromStdString(whole.substr(base.size()));
    if (part.startsWith(u'/'))
        part.remove(0, 1);
    if (part.front().isDigit())
        part = QString::number(part.toInt());
    return part;
}

// A seeded sample of points the series publishes at every level, and such points exactly on the
// dividing lines and corners of the finer levels: 36" lines (Open levels 5 and 6 share
// them) and 7'30" lines.
std::vector<Point> SamplePoints(Series series)
{
    std::vector<Point> points;
    QRandomGenerator random(20240611);
    const auto covered = [series](const Point &p) {
        return PublishedLevels(series, DmsToSeconds(p.lat), DmsToSeconds(p.lon))
               == static_cast<int>(Levels(series).size());
    };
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
    const int width = series == Series::Open ? 6 : 4;
    const int firstWest = series == Series::Open ? 66 : 68;
    for (int lat = 4; lat < 40; lat += 4)
        for (int lon = firstWest; lon < 100; lon += width)
            if (covered({Dms(lat), Dms(lon)}))
                points.push_back({Dms(lat), Dms(lon)});
    return points;
}

QByteArray Describe(const Point &p, int level)
{
    return testsupport::DmsText(p.lat) + " N, " + testsupport::DmsText(p.lon) + " E, level "
           + QByteArray::number(level);
}

// The frame that a step leaves for the next: the block found, or for the Open quarters
// the 1:50,000 sheet they divide.
int KeptLevel(Series series, int level)
{
    return series == Series::Open && level == 4 ? 3 : level;
}

bool Holds(const SheetFrame &f, const Point &p)
{
    const auto sec = [](const DegMinSec &a) { return (a.degrees * 60 + a.minutes) * 60 + a.seconds; };
    return sec(f.southLat) <= sec(p.lat) && sec(p.lat) < sec(f.northLat) && sec(f.westLong) <= sec(p.lon)
           && sec(p.lon) < sec(f.eastLong);
}

// Whether the frame is as large as a sheet of the level.
bool SheetSized(const SheetFrame &f, Series series, int level)
{
    const NumberingLevel *numbering = FindLevel(series, level);
    return DmsToSeconds(f.northLat) - DmsToSeconds(f.southLat) == numbering->blockHeightSec
           && DmsToSeconds(f.eastLong) - DmsToSeconds(f.westLong) == numbering->blockWidthSec;
}

} // namespace

class TestDiagramNumbering : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterBundledFonts(); }

    void highlightedBlockCarriesTheNumbersLabel_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<QList<int>>("levels"); // the levels the steps draw, in order
        QTest::newRow("Open Series") << Series::Open << QList<int>{2, 3, 4, 5, 6};
        QTest::newRow("old series") << Series::Old << QList<int>{2, 4, 5};
    }
    void highlightedBlockCarriesTheNumbersLabel()
    {
        QFETCH(Series, series);
        QFETCH(QList<int>, levels);
        // No image behind the canvas: the search and the numbering do not depend on the
        // pixels, and drawing is skipped, which keeps the sweep fast.
        DiagramFixture f(0, 0);
        f.recordPauses = false;
        const std::vector<Point> points = SamplePoints(series);
        QVERIFY(!points.empty());
        for (const Point &p : points) {
            f.StartAt(p.lat, p.lon, series);
            for (const int level : levels) {
                const auto next = f.Step(level);
                if (!next)
                    QFAIL(("no block found for " + Describe(p, level)).constData());
                const QString drawn =
                    SheetDiagram::BlockLabel(series, level, f.diagram.FoundColumn(), f.diagram.FoundRow());
                const QString appended = AppendedLabel(series, p.lat, p.lon, level);
                if (drawn != appended) {
                    const QByteArray what = ": diagram " + drawn.toUtf8() + ", number " + appended.toUtf8();
                    QFAIL((Describe(p, level) + what).constData());
                }
                if (!Holds(*next, p) || !SheetSized(*next, series, KeptLevel(series, level)))
                    QFAIL(("the narrowed frame misses " + Describe(p, level)).constData());
            }
        }
    }
};

QTEST_MAIN(TestDiagramNumbering)
#include "tst_diagramnumbering.moc"
