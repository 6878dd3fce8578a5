// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controlpanel.h"
#include "app/entry.h"
#include "app/mainwindow.h"
#include "app/tutorial/practice.h"
#include "app/tutorial/steptexts.h"
#include "diagram/sheetdiagram.h"
#include "dialogs/studentname.h"
#include "engine/conversions.h"
#include "engine/numbering.h"
#include "engine/practice.h"
#include "engine/sheetdecode.h"
#include "i18n/language.h"
#include "i18n/message.h"
#include "keymap/keymapview.h"
#include "keymap/landtest.h"
#include "style/faces.h"
#include "tests/support/angles.h"
#include "tests/support/writefaults.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace plenmark;

Q_DECLARE_METATYPE(plenmark::Series)
Q_DECLARE_METATYPE(plenmark::Difficulty)
Q_DECLARE_METATYPE(plenmark::Language)

namespace {

// The point in the six entry boxes, in seconds of arc.
std::pair<std::int32_t, std::int32_t> BoxPoint(const MainWindow &f)
{
    std::array<int, 6> v{};
    for (std::size_t i = 0; i < 6; ++i)
        v[i] = f.edits[i]->text().toInt();
    return {DmsToSeconds(v[0], v[1], v[2]), DmsToSeconds(v[3], v[4], v[5])};
}

QString PdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForStarted()) {
        QTest::qFail("pdftotext is missing: scripts/install-deps.sh installs poppler-utils", __FILE__, __LINE__);
        return {};
    }
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestPracticeMode : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWindow> m_form;
    QStringList m_messages;

    MainWindow &Form() { return *m_form; }

    // Types an answer and presses Enter, as a student does: whatever the box holds is
    // selected, so the typing replaces it.
    void Answer(const QString &text)
    {
        MainWindow &f = Form();
        QVERIFY(f.AnswerEdit->hasFocus());
        QCOMPARE(f.AnswerEdit->selectedText(), f.AnswerEdit->text());
        QTest::keyClicks(f.AnswerEdit, text);
        QTest::keyClick(f.AnswerEdit, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        RegisterBundledFonts();
    }

    void init()
    {
        m_messages.clear();
        m_form = std::make_unique<MainWindow>();
        m_form->beep = [] {};
        m_form->showMessage = [this](const QString &t) { m_messages << t; };
        m_form->showAboutBox = [] {};
        m_form->askSummaryPath = [](const QString &) { return QString(); };
        m_form->askStudentName = [] { return std::optional<QString>(QString()); };
        m_form->SetPracticeSeed(7);
        m_form->resize(1366, 768);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QTRY_COMPARE(m_form->View().Zoom(), 1.0);
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    void cleanup() { m_form.reset(); }

    // A whole session by keyboard: every sheet of a point right at the first answer,
    // then on the next point a wrong answer explained, a retry and a give-up; the score,
    // the summary in the instructions box and on its PDF page.
    void wholeRoundByKeys()
    {
        MainWindow &f = Form();
        QTest::keyClick(&f, Qt::Key_2, Qt::ControlModifier);
        QVERIFY(f.IsPracticing());
        QVERIFY(f.panel->PracticeBox->isVisible() && !f.panel->stepList->isVisible());
        // The tutorial's own controls rest; the ones every mode has stay.
        for (const QPushButton *b : {f.PrevBtn, f.NextBtn, f.RepBtn, f.ClearBtn, f.PlayBtn})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        for (const QPushButton *b : {f.DescBtn, f.exitBtn, f.aboutBtn})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(!f.AnswerEdit->isEnabled());

        QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier);
        const Series series = Series::Open;
        auto [lat, lon] = BoxPoint(f);
        QVERIFY(IsOnLand(f.KeyMap(), lat, lon));
        QVERIFY(f.edits[0]->isReadOnly());
        QVERIFY(WithoutJoiners(f.instructionsBox->toPlainText())
                    .contains("Find the 1:1,000,000 sheet that holds this point"));
        QCOMPARE(f.AskLabel->text(), QString("1:1,000,000 sheet number:"));

        for (int step = 0; step < StepCount(series); ++step) {
            const int level = StepLevel(series, step);
            const QString right = QString::fromStdString(ComposeNumber(series, level, lat, lon));
            Answer(right);
            QCOMPARE(f.sheetNumberLabel->text(), right);
            QVERIFY(f.sheetNumberLabel->isVisible());
            QCOMPARE(f.State().currentStep, step);
            QVERIFY2(WithoutJoiners(f.instructionsBox->toPlainText())
                         .startsWith(QString::fromStdString(
                             CheckAnswer(series, level, lat, lon, right.toStdString()).explanation)),
                     qPrintable(WithoutJoiners(f.instructionsBox->toPlainText())));
        }
        QVERIFY(WithoutJoiners(f.instructionsBox->toPlainText()).contains("Well done"));
        QVERIFY(!f.AnswerEdit->isEnabled());
        QVERIFY(!f.NextBtn->isEnabled());

        // The next point: a 1:1,000,000 sheet four degrees off is explained, then put right.
        QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier);
        std::tie(lat, lon) = BoxPoint(f);
        QVERIFY(IsOnLand(f.KeyMap(), lat, lon));
        const std::int32_t otherLat = lat < 30 * 3600 ? lat + 4 * 3600 : lat - 4 * 3600;
        const QString wrong = QString::fromStdString(ComposeNumber(series, 1, otherLat, lon));
        const AnswerCheck check = CheckAnswer(series, 1, lat, lon, wrong.toStdString());
        QCOMPARE(check.fault, AnswerFault::WrongBand);
        const QImage before = f.DrawingSurface().Image();
        Answer(wrong);
        // Regression: the first wrong answer was told the number and shown the step with
        // the right block shaded, so "right after a hint" only meant typing it again.
        const QString hint = QString::fromStdString(
            CheckAnswer(series, 1, lat, lon, wrong.toStdString(), Explain::Reasoning).explanation);
        QVERIFY2(WithoutJoiners(f.instructionsBox->toPlainText()).startsWith(hint),
                 qPrintable(WithoutJoiners(f.instructionsBox->toPlainText())));
        QVERIFY(
            !WithoutJoiners(f.instructionsBox->toPlainText()).contains(QString::fromStdString(check.expected.number)));
        QVERIFY(!f.sheetNumberLabel->isVisible());
        QCOMPARE(f.State().currentStep, -1); // no step drawn: the key map stays as it was
        QCOMPARE(f.DrawingSurface().Image(), before);
        QCOMPARE(f.AskLabel->text(), QString("1:1,000,000 sheet number:"));
        const QString index = QString::fromStdString(check.expected.number);
        Answer(index);
        QCOMPARE(f.sheetNumberLabel->text(), index);
        QCOMPARE(f.AskLabel->text(), QString("1:250,000 sheet number:"));

        // Esc gives the 1:250,000 sheet up: its number fills the box and 1:50,000 opens.
        const QString quarter = QString::fromStdString(ComposeNumber(series, 2, lat, lon));
        QTest::keyClick(f.AnswerEdit, Qt::Key_Escape);
        QCOMPARE(f.AnswerEdit->text(), quarter);
        QCOMPARE(f.sheetNumberLabel->text(), quarter);
        QVERIFY(WithoutJoiners(f.instructionsBox->toPlainText()).startsWith("The 1:250,000 sheet is " + quarter + "."));
        QCOMPARE(f.AskLabel->text(), QString("1:50,000 sheet number:"));

        QCOMPARE(f.Score().firstTime, StepCount(series));
        QCOMPARE(f.Score().afterHint, 1);
        QCOMPARE(f.Score().shown, 1);
        QCOMPARE(f.ScoreLabel->text(), QString("Right first time: 6 \u00B7 after a hint: 1 \u00B7 shown: 1"));

        QTemporaryDir dir;
        const QString pdf = dir.filePath("summary.pdf");
        f.askSummaryPath = [&pdf](const QString &suggested) {
            return suggested.endsWith("Practice summary.pdf") ? pdf : QString();
        };
        int namesAsked = 0;
        f.askStudentName = [&namesAsked] {
            ++namesAsked;
            return std::optional<QString>(QStringLiteral("Asha Verma"));
        };
        const QDateTime madeAfter = QDateTime::currentDateTime();
        QTest::keyClick(&f, Qt::Key_M, Qt::ControlModifier);
        const QDateTime madeBefore = QDateTime::currentDateTime();
        QCOMPARE(namesAsked, 1);
        const QString summary = f.PracticeSummary();
        QVERIFY(summary.startsWith("Points practised: 2. Right first time: 6, after a hint: 1, shown: 1."));
        QVERIFY(summary.contains("   1:1,000,000: \"" + wrong + "\", wrong, right after a hint: " + index));
        QVERIFY(summary.contains("   1:250,000: no answer, shown: " + quarter));
        QVERIFY(summary.contains("The rest of its sheets were not answered."));
        QVERIFY(WithoutJoiners(f.instructionsBox->toPlainText()).startsWith(summary));
        QVERIFY(WithoutJoiners(f.instructionsBox->toPlainText()).contains("The summary is saved as"));
        const QString text = PdfText(pdf).simplified();
        // The page says when it was made and for whom, under its heading.
        const QString head = "Practice summary Date: ";
        QVERIFY2(
            text.startsWith(head + PracticeRecord::DateTimeText(madeAfter) + " Name: Asha Verma Points practised: 2.")
                || text.startsWith(head + PracticeRecord::DateTimeText(madeBefore)
                                   + " Name: Asha Verma Points practised: 2."),
            qPrintable(text));
        for (const QString &part : {wrong, index, quarter, QString("right first time")})
            QVERIFY2(text.contains(part), qPrintable(part));
        QVERIFY(m_messages.isEmpty());
        // The name is asked once a session.
        QTest::keyClick(&f, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(namesAsked, 1);
        QVERIFY(PdfText(pdf).contains("Name: Asha Verma"));

        // Back to Learn: START and Play work again.
        QTest::keyClick(&f, Qt::Key_1, Qt::ControlModifier);
        QVERIFY(!f.IsPracticing());
        QVERIFY(f.NextBtn->isEnabled() && f.PlayBtn->isEnabled());
        QCOMPARE(f.NextBtn->text(), QString("START"));
        QVERIFY(!f.edits[0]->isReadOnly());
    }

    // A second wrong answer to a sheet gives its number, drawn with its block, and the
    // sheet counts as shown; a right answer after only the reasoning counts after a hint.
    void secondWrongAnswerShowsTheNumber()
    {
        MainWindow &f = Form();
        QVERIFY(f.SetPracticeMode(true));
        f.SetEntryPoint({24, 25, 0}, {73, 25, 0});
        QTest::keyClick(&f, Qt::Key_U, Qt::ControlModifier);
        Answer("G43");
        Answer("G43S");
        QVERIFY2(WithoutJoiners(f.instructionsBox->toPlainText())
                     .startsWith(
                         "The point lies in the fourth row and second column of G43, and S in the fourth row and first "
                         "column: count the 1:250,000 blocks row by row from A in the north-west."),
                 qPrintable(WithoutJoiners(f.instructionsBox->toPlainText())));
        QCOMPARE(f.State().currentStep, 0); // the 1:1,000,000 step, answered right, stays on show
        QCOMPARE(f.AskLabel->text(), QString("1:250,000 sheet number:"));
        Answer("G43U");
        QCOMPARE(f.State().currentStep, 1);
        QCOMPARE(f.sheetNumberLabel->text(), QString("G43T"));
        QVERIFY2(
            WithoutJoiners(f.instructionsBox->toPlainText())
                .startsWith(
                    "The point lies in the fourth row and second column of G43, so the 1:250,000 block is T, not U.\n"
                    "The 1:250,000 sheet is G43T."),
            qPrintable(WithoutJoiners(f.instructionsBox->toPlainText())));
        QCOMPARE(f.AskLabel->text(), QString("1:50,000 sheet number:"));
        QCOMPARE(f.Score().firstTime, 1);
        QCOMPARE(f.Score().afterHint, 0);
        QCOMPARE(f.Score().shown, 1);
        Answer("G43T08");
        Answer("G43T07");
        QCOMPARE(f.Score().afterHint, 1);
        QVERIFY(f.PracticeSummary().contains("   1:250,000: \"G43S\", shown: G43T"));
        QVERIFY(f.PracticeSummary().contains("   1:50,000: \"G43T08\", wrong, right after a hint: G43T07"));
    }

    // The empty answer box shows an example of the series and of the scale asked, never the
    // sheet asked. Regression: the old series showed the Open Series' "G43T07".
    void answerExampleFollowsTheSeries_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<QString>("idle");
        QTest::addColumn<DegMinSec>("lat");
        QTest::addColumn<DegMinSec>("lon");
        // The points of the examples themselves, where the first example is the answer.
        QTest::newRow("Open") << Series::Open << "G43T07" << DegMinSec{24, 25, 0} << DegMinSec{73, 25, 0};
        QTest::newRow("old") << Series::Old << "53J/3" << DegMinSec{30, 19, 0} << DegMinSec{78, 2, 0};
        QTest::newRow("old, elsewhere") << Series::Old << "53J/3" << DegMinSec{24, 25, 0} << DegMinSec{73, 25, 0};
    }
    void answerExampleFollowsTheSeries()
    {
        QFETCH(Series, series);
        QFETCH(QString, idle);
        QFETCH(DegMinSec, lat);
        QFETCH(DegMinSec, lon);
        MainWindow &f = Form();
        QVERIFY(f.SetPracticeMode(true));
        f.seriesButtons->button(series == Series::Old ? 1 : 0)->click();
        QCOMPARE(f.AnswerEdit->placeholderText(), idle);
        f.SetEntryPoint(lat, lon);
        QTest::keyClick(&f, Qt::Key_U, Qt::ControlModifier);
        for (int step = 0; step < StepCount(series); ++step) {
            const int level = StepLevel(series, step);
            const QString example = f.AnswerEdit->placeholderText();
            const DecodeResult decoded = DecodeSheetNumber(example.toStdString());
            QVERIFY2(decoded.sheet && decoded.sheet->series == series && decoded.sheet->level == level,
                     qPrintable(example));
            QVERIFY2(example
                         != QString::fromStdString(ComposeNumber(series, level, DmsToSeconds(lat), DmsToSeconds(lon))),
                     qPrintable(example));
            QTest::keyClick(f.AnswerEdit, Qt::Key_Escape);
        }
    }

    // The name is asked when the first summary is saved, once: empty prints no name line,
    // and declining saves nothing and asks again next time.
    void summaryNameAskedOnce_data()
    {
        QTest::addColumn<QStringList>("answers"); // the dialog's answers in turn; "-" declines
        QTest::addColumn<QString>("nameLine");    // on the page after the second save; empty: none
        QTest::addColumn<int>("asked");
        QTest::newRow("a name") << QStringList{"  Ravi\tKumar \u202E"} << "Name: Ravi Kumar" << 1;
        QTest::newRow("empty") << QStringList{""} << "" << 1;
        QTest::newRow("declined, then a name") << QStringList{"-", "Meena"} << "Name: Meena" << 2;
    }
    void summaryNameAskedOnce()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, nameLine);
        QFETCH(int, asked);
        MainWindow &f = Form();
        QVERIFY(f.SetPracticeMode(true));
        f.NewPointBtn->click();
        QTemporaryDir dir;
        const QString pdf = dir.filePath("summary.pdf");
        f.askSummaryPath = [&pdf](const QString &) { return pdf; };
        int calls = 0;
        f.askStudentName = [&]() -> std::optional<QString> {
            const QString answer = answers.value(calls++);
            if (answer == "-")
                return std::nullopt;
            return answer;
        };
        QTest::keyClick(&f, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(QFileInfo::exists(pdf), answers.constFirst() != "-");
        QTest::keyClick(&f, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(calls, asked);
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains("Date: "), qPrintable(text));
        if (nameLine.isEmpty())
            QVERIFY2(!text.contains("Name:"), qPrintable(text));
        else
            QVERIFY2(text.contains(nameLine + "\n"), qPrintable(text));
        QVERIFY(m_messages.isEmpty());
    }

    // The name dialog runs as the window runs it, driven by the keyboard: typing and Enter
    // give the name, Esc declines.
    void nameDialogByKeys()
    {
        bool focused = false;
        const auto answerWith = [this, &focused](const QString &typed, int key) {
            focused = false;
            QTimer::singleShot(0, [typed, key, &focused] {
                // Found by its type, and closed whatever the checks find, so that a fault
                // fails the test instead of leaving the dialog waiting.
                auto *dialog = qobject_cast<StudentNameDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                focused = dialog->focusWidget() == dialog->NameEdit;
                QTest::keyClicks(dialog->NameEdit, typed);
                QTest::keyClick(dialog->NameEdit, static_cast<Qt::Key>(key));
                if (dialog->isVisible())
                    dialog->reject();
            });
            return AskStudentName(m_form.get());
        };
        QCOMPARE(answerWith("Asha", Qt::Key_Return), std::optional<QString>("Asha"));
        QVERIFY(focused);
        QCOMPARE(answerWith("", Qt::Key_Return), std::optional<QString>(""));
        QCOMPARE(answerWith("Asha", Qt::Key_Escape), std::nullopt);
    }

    // The date reads the same in every locale, the month in the language in force and the
    // digits Western.
    void summaryDate_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << Language::English << QDateTime(QDate(2026, 12, 18), QTime(14, 5))
                                 << "18 December 2026, 14:05";
        QTest::newRow("English, morning")
            << Language::English << QDateTime(QDate(2027, 1, 2), QTime(9, 0)) << "2 January 2027, 09:00";
        QTest::newRow("Hindi") << Language::Hindi << QDateTime(QDate(2026, 12, 18), QTime(14, 5))
                               << QStringLiteral("18 दिसंबर 2026, 14:05");
    }
    void summaryDate()
    {
        QFETCH(Language, language);
        QFETCH(QDateTime, when);
        QFETCH(QString, text);
        QVERIFY(InstallLanguage(language));
        const QString made = PracticeRecord::DateTimeText(when);
        InstallLanguage(Language::English);
        QCOMPARE(made, text);
    }

    // A summary that cannot be saved says why in the system's words, does not say it is
    // saved, and leaves what was there; the dialog starts in a folder that is there.
    // Regression: a full disk left a cut PDF in place of the old file and said "The
    // summary is saved"; a FIFO was replaced; ~/Documents was offered when there was none.
    void summaryNotSavedSaysWhy_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reasonEnd");
        QTest::addColumn<QString>("name");
        QTest::newRow("full disk") << "full disk" << qt_error_string(ENOSPC) << "summary.pdf";
        QTest::newRow("FIFO") << "fifo"
                              << "it is not a regular file"
                              << "summary.pdf";
        // Regression: the name went into the message raw, a line break and a direction
        // mark included.
        QTest::newRow("FIFO with a hostile name")
            << "fifo"
            << "it is not a regular file" << QStringLiteral("sum\nmary\u202E.pdf");
    }
    void summaryNotSavedSaysWhy()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reasonEnd);
        QFETCH(QString, name);
        testsupport::SmallDisk disk(fault == "full disk");
        if (fault == "full disk" && !disk.Mounted())
            QSKIP("mounting a tmpfs is not permitted here");
        QTemporaryDir dir;
        const QString path = fault == "full disk" ? disk.FilePath(name) : dir.filePath(name);
        // An old file that leaves the small disk less room than any summary takes.
        const QByteArray old = "%PDF-1.4 " + QByteArray(295'000, 's');
        if (fault == "full disk") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(old), old.size());
        } else {
            QVERIFY(testsupport::MakeNonRegular(fault, path));
        }
        const QString kindBefore = testsupport::KindOf(path);
        // A home folder without a documents folder.
        const testsupport::EnvironmentOverride home("HOME", QFile::encodeName(dir.path()));
        const testsupport::EnvironmentOverride config("XDG_CONFIG_HOME", {});

        MainWindow &f = Form();
        QTest::keyClick(&f, Qt::Key_2, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier);
        QString suggested;
        f.askSummaryPath = [&](const QString &s) {
            suggested = s;
            return path;
        };
        QTest::keyClick(&f, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(
            m_messages[0].startsWith("The summary could not be saved: " + QuotedWhole(QDir::toNativeSeparators(path))),
            qPrintable(m_messages[0]));
        QVERIFY(!m_messages[0].contains(u'\n') && !m_messages[0].contains(QChar(0x202E)));
        QVERIFY2(m_messages[0].endsWith(": " + reasonEnd), qPrintable(m_messages[0]));
        QVERIFY(!WithoutJoiners(f.instructionsBox->toPlainText()).contains("The summary is saved"));
        QCOMPARE(testsupport::KindOf(path), kindBefore);
        if (fault == "full disk") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), old);
            QCOMPARE(disk.Entries(), QStringList{"summary.pdf"});
        }
        QCOMPARE(suggested, QDir(dir.path()).filePath("Practice summary.pdf"));
    }

    // New point draws from the seed set, for the series and the difficulty chosen, on
    // land in the Open Series, and shows it in the boxes.
    void newPointFollowsTheChoices_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<int>("difficulty");
        QTest::newRow("Open, Easy") << Series::Open << 0;
        QTest::newRow("Open, Hard") << Series::Open << 2;
        QTest::newRow("Old, Normal") << Series::Old << 1;
    }
    void newPointFollowsTheChoices()
    {
        QFETCH(Series, series);
        QFETCH(int, difficulty);
        MainWindow &f = Form();
        QVERIFY(f.SetPracticeMode(true));
        f.seriesButtons->button(series == Series::Old ? 1 : 0)->click();
        f.difficultyButtons->button(difficulty)->click();
        f.SetPracticeSeed(12345);
        f.NewPointBtn->click();
        std::uint64_t state = 12345;
        const OnLandTest onLand = [&f](std::int32_t la, std::int32_t lo) { return IsOnLand(f.KeyMap(), la, lo); };
        const PracticePoint expected =
            GeneratePracticePoint(series, static_cast<Difficulty>(difficulty), state, onLand);
        const auto [lat, lon] = BoxPoint(f);
        QCOMPARE(lat, expected.latSec);
        QCOMPARE(lon, expected.lonSec);
        QCOMPARE(f.State().series, series);
        QVERIFY(SuitsDifficulty(series, static_cast<Difficulty>(difficulty), lat, lon));
        if (series == Series::Open)
            QVERIFY(IsOnLand(f.KeyMap(), lat, lon));
        QCOMPARE(f.AskLabel->text(), QString("1:1,000,000 sheet number:"));
    }

    // Another series chosen during a point puts the point away: nothing is asked, the
    // boxes can be typed in, and the next point is one of that series.
    void seriesChosenMidwayPutsThePointAway()
    {
        MainWindow &f = Form();
        QVERIFY(f.SetPracticeMode(true));
        f.NewPointBtn->click();
        Answer(QString::fromStdString(ComposeNumber(Series::Open, 1, BoxPoint(f).first, BoxPoint(f).second)));
        QCOMPARE(f.State().currentStep, 0);
        f.seriesButtons->button(1)->click();
        QCOMPARE(f.State().series, Series::Old);
        QCOMPARE(f.State().currentStep, -1);
        QVERIFY(!f.AnswerEdit->isEnabled());
        QVERIFY(!f.edits[0]->isReadOnly());
        QVERIFY(!f.NextBtn->isEnabled());
        f.NewPointBtn->click();
        const auto [lat, lon] = BoxPoint(f);
        QVERIFY(IsNumbered(Series::Old, lat, lon));
        Answer(QString::fromStdString(ComposeNumber(Series::Old, 1, lat, lon)));
        QCOMPARE(f.Score().firstTime, 2);
        QCOMPARE(f.AskLabel->text(), QString("1:250,000 sheet number:"));
    }

    // A teacher's point typed in the boxes is the one asked; one the series does not
    // number is refused with the tutorial's message.
    void typedPointIsAsked()
    {
        MainWindow &f = Form();
        QVERIFY(f.SetPracticeMode(true));
        f.SetEntryPoint({10, 0, 0}, {70, 0, 0});
        QTest::keyClick(&f, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(!f.AnswerEdit->isEnabled());
        f.SetEntryPoint({24, 25, 0}, {73, 25, 0});
        QTest::keyClick(&f, Qt::Key_U, Qt::ControlModifier);
        QVERIFY(f.AnswerEdit->isEnabled());
        Answer("g-43");
        QCOMPARE(f.sheetNumberLabel->text(), QString("G43"));
        QCOMPARE(f.Score().firstTime, 1);
    }

    void typedPointWithoutPublishedSheetIsRefused_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<DegMinSec>("lat");
        QTest::addColumn<DegMinSec>("lon");
        QTest::addColumn<QString>("message"); // empty: the point is asked
        // Use these asked Kathmandu in the Open Series and wanted "#" for its 1:250,000 sheet.
        QTest::newRow("Open, Kathmandu, no 1:250,000")
            << Series::Open << DegMinSec{27, 42, 0} << DegMinSec{85, 19, 0}
            << "The Survey of India publishes no 1:250,000 sheet at 27°42′0″ N 85°19′0″ E: it lies in the open sea "
               "or beyond India. Practice asks every scale, so choose another point.";
        QTest::newRow("Open, off Lakshadweep, no 1:50,000")
            << Series::Open << DegMinSec{11, 50, 0} << DegMinSec{73, 5, 0}
            << "The Survey of India publishes no 1:50,000 sheet at 11°50′0″ N 73°5′0″ E: it lies in the open sea "
               "or beyond India. Practice asks every scale, so choose another point.";
        QTest::newRow("old, Kathmandu, every scale")
            << Series::Old << DegMinSec{27, 42, 0} << DegMinSec{85, 19, 0} << "";
    }
    // A teacher's point is asked only where every scale names a published sheet.
    void typedPointWithoutPublishedSheetIsRefused()
    {
        QFETCH(Series, series);
        QFETCH(DegMinSec, lat);
        QFETCH(DegMinSec, lon);
        QFETCH(QString, message);
        MainWindow &f = Form();
        QVERIFY(f.SetPracticeMode(true));
        f.seriesButtons->button(series == Series::Old ? 1 : 0)->click();
        f.SetEntryPoint(lat, lon);
        QTest::keyClick(&f, Qt::Key_U, Qt::ControlModifier);
        if (message.isEmpty()) {
            QVERIFY(m_messages.isEmpty());
            QVERIFY(f.AnswerEdit->isEnabled());
            Answer("72");
            QCOMPARE(f.sheetNumberLabel->text(), QString("72"));
            return;
        }
        QCOMPARE(m_messages, QStringList{message});
        QVERIFY(!f.AnswerEdit->isEnabled());
    }
};

QTEST_MAIN(TestPracticeMode)
#include "tst_practicemode.moc"
