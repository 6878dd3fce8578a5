// SPDX-License-Identifier: GPL-3.0-or-later
#include "style/look.h"
#include "tools/contrasttable/contrasttable.h"

#include <QFile>
#include <QObject>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace plenmark;

Q_DECLARE_METATYPE(plenmark::Look)

namespace {

// A palette with these four colours in its active group, the rest Qt's.
QPalette Palette(QRgb windowText, QRgb window, QRgb text, QRgb base)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor::fromRgb(windowText));
    palette.setColor(QPalette::Active, QPalette::Window, QColor::fromRgb(window));
    palette.setColor(QPalette::Active, QPalette::Text, QColor::fromRgb(text));
    palette.setColor(QPalette::Active, QPalette::Base, QColor::fromRgb(base));
    return palette;
}

QString Describe(Look look, const ContrastPair &pair)
{
    return QStringLiteral("%1: %2 on %3 to %4 reads at %5, under %6")
        .arg(QString::fromUtf8(pair.what), Colour(look, pair.ink).name(), Colour(look, pair.ground).name(),
             Colour(look, pair.groundEnd).name(), QString::number(LeastContrast(look, pair), 'f', 2),
             QString::number(pair.least));
}

} // namespace

class TestLook : public QObject {
    Q_OBJECT

private slots:
    void contrastRatio_data()
    {
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black, either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("a colour on itself") << QColor(0x80, 0x80, 0x00) << QColor(0x80, 0x80, 0x00) << 1.0;
        QTest::newRow("#767676 on white, the least grey for 4.5")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("#777777 on white, a hair short") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        // A channel at or under 0.04045 is on the straight part of the sRGB curve.
        QTest::newRow("#0A0A0A on white") << QColor(0x0A, 0x0A, 0x0A) << QColor(Qt::white) << 19.8;
        QTest::newRow("the design's orange on white") << QColor(0xFF, 0x66, 0x00) << QColor(Qt::white) << 2.94;
    }
    // WCAG 2's ratio, to the two decimals its examples give.
    void contrastRatio()
    {
        QFETCH(QColor, ink);
        QFETCH(QColor, ground);
        QFETCH(double, ratio);
        QCOMPARE(std::round(ContrastRatio(ink, ground) * 100) / 100, ratio);
    }

    void pairsReachTheirContrast_data()
    {
        QTest::addColumn<Look>("look");
        QTest::addColumn<int>("index");
        const std::span<const ContrastPair> pairs = ContrastPairs();
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            QTest::addRow("high contrast: %s", pairs[i].what) << Look::HighContrast << int(i);
            if (pairs[i].fixedInDesign)
                QTest::addRow("design, darkened: %s", pairs[i].what) << Look::Design << int(i);
        }
    }
    // Every text reads at 4.5:1 or more in high contrast, and every line and frame at
    // 3:1; so do the design's colours that were darkened to read.
    void pairsReachTheirContrast()
    {
        QFETCH(Look, look);
        QFETCH(int, index);
        const ContrastPair &pair = ContrastPairs()[static_cast<std::size_t>(index)];
        QVERIFY2(LeastContrast(look, pair) >= pair.least, qPrintable(Describe(look, pair)));
    }

    // A colour of the window that no pair names would go unchecked: every role that
    // colours a text, a line or a frame stands in a pair.
    void everyInkIsPaired()
    {
        for (int role = int(ColourRole::PanelText); role <= int(ColourRole::AboutNote); ++role) {
            const std::span<const ContrastPair> pairs = ContrastPairs();
            const bool paired =
                std::any_of(pairs.begin(), pairs.end(), [role](const ContrastPair &p) { return int(p.ink) == role; });
            QVERIFY2(paired, qPrintable(QStringLiteral("colour role %1 stands in no pair").arg(role)));
        }
    }

    // The tool bar's text is judged where its gradient is darkest, the foot, not where
    // it starts: there the design's olive reads at 2.98, on white at 4.20.
    void gradientIsJudgedAtItsWorstPoint()
    {
        const std::span<const ContrastPair> pairs = ContrastPairs();
        const auto bar = std::find_if(pairs.begin(), pairs.end(),
                                      [](const ContrastPair &p) { return p.ink == ColourRole::BarText; });
        QVERIFY(bar != pairs.end());
        QVERIFY(bar->ground != bar->groundEnd);
        const QColor olive = Colour(Look::Design, ColourRole::BarText);
        const double atFoot = ContrastRatio(olive, Colour(Look::Design, bar->groundEnd));
        QVERIFY(ContrastRatio(olive, Colour(Look::Design, bar->ground)) > 4.0);
        QCOMPARE(LeastContrast(Look::Design, *bar), atFoot);
        QVERIFY(atFoot < 3.0);
    }

    void highContrastPalette_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("highContrast");
        QTest::newRow("Qt's own light palette") << QPalette(QColor(0xEF, 0xEF, 0xEF)) << false;
        QTest::newRow("black on a pale grey window, 18:1") << Palette(0x000000, 0xF0F0F0, 0x000000, 0xFFFFFF) << false;
        QTest::newRow("black on white") << Palette(0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF) << true;
        QTest::newRow("white on black") << Palette(0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000) << true;
        QTest::newRow("yellow on black") << Palette(0xFFFF00, 0x000000, 0xFFFF00, 0x000000) << true;
        QTest::newRow("green on black, 15:1") << Palette(0x00FF00, 0x000000, 0x00FF00, 0x000000) << true;
        QTest::newRow("an ordinary dark palette, 11:1") << Palette(0xEFF0F1, 0x31363B, 0xEFF0F1, 0x232629) << false;
        QTest::newRow("white on black with a grey box, 7:1")
            << Palette(0xFFFFFF, 0x000000, 0xFFFFFF, 0x595959) << false;
    }
    // A palette the program follows into high contrast, and one it does not.
    void highContrastPalette()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, highContrast);
        QCOMPARE(IsHighContrastPalette(palette), highContrast);
    }

    void blinkGoesOn_data()
    {
        QTest::addColumn<Look>("look");
        QTest::addColumn<int>("tick");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("design, after an hour") << Look::Design << 8000 << 450 << true;
        QTest::newRow("high contrast, first tick") << Look::HighContrast << 1 << 450 << true;
        QTest::newRow("high contrast, 4,950 ms") << Look::HighContrast << 11 << 450 << true;
        QTest::newRow("high contrast, 5,400 ms") << Look::HighContrast << 12 << 450 << false;
        QTest::newRow("high contrast, 4,900 ms") << Look::HighContrast << 14 << 350 << true;
        QTest::newRow("high contrast, 5,250 ms") << Look::HighContrast << 15 << 350 << false;
        QTest::newRow("high contrast, exactly 5,000 ms") << Look::HighContrast << 10 << 500 << false;
    }
    // The design blinks without end; high contrast stops at the first tick 5 s or more
    // after the blink began.
    void blinkGoesOn()
    {
        QFETCH(Look, look);
        QFETCH(int, tick);
        QFETCH(int, intervalMs);
        QFETCH(bool, goesOn);
        QCOMPARE(BlinkGoesOn(look, tick, intervalMs), goesOn);
    }

    // docs/contrast.md is the table the colours make now.
    void contrastDocumentIsCurrent()
    {
        QFile file(QStringLiteral(PLENMARK_SOURCE_DIR "/docs/contrast.md"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString committed = QString::fromUtf8(file.readAll());
        QVERIFY2(committed == ContrastTableMarkdown(),
                 "docs/contrast.md differs from the colour table: run `make contrast-table`");
    }
};

QTEST_MAIN(TestLook)
#include "tst_look.moc"
