// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/conversions.h"
#include "engine/numbering.h"
#include "tests/diagram/diagramfixture.h"
#include "tests/support/pixels.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <vector>

using namespace plenmark;
using namespace diagramtest;
using namespace testsupport;

namespace {

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kPaleGreen(215, 255, 235);
const QColor kTintedRed = NotXor(kRed, kPaleGreen);

QString Deg()
{
    return QString(QChar(0x00B0));
}

// "24d25'" style shorthand for the expected value texts: d stands for the degree sign.
QString V(const char *text)
{
    return QString::fromLatin1(text).replace(u'd', Deg());
}

// Text measures in the value font (14 points, at a scale) in one style.
struct Measure {
    Canvas canvas;
    explicit Measure(bool bold, qreal scale = 1.0)
    {
        canvas.SetSize(1, 1);
        canvas.SetFontSize(14, scale);
        canvas.SetFontStyle(bold ? Canvas::Bold : Canvas::Regular);
    }
    int Width(const QString &t) const { return canvas.TextWidth(t); }
    int Height(const QString &t) const { return canvas.TextHeight(t); }
};

// The box a recorded value covers when written in the given style and scale.
QRect ValueBox(const TxtInfo &t, bool bold, qreal scale = 1.0)
{
    static const Measure regularFont(false);
    static const Measure boldFont(true);
    if (scale != 1.0) {
        const Measure m(bold, scale);
        return QRect(t.x, t.y, m.Width(t.text), m.Height(t.text));
    }
    const Measure &m = bold ? boldFont : regularFont;
    return QRect(t.x, t.y, m.Width(t.text), m.Height(t.text));
}

// A value redrawn in green in its own style: pixels that its glyphs cover fully are green,
// none left black from the first writing. (Edge pixels of the glyphs blend with what
// else is drawn there, so not every one turns green.)
bool TurnedGreen(const QImage &image, const TxtInfo &t, bool bold)
{
    Canvas alone;
    alone.SetSize(image.width(), image.height());
    alone.SetBrushStyle(Canvas::BrushStyle::Clear);
    alone.SetFontSize(14);
    alone.SetFontStyle(bold ? Canvas::Bold : Canvas::Regular);
    alone.SetFontColor(Qt::black);
    alone.TextOut(t.x, t.y, t.text);
    const QImage glyphs = alone.Image();
    const QRect box = ValueBox(t, bold).adjusted(-2, -2, 2, 2).intersected(image.rect());
    int green = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (glyphs.pixelColor(x, y) == QColor(Qt::black)) {
                if (image.pixelColor(x, y) == QColor(Qt::black))
                    return false;
                green += image.pixelColor(x, y) == kGreen;
            }
    return green >= 5;
}

// Whether two values, written alone in their own style, ink a pixel in common.
bool InkMeets(const TxtInfo &a, const TxtInfo &b, bool bold, QSize area, qreal scale = 1.0)
{
    const auto ink = [&](const TxtInfo &t) {
        Canvas alone;
        alone.SetSize(area.width(), area.height());
        alone.SetBrushStyle(Canvas::BrushStyle::Clear);
        alone.SetFontSize(14, scale);
        alone.SetFontStyle(bold ? Canvas::Bold : Canvas::Regular);
        alone.SetFontColor(Qt::black);
        alone.TextOut(t.x, t.y, t.text);
        return alone.Image();
    };
    const QImage first = ink(a);
    const QImage second = ink(b);
    const QRect common =
        ValueBox(a, bold, scale).adjusted(-2, -2, 2, 2).intersected(ValueBox(b, bold, scale).adjusted(-2, -2, 2, 2));
    for (int y = common.top(); y <= common.bottom(); ++y)
        for (int x = common.left(); x <= common.right(); ++x)
            if (first.pixelColor(x, y) != QColor(Qt::white) && second.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

// One value written on a step: where it stands, whether it is a corner value (in bold)
// and at which corner of the box it stands (0 for a division value).
struct WrittenValue {
    TxtInfo info;
    bool latitude = false;
    int corner = 0; // 1 NW, 2 NE, 3 SW, 4 SE
};

// The values the last step wrote: entries 1..columns + 1 of the top and bottom tables and
// 1..rows + 1 of the left and right ones; the first and last of each are corners.
std::vector<WrittenValue> WrittenValues(const SheetDiagram &d, const DiagramLayout &layout)
{
    std::vector<WrittenValue> values;
    const auto add = [&](const EdgeValues &table, int last, bool latitude, int firstCorner, int lastCorner) {
        for (int i = 1; i <= last; ++i)
            values.push_back(
                {table[static_cast<std::size_t>(i)], latitude, i == 1 ? firstCorner : (i == last ? lastCorner : 0)});
    };
    add(d.TopEdgeValues(), layout.columns + 1, false, 1, 2);
    add(d.BottomEdgeValues(), layout.columns + 1, false, 3, 4);
    add(d.LeftEdgeValues(), layout.rows + 1, true, 3, 1);
    add(d.RightEdgeValues(), layout.rows + 1, true, 4, 2);
    return values;
}

const EdgeValues &Table(const SheetDiagram &d, const QString &name)
{
    if (name == u"top")
        return d.TopEdgeValues();
    if (name == u"bottom")
        return d.BottomEdgeValues();
    if (name == u"left")
        return d.LeftEdgeValues();
    return d.RightEdgeValues();
}

// The sheet each level divides for the point 24d25' N, 73d25' E. The old series divides
// its 4 x 4 degree sheet at level 2, then the same 1 degree and 15' sheets as the Open
// Series at levels 4 and 5.
SheetFrame SheetAtLevel(Series series, int level)
{
    if (series == Series::Old) {
        if (level == 2)
            return Frame({.south = Dms(24), .north = Dms(28), .west = Dms(72), .east = Dms(76)});
        --level;
    }
    switch (level) {
    case 2:
        return Frame({.south = Dms(24), .north = Dms(28), .west = Dms(72), .east = Dms(78)});
    case 3:
        return Frame({.south = Dms(24), .north = Dms(25), .west = Dms(73), .east = Dms(74)});
    case 4:
    case 5:
        return Frame({.south = Dms(24, 15), .north = Dms(24, 30), .west = Dms(73, 15), .east = Dms(73, 30)});
    default:
        return Frame({.south = Dms(24, 24), .north = Dms(24, 27), .west = Dms(73, 24), .east = Dms(73, 27)});
    }
}

// The point's marker at (x, y) on a level-2 diagram: dotted red cross-hairs through it,
// read in the empty first row and first column of blocks, and a red ring round it, seen
// through the block's tint (pale green combined in not-xor).
bool MarkerAt(const QImage &image, const SheetDiagram &d, int x, int y)
{
    const auto redInColumn = [&](int cx) { return CountColour(image, QRect(cx, d.BoxTop() + 5, 1, 25), kRed); };
    const auto redInRow = [&](int cy) { return CountColour(image, QRect(d.BoxLeft() + 5, cy, 30, 1), kRed); };
    return redInColumn(x) >= 10 && redInColumn(x - 1) == 0 && redInColumn(x + 1) == 0 && redInRow(y) >= 10
           && redInRow(y - 1) == 0 && redInRow(y + 1) == 0
           && CountColour(image, QRect(x - 6, y - 6, 13, 13), kTintedRed) >= 20;
}

} // namespace

class TestSheetDiagram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterBundledFonts(); }

    // Each row starts from the index sheet and runs the steps up to its level.
    void walkThroughLevels_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("latValues");  // left entries n and n + 1
        QTest::addColumn<QStringList>("longValues"); // top entries column and column + 1
        QTest::addColumn<SheetFrame>("frameAfter");

        QTest::newRow("level 2, block T")
            << Series::Open << 2 << 4 << 2 << "T" << QStringList{V("24d00' "), V("25d00' ")}
            << QStringList{V("73d00'"), V("74d00'")}
            << Frame({.south = Dms(24), .north = Dms(25), .west = Dms(73), .east = Dms(74)});
        QTest::newRow("level 3, block 7")
            << Series::Open << 3 << 3 << 2 << "7" << QStringList{V("24d15' "), V("24d30' ")}
            << QStringList{V("73d15'"), V("73d30'")}
            << Frame({.south = Dms(24, 15), .north = Dms(24, 30), .west = Dms(73, 15), .east = Dms(73, 30)});
        QTest::newRow("level 4, quarter NE, frame kept")
            << Series::Open << 4 << 1 << 2 << "NE" << QStringList{V("24d22'30\" "), V("24d30' ")}
            << QStringList{V("73d22'30\""), V("73d30'")}
            << Frame({.south = Dms(24, 15), .north = Dms(24, 30), .west = Dms(73, 15), .east = Dms(73, 30)});
        QTest::newRow("level 5, block I")
            << Series::Open << 5 << 2 << 4 << "I" << QStringList{V("24d24' "), V("24d27' ")}
            << QStringList{V("73d24'"), V("73d27'")}
            << Frame({.south = Dms(24, 24), .north = Dms(24, 27), .west = Dms(73, 24), .east = Dms(73, 27)});
        QTest::newRow("level 6, block 9")
            << Series::Open << 6 << 4 << 2 << "9" << QStringList{V("24d24'36\" "), V("24d25'12\" ")}
            << QStringList{V("73d24'36\""), V("73d25'12\"")}
            << Frame({.south = Dms(24, 24, 36),
                      .north = Dms(24, 25, 12),
                      .west = Dms(73, 24, 36),
                      .east = Dms(73, 25, 12)});
        // The old series: the 4 x 4 degree sheet lettered down the columns, then 1:50,000
        // blocks numbered as the Open ones, then quarters that end the run and so keep
        // the quarter as the frame.
        QTest::newRow("old level 2, block H")
            << Series::Old << 2 << 4 << 2 << "H" << QStringList{V("24d00' "), V("25d00' ")}
            << QStringList{V("73d00'"), V("74d00'")}
            << Frame({.south = Dms(24), .north = Dms(25), .west = Dms(73), .east = Dms(74)});
        QTest::newRow("old level 4, block 7")
            << Series::Old << 4 << 3 << 2 << "7" << QStringList{V("24d15' "), V("24d30' ")}
            << QStringList{V("73d15'"), V("73d30'")}
            << Frame({.south = Dms(24, 15), .north = Dms(24, 30), .west = Dms(73, 15), .east = Dms(73, 30)});
        QTest::newRow("old level 5, quarter NE")
            << Series::Old << 5 << 1 << 2 << "NE" << QStringList{V("24d22'30\" "), V("24d30' ")}
            << QStringList{V("73d22'30\""), V("73d30'")}
            << Frame({.south = Dms(24, 22, 30), .north = Dms(24, 30), .west = Dms(73, 22, 30), .east = Dms(73, 30)});
    }
    void walkThroughLevels()
    {
        QFETCH(Series, series);
        QFETCH(int, level);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, label);
        QFETCH(QStringList, latValues);
        QFETCH(QStringList, longValues);
        QFETCH(SheetFrame, frameAfter);

        DiagramFixture f;
        f.StartAt(Dms(24, 25), Dms(73, 25), series);
        QVERIFY(f.RunLevels(level - 1));
        const auto next = f.Step(level, QStringLiteral("G43T07"));
        const SheetDiagram &s = f.diagram;
        QCOMPARE(f.shownNumber, QStringLiteral("G43T07"));
        QCOMPARE(s.FoundRow(), row);
        QCOMPARE(s.FoundColumn(), column);
        QCOMPARE(SheetDiagram::BlockLabel(series, level, column, row), label);
        QCOMPARE(next, std::optional<SheetFrame>(frameAfter));
        QCOMPARE(s.StepFrame(), SheetAtLevel(series, level));

        // The four bounding values, on both sides, read as expected and turned green.
        const QImage image = f.canvas.Image();
        const int n = s.LastLabelIndex() - row;
        for (int k = 0; k < 2; ++k) {
            const auto latIndex = static_cast<std::size_t>(n + k);
            const auto longIndex = static_cast<std::size_t>(column + k);
            QCOMPARE(s.LeftEdgeValues()[latIndex].text, latValues[k]);
            QCOMPARE(s.RightEdgeValues()[latIndex].text, u' ' + latValues[k]);
            QCOMPARE(s.TopEdgeValues()[longIndex].text, longValues[k]);
            QCOMPARE(s.BottomEdgeValues()[longIndex].text, longValues[k]);
            // Corner values (first and last entries) were written in bold.
            const bool latBold = n + k == 1 || n + k == s.LastLabelIndex();
            const bool longBold = column + k == 1 || column + k == DiagramLayoutForLevel(series, level)->columns + 1;
            QVERIFY2(TurnedGreen(image, s.LeftEdgeValues()[latIndex], latBold), qPrintable(latValues[k]));
            QVERIFY2(TurnedGreen(image, s.RightEdgeValues()[latIndex], latBold), qPrintable(latValues[k]));
            QVERIFY2(TurnedGreen(image, s.TopEdgeValues()[longIndex], longBold), qPrintable(longValues[k]));
            QVERIFY2(TurnedGreen(image, s.BottomEdgeValues()[longIndex], longBold), qPrintable(longValues[k]));
        }
        // A value that does not bound the block stays black.
        const int otherLat = n == 1 ? s.LastLabelIndex() : 1;
        QCOMPARE(CountColour(image, ValueBox(s.LeftEdgeValues()[static_cast<std::size_t>(otherLat)], true), kGreen), 0);

        // The block is tinted inside the found rectangle.
        const int side = s.BoxWidth() / DiagramLayoutForLevel(series, level)->columns;
        const QRect block(s.BoxLeft() + (column - 1) * side, s.BoxTop() + (row - 1) * side, side, side);
        QCOMPARE(s.MarkPolygon()[0], block.topLeft() + QPoint(3, 3));
        QCOMPARE(s.MarkPolygon()[2], block.topLeft() + QPoint(side - 3, side - 3));
        QCOMPARE(s.MarkPolygon()[4], s.MarkPolygon()[0]);
        QVERIFY(CountColour(image, block, kPaleGreen) > side * side / 2);
    }

    // Every value of every step stands inside the 1045 x 703 drawing area and clear of
    // the others: values a blank apart at least where they share a line of writing, so
    // that no two read as one. The latitude and longitude at one corner stand diagonally
    // off it and their line boxes share the empty margin below the one and above the
    // other: they only must not touch. The same holds where the canvas wishes its text
    // larger, for a drawing shown small: the values grow as far as that allows.
    void valuesStandClear_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<int>("level");
        QTest::addColumn<DegMinSec>("lat");
        QTest::addColumn<DegMinSec>("lon");
        QTest::addColumn<qreal>("wish");

        struct Place {
            const char *name;
            DegMinSec lat;
            DegMinSec lon;
        };
        // Two-digit minutes and seconds everywhere give the widest values.
        const Place open[] = {{"24d25' N 73d25' E", Dms(24, 25), Dms(73, 25)},
                              {"27d59'24\" N 96d58'48\" E", Dms(27, 59, 24), Dms(96, 58, 48)},
                              {"8d11'59\" N 77d33'11\" E", Dms(8, 11, 59), Dms(77, 33, 11)}};
        const Place old[] = {{"24d25' N 73d25' E", Dms(24, 25), Dms(73, 25)},
                             {"35d52'40\" N 77d58'48\" E", Dms(35, 52, 40), Dms(77, 58, 48)}};
        for (const qreal wish : {1.0, 1.5, 3.0}) {
            const QByteArray larger = wish == 1.0 ? QByteArray() : ", text wished " + QByteArray::number(wish);
            for (int level = 2; level <= 6; ++level)
                for (const Place &p : open)
                    QTest::addRow("Open %d, %s%s", level, p.name, larger.constData())
                        << Series::Open << level << p.lat << p.lon << wish;
            for (int level : {2, 4, 5})
                for (const Place &p : old)
                    QTest::addRow("old %d, %s%s", level, p.name, larger.constData())
                        << Series::Old << level << p.lat << p.lon << wish;
        }
    }
    void valuesStandClear()
    {
        QFETCH(Series, series);
        QFETCH(int, level);
        QFETCH(DegMinSec, lat);
        QFETCH(DegMinSec, lon);
        QFETCH(qreal, wish);
        QVERIFY(IsNumbered(series, DmsToSeconds(lat), DmsToSeconds(lon)));

        DiagramFixture f(1045, 703);
        f.canvas.SetTextWish(wish);
        f.StartAt(lat, lon, series);
        QVERIFY(f.RunLevels(level));
        const auto layout = DiagramLayoutForLevel(series, level);
        QVERIFY(layout.has_value());
        const qreal scale = f.diagram.ValueScale();
        QVERIFY(scale >= 1.0 && scale <= wish);

        const QRect area(0, 0, 1045, 703);
        const int blank = Measure(false, scale).Width(QStringLiteral(" "));
        const std::vector<WrittenValue> values = WrittenValues(f.diagram, *layout);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const WrittenValue &a = values[i];
            const QRect boxA = ValueBox(a.info, a.corner != 0, scale);
            QVERIFY2(area.contains(boxA), qPrintable(a.info.text));
            for (std::size_t j = i + 1; j < values.size(); ++j) {
                const WrittenValue &b = values[j];
                const QString pair = a.info.text + u'|' + b.info.text;
                if (a.corner != 0 && a.corner == b.corner && a.latitude != b.latitude) {
                    QVERIFY2(!InkMeets(a.info, b.info, true, area.size(), scale), qPrintable(pair));
                    continue;
                }
                const QRect boxB = ValueBox(b.info, b.corner != 0, scale);
                QVERIFY2(!boxA.adjusted(-blank, 0, blank, 0).intersects(boxB), qPrintable(pair));
            }
        }
    }

    void labelsGrowWithinTheirBlocks_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<int>("level");
        QTest::addColumn<qreal>("wish");
        for (const qreal wish : {1.5, 3.0}) {
            for (int level = 2; level <= 6; ++level)
                QTest::addRow("Open %d, text wished %g", level, wish) << Series::Open << level << wish;
            for (int level : {2, 4, 5})
                QTest::addRow("old %d, text wished %g", level, wish) << Series::Old << level << wish;
        }
    }
    // Where the canvas wishes its text larger, the block labels grow as far as the
    // wish, or as their blocks allow: each label's ink (but that of the tinted block)
    // stays inside its block, well clear of its lines, and takes no more than four
    // fifths of it across and down.
    void labelsGrowWithinTheirBlocks()
    {
        QFETCH(Series, series);
        QFETCH(int, level);
        QFETCH(qreal, wish);
        DiagramFixture f(1045, 703);
        f.canvas.SetTextWish(wish);
        f.StartAt(Dms(24, 25), Dms(73, 25), series);
        QVERIFY(f.RunLevels(level));
        const SheetDiagram &d = f.diagram;
        QVERIFY2(d.LabelScale() > 1.0 && d.LabelScale() <= wish, QByteArray::number(d.LabelScale()));
        const auto layout = DiagramLayoutForLevel(series, level);
        QVERIFY(layout.has_value());
        const int side = d.BoxWidth() / layout->columns;
        const QImage image = f.canvas.Image();
        for (int row = 1; row <= layout->rows; ++row)
            for (int column = 1; column <= layout->columns; ++column) {
                if (row == d.FoundRow() && column == d.FoundColumn())
                    continue; // tinted
                const QRect block(d.BoxLeft() + (column - 1) * side, d.BoxTop() + (row - 1) * side, side, side);
                // The search's not-xor lines leave blue over the black edges: looked for
                // inside them, the label must not reach them.
                const QRect inside = block.adjusted(6, 6, -6, -6);
                QRect ink;
                for (int y = inside.top(); y <= inside.bottom(); ++y)
                    for (int x = inside.left(); x <= inside.right(); ++x) {
                        const QColor c = image.pixelColor(x, y);
                        if (c.blue() > 160 && c.red() < 96 && c.green() < 96)
                            ink |= QRect(x, y, 1, 1);
                    }
                const QString label = SheetDiagram::BlockLabel(series, level, column, row);
                QVERIFY2(!ink.isEmpty(), qPrintable(label));
                QVERIFY2(inside.adjusted(1, 1, -1, -1).contains(ink),
                         qPrintable(label
                                    + QStringLiteral(": %1,%2 %3x%4 in %5,%6 %7x%8")
                                          .arg(ink.x())
                                          .arg(ink.y())
                                          .arg(ink.width())
                                          .arg(ink.height())
                                          .arg(block.x())
                                          .arg(block.y())
                                          .arg(block.width())
                                          .arg(block.height())));
                QVERIFY2(ink.width() <= side * 4 / 5 && ink.height() <= side * 4 / 5, qPrintable(label));
            }
    }

    void markerAtStepOne()
    {
        DiagramFixture f;
        f.StartAt(Dms(24, 25), Dms(73, 25));
        QVERIFY(f.RunLevels(2));
        QVERIFY(MarkerAt(f.canvas.Image(), f.diagram, f.diagram.BoxLeft() + 156, f.diagram.BoxTop() + 394));
    }

    // Regression: the point read again after the search's pauses put the marker at the
    // changed point, outside the block found. The entry boxes change the point at every
    // pause; the search keeps the point it was given.
    void pointChangedDuringSearch()
    {
        DiagramFixture f;
        f.StartAt(Dms(24, 25), Dms(73, 25));
        QVERIFY(f.diagram.SetUpStep(Series::Open, 2, f.frame));
        QCOMPARE(QPoint(f.diagram.BoxLeft(), f.diagram.BoxTop()), QPoint(170, 130));
        f.onPause = [&f] {
            f.pointLat = Dms(27, 50);
            f.pointLong = Dms(77, 50);
        };
        const auto next = f.diagram.LocateBlock(f.pointLat, f.pointLong);
        QCOMPARE(f.diagram.FoundRow(), 4);
        QCOMPARE(f.diagram.FoundColumn(), 2);
        QCOMPARE(next, std::optional<SheetFrame>(
                           Frame({.south = Dms(24), .north = Dms(25), .west = Dms(73), .east = Dms(74)})));
        QVERIFY(MarkerAt(f.canvas.Image(), f.diagram, 170 + 156, 130 + 394));
    }

    void pointOnDividingLines()
    {
        DiagramFixture f;
        f.StartAt(Dms(24, 30), Dms(73, 30));
        QVERIFY(f.RunLevels(3));
        QCOMPARE(f.diagram.FoundRow(), 2);
        QCOMPARE(f.diagram.FoundColumn(), 3);
        QCOMPARE(SheetDiagram::BlockLabel(Series::Open, 3, 3, 2), QStringLiteral("10"));
        QCOMPARE(f.frame,
                 Frame({.south = Dms(24, 30), .north = Dms(24, 45), .west = Dms(73, 30), .east = Dms(73, 45)}));

        const QImage image = f.canvas.Image();
        const int left = f.diagram.BoxLeft();
        const int top = f.diagram.BoxTop();
        // Horizontal line i lies at top + 110 i, vertical line j at left + 110 (j - 1).
        // The search band is 9 pixels wide: 3 pixels off the line it shows yellow; on the
        // line itself the bounding lines are red and the lower extra match is not.
        const auto horizontal = [&](int i, int offset) { return image.pixelColor(left + 20, top + 110 * i + offset); };
        const auto vertical = [&](int j, int offset) {
            return image.pixelColor(left + 110 * (j - 1) + offset, top + 20);
        };
        for (int i : {1, 2, 3})
            QCOMPARE(horizontal(i, 3), kYellow);
        QCOMPARE(horizontal(1, 0), kRed);
        QCOMPARE(horizontal(2, 0), kRed);
        QVERIFY(horizontal(3, 0) != kRed);
        QVERIFY(horizontal(4, -3) != kYellow);
        QVERIFY(horizontal(0, 3) != kYellow);
        for (int j : {2, 3, 4})
            QCOMPARE(vertical(j, 3), kYellow);
        QCOMPARE(vertical(3, 0), kRed);
        QCOMPARE(vertical(4, 0), kRed);
        QVERIFY(vertical(2, 0) != kRed);
        QVERIFY(vertical(1, 3) != kYellow);
        QVERIFY(vertical(5, -3) != kYellow);
    }

    void edgeValues_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("linesOut"); // text lines further from the box than the corners

        QTest::newRow("2 west corner") << Series::Open << 2 << "top" << 1 << V("72d00'") << true << 0;
        for (int k = 2; k <= 6; ++k) {
            const QString value = V(QByteArray::number(71 + k).append("d00'").constData());
            QTest::addRow("2 top division %d", k) << Series::Open << 2 << "top" << k << value << false << 0;
            QTest::addRow("2 bottom division %d", k) << Series::Open << 2 << "bottom" << k << value << false << 0;
        }
        QTest::newRow("2 east corner top") << Series::Open << 2 << "top" << 7 << V("78d00'") << true << 0;
        QTest::newRow("2 east corner bottom") << Series::Open << 2 << "bottom" << 7 << V("78d00'") << true << 0;
        QTest::newRow("2 south corner left") << Series::Open << 2 << "left" << 1 << V("24d00' ") << true << 0;
        QTest::newRow("2 south corner right") << Series::Open << 2 << "right" << 1 << V(" 24d00' ") << true << 0;
        QTest::newRow("2 left division 2") << Series::Open << 2 << "left" << 2 << V("25d00' ") << false << 0;
        QTest::newRow("2 right division 4") << Series::Open << 2 << "right" << 4 << V(" 27d00' ") << false << 0;
        QTest::newRow("2 north corner left") << Series::Open << 2 << "left" << 5 << V("28d00' ") << true << 0;
        QTest::newRow("2 north corner right") << Series::Open << 2 << "right" << 5 << V(" 28d00' ") << true << 0;
        QTest::newRow("3 top division 2") << Series::Open << 3 << "top" << 2 << V("73d15'") << false << 0;
        QTest::newRow("3 east corner") << Series::Open << 3 << "top" << 5 << V("74d00'") << true << 0;
        QTest::newRow("4 top division") << Series::Open << 4 << "top" << 2 << V("73d22'30\"") << false << 0;
        QTest::newRow("4 left division") << Series::Open << 4 << "left" << 2 << V("24d22'30\" ") << false << 0;
        QTest::newRow("4 east corner, no seconds") << Series::Open << 4 << "top" << 3 << V("73d30'") << true << 0;
        QTest::newRow("4 north corner") << Series::Open << 4 << "right" << 3 << V(" 24d30' ") << true << 0;
        QTest::newRow("5 west corner, seconds") << Series::Open << 5 << "top" << 1 << V("73d15'00\"") << true << 0;
        QTest::newRow("5 east corner, seconds") << Series::Open << 5 << "bottom" << 6 << V("73d30'00\"") << true << 0;
        QTest::newRow("5 north corner, seconds") << Series::Open << 5 << "left" << 6 << V("24d30'00\" ") << true << 0;
        QTest::newRow("5 division, whole minutes") << Series::Open << 5 << "top" << 2 << V("73d18'") << false << 0;
        QTest::newRow("5 left division 5") << Series::Open << 5 << "left" << 5 << V("24d27' ") << false << 0;
        QTest::newRow("6 west corner, no seconds") << Series::Open << 6 << "top" << 1 << V("73d24'") << true << 0;
        QTest::newRow("6 south corner") << Series::Open << 6 << "left" << 1 << V("24d24' ") << true << 0;
        const char *const sixths[] = {"73d24'36\"", "73d25'12\"", "73d25'48\"", "73d26'24\""};
        // 36" columns are narrower than these values: every second one stands a line further out.
        const int sixthsOut[] = {0, 1, 0, 1};
        for (int k = 2; k <= 5; ++k)
            QTest::addRow("6 top division %d", k)
                << Series::Open << 6 << "top" << k << V(sixths[k - 2]) << false << sixthsOut[k - 2];
        QTest::newRow("6 bottom division 3") << Series::Open << 6 << "bottom" << 3 << V(sixths[1]) << false << 1;
        QTest::newRow("6 bottom division 4") << Series::Open << 6 << "bottom" << 4 << V(sixths[2]) << false << 0;
        QTest::newRow("6 left division 2") << Series::Open << 6 << "left" << 2 << V("24d24'36\" ") << false << 0;
        QTest::newRow("6 right division 5") << Series::Open << 6 << "right" << 5 << V(" 24d26'24\" ") << false << 0;
        // The old 4 x 4 degree sheet has five values a side, the quarters of a 15' sheet three.
        QTest::newRow("old 2 west corner") << Series::Old << 2 << "top" << 1 << V("72d00'") << true << 0;
        QTest::newRow("old 2 top division 4") << Series::Old << 2 << "top" << 4 << V("75d00'") << false << 0;
        QTest::newRow("old 2 east corner") << Series::Old << 2 << "bottom" << 5 << V("76d00'") << true << 0;
        QTest::newRow("old 2 left division 3") << Series::Old << 2 << "left" << 3 << V("26d00' ") << false << 0;
        QTest::newRow("old 2 north corner") << Series::Old << 2 << "right" << 5 << V(" 28d00' ") << true << 0;
        QTest::newRow("old 4 top division 2") << Series::Old << 4 << "top" << 2 << V("73d15'") << false << 0;
        QTest::newRow("old 4 east corner") << Series::Old << 4 << "top" << 5 << V("74d00'") << true << 0;
        QTest::newRow("old 5 top division") << Series::Old << 5 << "top" << 2 << V("73d22'30\"") << false << 0;
        QTest::newRow("old 5 east corner, no seconds") << Series::Old << 5 << "top" << 3 << V("73d30'") << true << 0;
    }
    void edgeValues()
    {
        QFETCH(Series, series);
        QFETCH(int, level);
        QFETCH(QString, table);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(int, linesOut);

        DiagramFixture f;
        QVERIFY(
            f.diagram.FindNumberAfterIndexNo(series, level, SheetAtLevel(series, level), {}, Dms(24, 25), Dms(73, 25)));

        const SheetDiagram &s = f.diagram;
        const TxtInfo &entry = Table(s, table)[static_cast<std::size_t>(index)];
        QCOMPARE(entry.text, text);

        // Placed from its measures in its own style: bold corners measure wider.
        const Measure m(bold);
        const int columns = DiagramLayoutForLevel(series, level)->columns;
        const int rows = DiagramLayoutForLevel(series, level)->rows;
        if (table == u"top" || table == u"bottom") {
            const int lineX = s.BoxLeft() + (index - 1) * (s.BoxWidth() / columns);
            const int h = m.Height(text);
            QCOMPARE(entry.x, lineX - m.Width(text) / 2);
            QCOMPARE(entry.y, table == u"top" ? s.BoxTop() - (h + h / 4) - linesOut * h
                                              : s.BoxTop() + s.BoxHeight() + h / 2 + linesOut * h);
        } else {
            const int lineY = s.BoxTop() + s.BoxHeight() - (index - 1) * (s.BoxHeight() / rows);
            QCOMPARE(entry.y, lineY - m.Height(text) / 2);
            QCOMPARE(entry.x, table == u"left" ? s.BoxLeft() - m.Width(text) : s.BoxLeft() + s.BoxWidth());
        }
    }

    // The label drawn in a block is exactly the expected text, centred in the block.
    void blockLabels_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");

        const char *const topRow[] = {"A", "B", "C", "D", "E", "F"};
        for (int c = 1; c <= 6; ++c)
            QTest::addRow("2 top row %s", topRow[c - 1]) << Series::Open << 2 << c << 1 << topRow[c - 1];
        QTest::newRow("2 bottom row S") << Series::Open << 2 << 1 << 4 << "S";
        QTest::newRow("2 bottom row X") << Series::Open << 2 << 6 << 4 << "X";
        for (int r = 1; r <= 4; ++r)
            QTest::addRow("3 first column %d", r) << Series::Open << 3 << 1 << r << QString::number(r);
        QTest::newRow("3 second column heads 5") << Series::Open << 3 << 2 << 1 << "5";
        QTest::newRow("3 last block 16") << Series::Open << 3 << 4 << 4 << "16";
        QTest::newRow("4 NW") << Series::Open << 4 << 1 << 1 << "NW";
        QTest::newRow("4 NE") << Series::Open << 4 << 2 << 1 << "NE";
        QTest::newRow("4 SW bottom left") << Series::Open << 4 << 1 << 2 << "SW";
        QTest::newRow("4 SE bottom right") << Series::Open << 4 << 2 << 2 << "SE";
        QTest::newRow("5 A") << Series::Open << 5 << 1 << 1 << "A";
        QTest::newRow("5 F starts row 2") << Series::Open << 5 << 1 << 2 << "F";
        QTest::newRow("5 Y") << Series::Open << 5 << 5 << 5 << "Y";
        QTest::newRow("6 first column ends 5") << Series::Open << 6 << 1 << 5 << "5";
        QTest::newRow("6 last column starts 21") << Series::Open << 6 << 5 << 1 << "21";
        QTest::newRow("6 last block 25") << Series::Open << 6 << 5 << 5 << "25";
        // Old letters run down the columns.
        const char *const firstColumn[] = {"A", "B", "C", "D"};
        for (int r = 1; r <= 4; ++r)
            QTest::addRow("old 2 first column %s", firstColumn[r - 1])
                << Series::Old << 2 << 1 << r << firstColumn[r - 1];
        QTest::newRow("old 2 second column heads E") << Series::Old << 2 << 2 << 1 << "E";
        QTest::newRow("old 2 H") << Series::Old << 2 << 2 << 4 << "H";
        QTest::newRow("old 2 last block P") << Series::Old << 2 << 4 << 4 << "P";
        QTest::newRow("old 4 second column 7") << Series::Old << 4 << 2 << 3 << "7";
        QTest::newRow("old 4 last block 16") << Series::Old << 4 << 4 << 4 << "16";
        QTest::newRow("old 5 NE") << Series::Old << 5 << 2 << 1 << "NE";
        QTest::newRow("old 5 SW") << Series::Old << 5 << 1 << 2 << "SW";
    }
    void blockLabels()
    {
        QFETCH(Series, series);
        QFETCH(int, level);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, label);

        QCOMPARE(SheetDiagram::BlockLabel(series, level, column, row), label);

        const auto layout = DiagramLayoutForLevel(series, level);
        QVERIFY(layout.has_value());
        DiagramFixture f;
        QVERIFY(f.diagram.SetUpStep(series, level, SheetAtLevel(series, level)));
        f.diagram.WriteBlockLabels(100, 80);
        QCOMPARE(int(f.pauses.size()), layout->columns * layout->rows);

        const int cw = layout->boxWidth / layout->columns;
        const int rh = SheetDiagram::kBoxHeight / layout->rows;
        Canvas expected;
        expected.SetSize(f.canvas.Width(), f.canvas.Height());
        expected.SetBrushStyle(Canvas::BrushStyle::Clear);
        expected.SetFontSize(26);
        expected.SetFontColor(QColor(0, 0, 255));
        const int cx = 100 + cw / 2 + (column - 1) * cw;
        const int cy = 80 + rh / 2 + (row - 1) * rh;
        expected.TextOut(cx - expected.TextWidth(label) / 2, cy - expected.TextHeight(label) / 2, label);

        const QRect block(100 + (column - 1) * cw, 80 + (row - 1) * rh, cw, rh);
        QCOMPARE(f.canvas.Image().copy(block), expected.Image().copy(block));
    }

    // Levels that the diagram does not draw, the old 1:100,000 quarters among them: no
    // layout, no label and a step that draws nothing and finds nothing.
    void levelsWithoutADrawing_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<int>("level");
        QTest::newRow("Open index sheet") << Series::Open << 1;
        QTest::newRow("Open past 1:2,000") << Series::Open << 7;
        QTest::newRow("old index sheet") << Series::Old << 1;
        QTest::newRow("old 1:100,000 quarters") << Series::Old << 3;
        QTest::newRow("old past 1:25,000") << Series::Old << 6;
    }
    void levelsWithoutADrawing()
    {
        QFETCH(Series, series);
        QFETCH(int, level);
        QVERIFY(!DiagramLayoutForLevel(series, level).has_value());
        QCOMPARE(SheetDiagram::BlockLabel(series, level, 1, 1), QString());
        DiagramFixture f;
        f.StartAt(Dms(24, 25), Dms(73, 25), series);
        const SheetFrame before = f.frame;
        QVERIFY(!f.Step(level));
        QVERIFY(f.pauses.empty());
        QCOMPARE(f.frame, before);
        QCOMPARE(CountColour(f.canvas.Image(), f.canvas.Image().rect(), QColor(Qt::black)), 0);
    }

    void drawOuterRectPauses_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<int>("level");
        QTest::newRow("1:1,000,000 box, 660 wide") << Series::Open << 2;
        QTest::newRow("square box") << Series::Open << 4;
        QTest::newRow("old 1:1,000,000 box, square") << Series::Old << 2;
    }
    void drawOuterRectPauses()
    {
        QFETCH(Series, series);
        QFETCH(int, level);
        DiagramFixture f;
        QVERIFY(f.diagram.SetUpStep(series, level, SheetAtLevel(series, level)));
        f.diagram.DrawOuterRect(50, 60, 1);
        QCOMPARE(int(f.pauses.size()), 440);
        for (const auto &p : f.pauses)
            QVERIFY(p.seconds == 0 && p.milliseconds == 1);
        // The chain closes on its starting corner after passing along all four edges.
        QCOMPARE(f.canvas.PenPos(), QPoint(50, 60));
        const QImage image = f.canvas.Image();
        const int w = DiagramLayoutForLevel(series, level)->boxWidth;
        QCOMPARE(f.diagram.BoxWidth(), w);
        for (const QPoint &edge :
             {QPoint(50 + w / 2, 60), QPoint(50 + w, 60 + 220), QPoint(50 + w / 2, 60 + 440), QPoint(50, 60 + 220)})
            QCOMPARE(image.pixelColor(edge), QColor(Qt::black));
        QCOMPARE(image.pixelColor(50 + w / 2, 60 + 220), QColor(Qt::white));
    }

    void writeCornerValuesPauses()
    {
        DiagramFixture f;
        QVERIFY(f.diagram.SetUpStep(Series::Open, 3, SheetAtLevel(Series::Open, 3)));
        f.diagram.WriteCornerValues(200);
        QCOMPARE(int(f.pauses.size()), 9);
        for (const auto &p : f.pauses)
            QVERIFY(p.seconds == 0 && p.milliseconds == 200);
        // The corners of the step's sheet, in the first and last entries.
        const SheetDiagram &d = f.diagram;
        QCOMPARE(d.TopEdgeValues()[1].text, V("73d00'"));
        QCOMPARE(d.BottomEdgeValues()[5].text, V("74d00'"));
        QCOMPARE(d.LeftEdgeValues()[1].text, V("24d00' "));
        QCOMPARE(d.RightEdgeValues()[5].text, V(" 25d00' "));
        QCOMPARE(f.canvas.CurrentFontStyle(), unsigned(Canvas::Regular));
    }

    // A point that no block of the sheet holds (changed in an entry box during the steps)
    // ends the step with nothing narrowed, highlighted or tinted.
    void noBlock_data()
    {
        QTest::addColumn<DegMinSec>("lat");
        QTest::addColumn<DegMinSec>("lon");
        QTest::newRow("north of the sheet") << Dms(30, 10) << Dms(73, 25);
        QTest::newRow("south of the sheet") << Dms(23, 59, 59) << Dms(73, 25);
        QTest::newRow("west of the sheet") << Dms(24, 25) << Dms(71, 59, 59);
        QTest::newRow("east of the sheet") << Dms(24, 25) << Dms(79, 1);
        // Regression: a match on the top line gave a block north of the sheet.
        QTest::newRow("on the north edge") << Dms(28) << Dms(73, 25);
        // Regression: a match on the east line read edge entry 8, past the tables.
        QTest::newRow("on the east edge") << Dms(24, 25) << Dms(78);
    }
    void noBlock()
    {
        QFETCH(DegMinSec, lat);
        QFETCH(DegMinSec, lon);
        DiagramFixture f;
        // A step that found its block first, so that there is an outline to keep.
        f.StartAt(Dms(24, 25), Dms(73, 25));
        const SheetFrame index = f.frame;
        QVERIFY(f.diagram.FindNumberAfterIndexNo(Series::Open, 2, index, {}, f.pointLat, f.pointLong));
        const auto polygon = f.diagram.MarkPolygon();

        f.pointLat = lat;
        f.pointLong = lon;
        QVERIFY(!f.Step(2));
        QVERIFY(f.diagram.FoundRow() == -1 || f.diagram.FoundColumn() == -1);
        QCOMPARE(f.frame, index);
        QCOMPARE(f.diagram.MarkPolygon(), polygon);
        const QImage image = f.canvas.Image();
        QCOMPARE(CountColour(image, image.rect(), kPaleGreen), 0);
        QCOMPARE(CountColour(image, image.rect(), kRed), 0);
        QCOMPARE(CountColour(image, image.rect(), kGreen), 0);
    }
};

QTEST_MAIN(TestSheetDiagram)
#include "tst_sheetdiagram.moc"
