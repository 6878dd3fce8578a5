// SPDX-License-Identifier: GPL-3.0-or-later
#include "packaging/icongen/icon.h"

#include <QDir>
#include <QImage>
#include <QTest>

using namespace plenmark::icon;

// Checks the icon layouts twice over: their arithmetic, and the committed PNG of each size against
// a fresh drawing. Both tests run once per layout, from rows that hold only an index into
// Layouts(), so a layout added there is tested without a change here. The PNGs are read from the
// directory compiled in as PLENMARK_HICOLOR_DIR.
class TestIcons : public QObject {
    Q_OBJECT
private slots:
    void layoutFitsCentred_data();
    void layoutFitsCentred();
    void committedPngIsTheDrawing_data();
    void committedPngIsTheDrawing();
};

static void AddSizeRows()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < Layouts().size(); ++i)
        QTest::addRow("%d px", Layouts().at(i).sizePx) << i;
}

void TestIcons::layoutFitsCentred_data()
{
    AddSizeRows();
}

// A layout that overflows its image, leaves an odd margin (off-centre by half a
// pixel) or puts a point wider than its block would still draw, only wrongly.
void TestIcons::layoutFitsCentred()
{
    QFETCH(int, index);
    const IconLayout &layout = Layouts().at(index);
    const int span = SheetSpanPx(layout);
    QVERIFY2(span <= layout.sizePx, qPrintable(QStringLiteral("sheet spans %1 px").arg(span)));
    // With 16 px and a span of 13, the 3 px left over would split into 1 and 2.
    QCOMPARE((layout.sizePx - span) % 2, 0);
    QVERIFY(layout.pointPx < layout.blockPx);
    QVERIFY(TintedColumn(layout) < layout.divisions);
    QVERIFY(TintedRow(layout) < layout.divisions);
}

void TestIcons::committedPngIsTheDrawing_data()
{
    AddSizeRows();
}

void TestIcons::committedPngIsTheDrawing()
{
    QFETCH(int, index);
    const IconLayout &layout = Layouts().at(index);
    const QString path = QDir(QStringLiteral(PLENMARK_HICOLOR_DIR)).filePath(IconPath(layout.sizePx));
    const QImage committed(path);
    // QImage reports a missing or undecodable file only by being null.
    QVERIFY2(!committed.isNull(), qPrintable(QStringLiteral("cannot read %1").arg(path)));

    const QImage drawn = DrawIcon(layout);
    // QCOMPARE returns on a mismatch, so the loops below never read outside the committed image.
    QCOMPARE(committed.size(), drawn.size());
    const QImage committedArgb = committed.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            // The match is exact, alpha included, and the first differing pixel ends the test.
            if (committedArgb.pixel(x, y) != drawn.pixel(x, y)) {
                QFAIL(qPrintable(QStringLiteral("%1 differs at (%2, %3): run plenmark-icongen to redraw it")
                                     .arg(path)
                                     .arg(x)
                                     .arg(y)));
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestIcons)
#include "tst_icons.moc"
