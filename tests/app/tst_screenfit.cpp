// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting the window to the screen and to the size of text the user wants: the text
// factor from the DPI and the default font, read from the system in a process of its
// own, the panel's arrangement for a window and a text factor, and how large the drawing's
// text is asked for where the drawing is shown small.
#include "app/screenfit.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

using namespace plenmark;

Q_DECLARE_METATYPE(plenmark::PanelArrangement)

namespace {

// Set in the environment of the process that reads the system's factor.
constexpr const char *kExpectedFactor = "PLENMARK_EXPECTED_TEXT_FACTOR";
constexpr const char *kExpectedRatio = "PLENMARK_EXPECTED_PIXEL_RATIO";

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void textFactor_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("factor");
        QTest::newRow("the design: 96 DPI, Qt's own 9 pt") << 96.0 << 9.0 << 1.0;
        QTest::newRow("GNOME's 11 pt") << 96.0 << 11.0 << 1.0;
        QTest::newRow("KDE's 10 pt") << 96.0 << 10.0 << 1.0;
        QTest::newRow("QT_FONT_DPI=144 left to the fonts") << 144.0 << 9.0 << 1.5;
        QTest::newRow("QT_FONT_DPI=120 left to the fonts") << 120.0 << 9.0 << 1.25;
        QTest::newRow("a desktop's large text, 14 pt") << 96.0 << 14.0 << 1.25;
        QTest::newRow("16.5 pt") << 96.0 << 16.5 << 1.5;
        QTest::newRow("144 DPI and 13.2 pt") << 144.0 << 13.2 << 1.8;
        // Qt's ratio rounded up from 1.5 to 2 leaves 72 DPI to the fonts.
        QTest::newRow("72 DPI at a rounded ratio of 2") << 72.0 << 9.0 << 1.0;
        QTest::newRow("unknown DPI and a font set in pixels") << 0.0 << -1.0 << 1.0;
        QTest::newRow("beyond the most") << 288.0 << 22.0 << 3.0;
    }
    void textFactor()
    {
        QFETCH(double, dpi);
        QFETCH(double, points);
        QFETCH(double, factor);
        QCOMPARE(TextFactorFor(dpi, points), factor);
    }

    void systemTextFactor_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("ratio");
        QTest::newRow("nothing asked") << QStringList() << 1.0 << 1.0;
        // Qt makes a device pixel ratio of these, which grows geometry and text alike.
        QTest::newRow("QT_FONT_DPI=144") << QStringList{QStringLiteral("QT_FONT_DPI=144")} << 1.0 << 1.5;
        QTest::newRow("QT_SCALE_FACTOR=1.5") << QStringList{QStringLiteral("QT_SCALE_FACTOR=1.5")} << 1.0 << 1.5;
        QTest::newRow("QT_FONT_DPI=144 without Qt's scaling")
            << QStringList{QStringLiteral("QT_FONT_DPI=144"), QStringLiteral("QT_ENABLE_HIGHDPI_SCALING=0")} << 1.5
            << 1.0;
        QTest::newRow("QT_FONT_DPI=120, the ratio rounded down")
            << QStringList{QStringLiteral("QT_FONT_DPI=120"), QStringLiteral("QT_SCALE_FACTOR_ROUNDING_POLICY=Floor")}
            << 1.25 << 1.0;
    }
    // The factor as the program reads it at start-up, from a process started with the
    // environment (Qt reads it once, before the application starts).
    void systemTextFactor()
    {
        QFETCH(QStringList, environment);
        QFETCH(double, factor);
        QFETCH(double, ratio);
        QProcess child;
        QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
        for (const QString &setting : environment)
            childEnvironment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        childEnvironment.insert(QString::fromLatin1(kExpectedFactor), QString::number(factor));
        childEnvironment.insert(QString::fromLatin1(kExpectedRatio), QString::number(ratio));
        child.setProcessEnvironment(childEnvironment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("systemTextFactorHere")});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
    }
    void systemTextFactorHere()
    {
        if (!qEnvironmentVariableIsSet(kExpectedFactor))
            QSKIP("run by systemTextFactor, in a process of its own");
        QVERIFY(QGuiApplication::primaryScreen());
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), qEnvironmentVariable(kExpectedRatio).toDouble());
        QCOMPARE(SystemTextFactor(), qEnvironmentVariable(kExpectedFactor).toDouble());
    }

    void arrangePanel_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("textFactor");
        QTest::addColumn<PanelArrangement>("arrangement");
        QTest::newRow("the design's window") << QSize(1366, 749) << 1.0 << PanelArrangement{1.0, 46, false, 0};
        QTest::newRow("maximised on 1024 x 600") << QSize(1024, 581) << 1.0 << PanelArrangement{1.0, 46, false, 0};
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 1.0 << PanelArrangement{1.4, 46, false, 0};
        QTest::newRow("125 % in 1366 x 768") << QSize(1366, 740) << 1.25 << PanelArrangement{1.25, 58, false, 0};
        // The panel would need 803 pixels; the strip holds four lines and the number.
        QTest::newRow("150 % in 1366 x 768") << QSize(1366, 740) << 1.5 << PanelArrangement{1.5, 69, true, 218};
        // A ratio of 1.5 (QT_FONT_DPI=144) leaves a window of 911 x 493 logical pixels.
        QTest::newRow("1366 x 768 at a ratio of 1.5") << QSize(911, 493) << 1.0 << PanelArrangement{1.0, 46, true, 145};
        QTest::newRow("200 % in 1920 x 1080") << QSize(1920, 1050) << 2.0 << PanelArrangement{2.0, 92, true, 290};
        // The window's 1.85 is more than the text asks for.
        QTest::newRow("125 % in a large window") << QSize(2560, 1440) << 1.25 << PanelArrangement{1.85, 58, false, 0};
        // The drawing, as wide as it can be, leaves the strip more than its four lines.
        QTest::newRow("a narrow window") << QSize(800, 520) << 1.0 << PanelArrangement{1.0, 46, true, 152};
        QTest::newRow("too short for the strip: the panel scrolls")
            << QSize(1024, 300) << 1.0 << PanelArrangement{1.0, 46, false, 0};
    }
    void arrangePanel()
    {
        QFETCH(QSize, window);
        QFETCH(double, textFactor);
        QFETCH(PanelArrangement, arrangement);
        const PanelArrangement got = ArrangePanel(window, textFactor);
        QCOMPARE(got.scale, arrangement.scale);
        QCOMPARE(got.toolBarHeight, arrangement.toolBarHeight);
        QCOMPARE(got.instructionsApart, arrangement.instructionsApart);
        QCOMPARE(got.stripHeight, arrangement.stripHeight);
        // In one column the panel fits beside the tool bar; apart, the strip leaves the
        // drawing its least height.
        const int beside = window.height() - got.toolBarHeight;
        if (!got.instructionsApart && window.height() > 300)
            QVERIFY(PanelHeightFor(got.scale, false) <= beside);
        if (got.instructionsApart)
            QVERIFY(beside - got.stripHeight >= kDrawingLeastHeight);
    }

    void drawingTextWish_data()
    {
        QTest::addColumn<double>("viewScale");
        QTest::addColumn<double>("textFactor");
        QTest::addColumn<double>("wish");
        QTest::newRow("the design's size") << 1.0 << 1.0 << 1.0;
        QTest::newRow("a 1200 x 780 window") << 0.84 << 1.0 << 1.0;
        QTest::newRow("four fifths") << 0.8 << 1.0 << 1.0;
        QTest::newRow("1024 x 768") << 0.67 << 1.0 << 1.2;
        QTest::newRow("half size") << 0.5 << 1.0 << 1.6;
        QTest::newRow("150 % text, shown at 0.68") << 0.68 << 1.5 << 1.8;
        QTest::newRow("150 % text in a large window") << 1.37 << 1.5 << 1.0;
        QTest::newRow("a tenth") << 0.1 << 1.0 << 3.0;
        QTest::newRow("not shown yet") << 0.0 << 1.0 << 1.0;
    }
    void drawingTextWish()
    {
        QFETCH(double, viewScale);
        QFETCH(double, textFactor);
        QFETCH(double, wish);
        QCOMPARE(DrawingTextWish(viewScale, textFactor), wish);
    }
};

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
