// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controlpanel.h"
#include "app/entry.h"
#include "app/lookchoice.h"
#include "app/mainwindow.h"
#include "i18n/settingsfile.h"
#include "keymap/keymapview.h"
#include "style/faces.h"
#include "style/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

using namespace plenmark;

Q_DECLARE_METATYPE(plenmark::Look)

namespace {

// The text colour a control shows now.
QColor TextColour(const QWidget *w)
{
    return w->palette().color(QPalette::Active, QPalette::Text);
}

// A dark palette of the kind a desktop's dark theme gives: light grey text on black,
// 11:1, which is not taken for a high-contrast one.
QPalette DarkPalette()
{
    QPalette dark(QColor(0x20, 0x20, 0x20), QColor(0x00, 0x00, 0x00));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xBB, 0xBB, 0xBB));
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::Base, Qt::black);
    return dark;
}

// A high-contrast palette: white on black.
QPalette HighContrastPalette()
{
    QPalette palette = DarkPalette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Qt::white);
    return palette;
}

} // namespace

class TestContrast : public QObject {
    Q_OBJECT

    QTemporaryDir m_config;
    QPalette m_systemPalette;
    std::unique_ptr<MainWindow> m_form;
    QStringList m_messages;

    MainWindow &Form() { return *m_form; }

    // A new window, in the look the settings file and the application's palette give.
    void MakeForm()
    {
        m_form.reset();
        m_messages.clear();
        m_form = std::make_unique<MainWindow>();
        m_form->beep = [] {};
        m_form->showMessage = [this](const QString &t) { m_messages << t; };
        m_form->showAboutBox = [] {};
        m_form->resize(1366, 768);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QTRY_COMPARE(m_form->View().Zoom(), 1.0);
    }

    void SetSpeed(int item) { Form().speedButtons->button(item)->click(); }

private slots:
    void initTestCase()
    {
        RegisterBundledFonts();
        // The window reads and writes its settings here, not in the user's.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        QCoreApplication::setOrganizationName(QStringLiteral("Plenmark"));
        QCoreApplication::setApplicationName(QStringLiteral("Plenmark"));
        QCOMPARE(SettingsFilePath(), m_config.filePath(QStringLiteral("Plenmark/Plenmark.conf")));
        m_systemPalette = QApplication::palette();
    }

    void init()
    {
        QFile::remove(SettingsFilePath());
        QApplication::setPalette(m_systemPalette);
    }

    void cleanup()
    {
        m_form.reset();
        QApplication::setPalette(m_systemPalette);
    }

    void blinkEndsInHighContrast_data()
    {
        QTest::addColumn<Look>("look");
        QTest::addColumn<QString>("what");
        for (const Look look : {Look::Design, Look::HighContrast}) {
            const char *name = look == Look::Design ? "design" : "high contrast";
            for (const char *what : {"the step drawing", "the sheet number", "the opening instructions"})
                QTest::addRow("%s, %s", name, what) << look << QString::fromLatin1(what);
        }
    }
    // Tick by tick, as the blink's timer would, from the blink's start: in high contrast
    // the blink alternates between two readable colours, never fuchsia, and the tick
    // that comes 5 s after it began stops it in the first; the design's goes on.
    void blinkEndsInHighContrast()
    {
        QFETCH(Look, look);
        QFETCH(QString, what);
        MakeForm();
        MainWindow &f = Form();
        f.SetLook(look);
        QTimer *timer = what == u"the step drawing" ? f.stepBlinkTimer : f.textBlinkTimer;
        QWidget *blinking = what == u"the step drawing"   ? static_cast<QWidget *>(f.stepLabels[0])
                            : what == u"the sheet number" ? static_cast<QWidget *>(f.sheetNumberLabel)
                                                          : static_cast<QWidget *>(f.instructionsBox);
        const ColourRole resting = what == u"the step drawing" ? ColourRole::StepRunning : ColourRole::Emphasis;
        const ColourRole other = what == u"the step drawing" ? ColourRole::StepDone : ColourRole::EmphasisBlink;
        const std::function<void()> tick = [&f, what] {
            if (what == u"the step drawing")
                f.BlinkStepLabel();
            else
                f.BlinkText();
        };
        // The ticks a blink of 5 s holds, and the one that ends it.
        const int lastTick = (kHighContrastBlinkMs - 1) / timer->interval();
        const auto watch = [&] {
            QVERIFY(timer->isActive());
            QSet<QRgb> colours;
            for (int i = 1; i <= lastTick; ++i) {
                tick();
                colours << TextColour(blinking).rgb();
                QVERIFY2(timer->isActive(), qPrintable(QStringLiteral("stopped at tick %1").arg(i)));
            }
            QCOMPARE(colours, (QSet<QRgb>{Colour(look, resting).rgb(), Colour(look, other).rgb()}));
            QVERIFY(!colours.contains(QColor(0xFF, 0x00, 0xFF).rgb()) || look == Look::Design);
            tick();
            QCOMPARE(timer->isActive(), look == Look::Design);
            if (look == Look::HighContrast)
                QCOMPARE(TextColour(blinking), Colour(look, resting));
        };
        if (what == u"the step drawing") {
            // Watched from inside the step's first pause, the clock moved by hand.
            SetSpeed(1);
            std::int64_t now = f.Timeline().Now();
            bool watched = false;
            f.Timeline().SetClock([&now] { return now; },
                                  [&](std::int64_t deadline) {
                                      now = std::max(now, deadline);
                                      if (!std::exchange(watched, true))
                                          watch();
                                  });
            f.NextBtnClick();
            QVERIFY(watched);
            m_form.reset(); // before the clock it was given goes
        } else {
            SetSpeed(2);
            if (what == u"the sheet number")
                f.NextBtnClick();
            else
                f.ClearBtnClick();
            watch();
        }
    }

    // A look chosen while a step draws waits for the drawing to end, and the step is then
    // drawn again in it: the picture is the one the step draws in that look from the
    // start, with no line of the other look's colours left over, and none of a search
    // line drawn in one colour and wiped with another.
    void lookChosenDuringAStepTakesOverWhenItEnds()
    {
        std::int64_t now = 0;
        int waits = 0;
        std::function<void()> atWait;
        const auto run = [&](Look startLook) {
            MakeForm();
            MainWindow &f = Form();
            f.SetLook(startLook);
            SetSpeed(2);
            f.NextBtnClick(); // the key map's step, at once
            SetSpeed(1);
            now = f.Timeline().Now();
            waits = 0;
            f.Timeline().SetClock([&now] { return now; },
                                  [&](std::int64_t deadline) {
                                      now = std::max(now, deadline);
                                      ++waits;
                                      if (atWait)
                                          atWait();
                                  });
            f.NextBtnClick(); // the 1:250,000 diagram, paced
            QCOMPARE(f.State().currentStep, 1);
        };
        run(Look::HighContrast);
        const QImage expected = Form().DrawingSurface().Image();
        const int stepWaits = waits;
        QVERIFY(stepWaits > 10);
        m_form.reset();

        // Chosen as the columns are searched, a few pauses before the end.
        atWait = [&] {
            if (waits == stepWaits - 3) {
                QVERIFY(Form().IsAnimating());
                Form().SetLook(Look::HighContrast);
            }
        };
        run(Look::Design);
        QCOMPARE(Form().CurrentLook(), Look::HighContrast);
        QTRY_VERIFY(!Form().Session().LookWaits());
        QTRY_VERIFY(Form().DrawingSurface().Image() == expected);
        m_form.reset(); // before the clock it was given goes
    }

    // The box shows and stores the look at once; the next window starts in it.
    void choiceIsStoredAndTakesEffectAtOnce()
    {
        MakeForm();
        QCOMPARE(Form().CurrentLook(), Look::Design);
        QVERIFY(!Form().HighContrastBox->isChecked());
        QTest::mouseClick(Form().HighContrastBox, Qt::LeftButton);
        QCOMPARE(Form().CurrentLook(), Look::HighContrast);
        QCOMPARE(TextColour(Form().panel->degreesHeading), Colour(Look::HighContrast, ColourRole::ColumnHeading));
        QCOMPARE(QSettings(SettingsFilePath(), QSettings::IniFormat).value(QLatin1StringView(kLookSetting)),
                 QVariant(QStringLiteral("high-contrast")));
        QVERIFY(m_messages.isEmpty());

        MakeForm();
        QCOMPARE(Form().CurrentLook(), Look::HighContrast);
        QVERIFY(Form().HighContrastBox->isChecked());
        QCOMPARE(TextColour(Form().edits[0]), Colour(Look::HighContrast, ColourRole::EntryText));
        QTest::mouseClick(Form().HighContrastBox, Qt::LeftButton);
        QCOMPARE(TextColour(Form().edits[0]), Colour(Look::Design, ColourRole::EntryText));

        MakeForm();
        QCOMPARE(Form().CurrentLook(), Look::Design);
        QVERIFY(!Form().HighContrastBox->isChecked());
    }

    void startsInTheChosenLookElseTheSystems_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("highContrastSystem");
        QTest::addColumn<Look>("expected");
        QTest::newRow("nothing stored, a light system") << QString() << false << Look::Design;
        QTest::newRow("nothing stored, a high-contrast system") << QString() << true << Look::HighContrast;
        QTest::newRow("the design's stored, a high-contrast system") << "design" << true << Look::Design;
        QTest::newRow("high contrast stored, a light system") << "high-contrast" << false << Look::HighContrast;
        QTest::newRow("a look of no name stored, a high-contrast system") << "bright" << true << Look::HighContrast;
    }
    void startsInTheChosenLookElseTheSystems()
    {
        QFETCH(QString, stored);
        QFETCH(bool, highContrastSystem);
        QFETCH(Look, expected);
        if (!stored.isEmpty())
            QSettings(SettingsFilePath(), QSettings::IniFormat).setValue(QLatin1StringView(kLookSetting), stored);
        if (highContrastSystem)
            QApplication::setPalette(HighContrastPalette());
        MakeForm();
        QCOMPARE(Form().CurrentLook(), expected);
        QCOMPARE(Form().HighContrastBox->isChecked(), expected == Look::HighContrast);
    }

    // While nothing is chosen the window follows the system's palette into high contrast
    // and back; once the box is clicked, the choice holds.
    void followsTheSystemUntilChosen()
    {
        MakeForm();
        QApplication::setPalette(HighContrastPalette());
        QTRY_COMPARE(Form().CurrentLook(), Look::HighContrast);
        QApplication::setPalette(m_systemPalette);
        QTRY_COMPARE(Form().CurrentLook(), Look::Design);
        QTest::mouseClick(Form().HighContrastBox, Qt::LeftButton);
        QTest::mouseClick(Form().HighContrastBox, Qt::LeftButton);
        QCOMPARE(Form().CurrentLook(), Look::Design);
        QApplication::setPalette(HighContrastPalette());
        QCoreApplication::processEvents();
        QCOMPARE(Form().CurrentLook(), Look::Design);
    }

    // A settings file that cannot be written still leaves the look chosen on show, and
    // says why it will not last.
    void unsavedChoiceStillShows()
    {
        const QString path = SettingsFilePath();
        QVERIFY(QDir().mkpath(path));
        const auto removeDirectory = qScopeGuard([&] { QDir().rmdir(path); });
        MakeForm();
        QTest::mouseClick(Form().HighContrastBox, Qt::LeftButton);
        QCOMPARE(Form().CurrentLook(), Look::HighContrast);
        QCOMPARE(m_messages, QStringList{"The contrast could not be saved: the settings file \"" + path
                                         + "\" is not a regular file."});
        QVERIFY(QFileInfo(path).isDir());
    }

    void radioDotReadsUnderADarkPalette_data()
    {
        QTest::addColumn<Look>("look");
        QTest::newRow("design") << Look::Design;
        QTest::newRow("high contrast") << Look::HighContrast;
    }
    // Regression: under a dark system palette the radios' wells were black and their
    // checked dot dark red on it, 1.30:1, so no choice could be read. The wells are the
    // window's own now: the dot stands out of its well at 3:1 or more.
    void radioDotReadsUnderADarkPalette()
    {
        QFETCH(Look, look);
        if (look == Look::HighContrast)
            QSettings(SettingsFilePath(), QSettings::IniFormat)
                .setValue(QLatin1StringView(kLookSetting), LookCode(look));
        QApplication::setPalette(DarkPalette());
        MakeForm();
        QCOMPARE(Form().CurrentLook(), look);
        auto *radio = qobject_cast<QRadioButton *>(Form().speedButtons->checkedButton());
        QVERIFY(radio);
        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect indicator = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
        const QImage image = radio->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const auto pixel = [&](QPointF at) { return image.pixelColor((at * ratio).toPoint()); };
        const QPointF centre = QRectF(indicator).center();
        const QColor dot = pixel(centre);
        // The well: the lightest pixel of the indicator's middle column between the ring
        // and the dot.
        QColor well = dot;
        for (int y = indicator.top() + 2; y < centre.y(); ++y) {
            const QColor c = pixel(QPointF(centre.x(), y));
            if (RelativeLuminance(c) > RelativeLuminance(well))
                well = c;
        }
        QVERIFY2(ContrastRatio(dot, well) >= 3.0, qPrintable(dot.name() + " on " + well.name()));
        QCOMPARE(well, Colour(look, ColourRole::Well));
    }
};

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
