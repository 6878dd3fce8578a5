// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/entry.h"
#include "app/mainwindow.h"
#include "app/tutorial/handout.h"
#include "app/tutorial/steptexts.h"
#include "engine/conversions.h"
#include "i18n/language.h"
#include "i18n/message.h"
#include "style/faces.h"
#include "tests/support/angles.h"
#include "tests/support/series.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGlyphRun>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace plenmark;
using namespace testsupport;

Q_DECLARE_METATYPE(plenmark::Language)

namespace {

bool HasDevanagari(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 0x0900 && c.unicode() <= 0x097F; });
}

void EnterPoint(MainWindow &f, const DegMinSec &lat, const DegMinSec &lon)
{
    const int values[6] = {lat.degrees, lat.minutes, lat.seconds, lon.degrees, lon.minutes, lon.seconds};
    for (int i = 0; i < 6; ++i)
        f.edits[static_cast<std::size_t>(i)]->setText(QString::number(values[i]));
}

// True when every letter of the text has a glyph in the font or in the face that
// stands in for it.
bool NoMissingGlyphs(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return !runs.isEmpty() && std::all_of(runs.cbegin(), runs.cend(), [](const QGlyphRun &run) {
        const QList<quint32> glyphs = run.glyphIndexes();
        return std::none_of(glyphs.cbegin(), glyphs.cend(), [](quint32 g) { return g == 0; });
    });
}

QString StepsText(const char *text)
{
    return QCoreApplication::translate("plenmark::TutorialSteps", text);
}

// Every text of an action of the menu and its submenus, without the separators.
QStringList MenuTexts(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *action : menu.actions()) {
        if (action->isSeparator())
            continue;
        texts << action->text();
        if (action->menu())
            texts << MenuTexts(*action->menu());
    }
    return texts;
}

// Runs `look` on the modal widget once `open` has shown it; `look` must close it.
template <typename Open, typename Look>
void WithModal(Open open, Look look)
{
    bool looked = false;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        look(modal);
        looked = true;
    });
    open();
    QVERIFY(looked);
}

} // namespace

// The tutorial, Practice and the handout with the Hindi translation installed: every
// text of theirs in Devanagari, the numbers, scales and angles substituted into it in
// Latin script, and no warning from Qt on the way (an argument a translation lost).
// The same run in English afterwards shows that the translation was taken away again.
class TestHindi : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> m_form;
    QStringList m_messages;

    // A window made after the language is installed, as the program makes its own.
    MainWindow &MakeForm()
    {
        m_messages.clear();
        m_form = std::make_unique<MainWindow>();
        m_form->beep = [] {};
        m_form->showMessage = [this](const QString &t) { m_messages << t; };
        m_form->showAboutBox = [] {};
        m_form->resize(1200, 780);
        m_form->show();
        if (!QTest::qWaitForWindowExposed(m_form.get()))
            QTest::qFail("the window was never shown", __FILE__, __LINE__);
        m_form->speedButtons->button(2)->click(); // Fast
        return *m_form;
    }

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        // As the program does before it makes a window: Devanagari comes from the
        // shipped face, and Qt's note that a Latin face lacks it is dropped.
        RegisterBundledFonts();
    }

    void cleanup()
    {
        m_form.reset();
        QVERIFY(InstallLanguage(Language::English));
    }

    // Every step of a run: its instructions, then the lines it adds once the block is
    // found, which must hold the numbers and scales given here.
    void wholeRun_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<Series>("series");
        QTest::addColumn<DegMinSec>("lat");
        QTest::addColumn<DegMinSec>("lon");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QList<QStringList>>("found");

        const QStringList open{"G43", "G43T", "G43T07", "G43T07/NE", "G43T07I", "G43T07I09"};
        const QList<QStringList> openFound{{}, {"45H"}, {"45H/7"}, {"45H/7/NE"}, {}, {}};
        const QStringList old{"45", "45H", "45H/7", "45H/7/NE"};
        const QList<QStringList> oldFound{{}, {"1:250,000", "1:100,000", "45H/SW", "G43T"}, {"G43T07"}, {"G43T07/NE"}};
        for (Language language : {Language::Hindi, Language::English}) {
            const QByteArray code = LanguageCode(language).toLatin1();
            QTest::addRow("%s, Open", code.constData())
                << language << Series::Open << Dms(24, 25) << Dms(73, 25) << open << openFound;
            QTest::addRow("%s, old", code.constData())
                << language << Series::Old << Dms(24, 25) << Dms(73, 25) << old << oldFound;
        }
        // The sentence for a point the other series leaves out, in the gap between the
        // Open Series' sheets.
        QTest::newRow("hi, old, no Open sheet")
            << Language::Hindi << Series::Old << Dms(20, 59, 59) << Dms(88)
            << QStringList{"79", "79D", "79D/1", "79D/1/NW"} << QList<QStringList>{{}, {"79D/NW"}, {}, {}};
    }
    void wholeRun()
    {
        QFETCH(Language, language);
        QFETCH(Series, series);
        QFETCH(DegMinSec, lat);
        QFETCH(DegMinSec, lon);
        QFETCH(QStringList, numbers);
        QFETCH(QList<QStringList>, found);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const bool hindi = language == Language::Hindi;
        if (hindi)
            QVERIFY(InstallLanguage(Language::Hindi));
        QCOMPARE(InstalledLanguage(), language);

        MainWindow &f = MakeForm();
        QVERIFY(f.SetSeries(series));
        EnterPoint(f, lat, lon);
        for (int s = 0; s < numbers.size(); ++s) {
            QTest::mouseClick(f.NextBtn, Qt::LeftButton);
            const QByteArray where = "at step " + QByteArray::number(s);
            QVERIFY2(m_messages.isEmpty(), where.constData());
            QCOMPARE(f.State().currentStep, s);
            QCOMPARE(f.sheetNumberLabel->text(), numbers[s]);

            const QStringList memo = WithoutJoiners(f.instructionsBox->toPlainText()).split(u'\n');
            const QStringList instructions = StepInstructions(series, s);
            QVERIFY2(!instructions.isEmpty(), where.constData());
            QCOMPARE(memo.mid(0, instructions.size()), instructions);
            for (const QString &line : memo) {
                QVERIFY2(HasDevanagari(line) == hindi, qPrintable(line));
                QVERIFY2(NoMissingGlyphs(line, f.instructionsBox->font()), qPrintable(line));
            }
            const QString added = memo.mid(instructions.size()).join(u'\n');
            for (const QString &part : found[s])
                QVERIFY2(added.contains(part), qPrintable(where + ": " + part + " in " + added));
        }

        const QString first = StepInstructions(series, 0).constFirst();
        if (hindi) {
            QVERIFY2(first.contains("अक्षांश") && first.contains("देशांतर"), qPrintable(first));
        } else {
            QVERIFY2(first.startsWith("Locate your point using"), qPrintable(first));
        }
    }

    // The sentences that name the other series are whole ones for each series.
    void otherSeriesSentences()
    {
        QVERIFY(InstallLanguage(Language::Hindi));
        QCOMPARE(StepResultLines(Series::Old, 2, DmsToSeconds(Dms(34)), DmsToSeconds(Dms(70))),
                 QStringList{StepsText("The Open Series does not number this point.")});
        QCOMPARE(StepResultLines(Series::Open, 1, DmsToSeconds(Dms(27)), DmsToSeconds(Dms(67))),
                 QStringList{StepsText("The Old Series does not number this point.")});
        // At Kathmandu the old 72E/6 was said to be "#" in the Open Series, which
        // publishes no sheet there.
        QCOMPARE(StepResultLines(Series::Old, 2, DmsToSeconds(Dms(27, 42)), DmsToSeconds(Dms(85, 19))),
                 QStringList{StepsText("The Open Series publishes no sheet here.")});
        QCOMPARE(StepResultLines(Series::Open, 2, DmsToSeconds(Dms(24, 25)), DmsToSeconds(Dms(73, 25))),
                 QStringList{StepsText("In the Old Series this sheet is %1.").arg("45H/7")});
        for (const QString &sentence :
             {StepsText("The Open Series does not number this point."),
              StepsText("In the Old Series this sheet is %1."), StepsText("The Open Series publishes no sheet here.")})
            QVERIFY2(HasDevanagari(sentence), qPrintable(sentence));
    }

    // The point refused in Hindi: both angles in their places, in Latin digits.
    void noSheetMessage()
    {
        QVERIFY(InstallLanguage(Language::Hindi));
        const QString text = NoSheetMessage(Series::Old, Dms(10), Dms(70, 5, 9));
        QVERIFY2(HasDevanagari(text), qPrintable(text));
        const qsizetype latAt = text.indexOf("10°0′0″");
        const qsizetype lonAt = text.indexOf("70°5′9″");
        QVERIFY2(latAt >= 0 && lonAt > latAt, qPrintable(text));
        QVERIFY2(!text.contains(u'%'), qPrintable(text));
    }

    // A round of Practice given up scale by scale: the asks, the score and the summary
    // in Hindi with the point, the series and the numbers in place, the summary's lines
    // of each point still indented (its PDF tells a point's line by that).
    void practiceRound()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QVERIFY(InstallLanguage(Language::Hindi));
        MainWindow &f = MakeForm();
        QVERIFY(f.SetSeries(Series::Old));
        QVERIFY(f.SetPracticeMode(true));
        QVERIFY(HasDevanagari(f.AskLabel->text()));
        EnterPoint(f, Dms(24, 25), Dms(73, 25));
        f.UseTypedPointClick();
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(u'\n')));
        QVERIFY2(f.AskLabel->text().contains("1:1,000,000"), qPrintable(f.AskLabel->text()));
        for (int s = 0; s < StepCount(Series::Old); ++s)
            f.ShowAnswerClick();
        QVERIFY2(HasDevanagari(f.ScoreLabel->text()) && f.ScoreLabel->text().contains(u'4'),
                 qPrintable(f.ScoreLabel->text()));

        const QStringList summary = f.PracticeSummary().split(u'\n');
        QCOMPARE(summary.size(), 2 + StepCount(Series::Old));
        QVERIFY2(HasDevanagari(summary[0]) && summary[0].contains(u'4'), qPrintable(summary[0]));
        QVERIFY2(summary[1].startsWith("1.") && summary[1].contains("24°25′0″") && summary[1].contains("73°25′0″")
                     && !summary[1].startsWith(u' '),
                 qPrintable(summary[1]));
        const QStringList numbers{"45", "45H", "45H/7", "45H/7/NE"};
        for (int s = 0; s < numbers.size(); ++s) {
            const QString &line = summary[2 + s];
            QVERIFY2(line.startsWith(u' ') && line.contains(numbers[s]) && HasDevanagari(line), qPrintable(line));
        }
    }

    // Qt's own texts in the Hindi program: a message box's button, the file dialog the
    // program asks for a file name with (Qt's own, not the desktop's, in Hindi),
    // its question before a file is replaced, and the menu of an entry box and of the
    // instructions box.
    void qtTexts()
    {
        QVERIFY(InstallLanguage(Language::Hindi));
        MainWindow f;
        f.showAboutBox = [] {};
        f.resize(1200, 780);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        // The box's text keeps its sheet numbers whole.
        QStringList buttons;
        QString shown;
        WithModal([&] { f.showMessage("45H/SW"); },
                  [&](QWidget *modal) {
                      auto *box = qobject_cast<QMessageBox *>(modal);
                      QVERIFY(box);
                      shown = box->text();
                      for (const QAbstractButton *b : box->buttons())
                          buttons << b->text();
                      box->accept();
                  });
        QCOMPARE(buttons, QStringList{"ठीक है"});
        QCOMPARE(shown, QStringLiteral(u"45H/\u2060SW"));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString existing = dir.filePath("old.pdf");
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QStringList texts;
        QString question;
        QStringList questionButtons;
        WithModal([&] { f.askSummaryPath(existing); },
                  [&](QWidget *modal) {
                      auto *dialog = qobject_cast<QFileDialog *>(modal);
                      QVERIFY(dialog);
                      QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
                      QVERIFY(dialog->findChild<QLineEdit *>("fileNameEdit"));
                      for (const QLabel *label : dialog->findChildren<QLabel *>())
                          if (label->isVisible())
                              texts << label->text();
                      for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                          if (!button->isVisible())
                              continue;
                          texts << (button->text().isEmpty() ? button->toolTip() : button->text());
                      }
                      for (const QComboBox *combo : dialog->findChildren<QComboBox *>())
                          if (combo->objectName() == "fileTypeCombo")
                              texts << combo->currentText();
                      for (const QHeaderView *header : dialog->findChildren<QHeaderView *>())
                          for (int c = 0; c < header->count(); ++c)
                              if (!header->isSectionHidden(c))
                                  texts << header->model()->headerData(c, Qt::Horizontal).toString();
                      // Save on a name that is taken: the question, answered No.
                      QTimer::singleShot(0, [&] {
                          auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                          QVERIFY(box);
                          question = box->text();
                          for (const QAbstractButton *b : box->buttons())
                              questionButtons << b->text();
                          box->button(QMessageBox::No)->click();
                      });
                      QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
                      dialog->reject();
                  });
        QVERIFY2(texts.size() > 5, qPrintable(texts.join(u'|')));
        for (const QString &text : texts)
            QVERIFY2(text.isEmpty() || HasDevanagari(text), qPrintable(text));
        QVERIFY2(question.contains("old.pdf") && HasDevanagari(question), qPrintable(question));
        QCOMPARE(questionButtons.size(), 2);
        for (const QString &text : questionButtons)
            QVERIFY2(HasDevanagari(text), qPrintable(text));

        // The menus, Undo to Select All.
        for (QWidget *owner : std::initializer_list<QWidget *>{f.edits[0], f.FindEdit, f.instructionsBox}) {
            std::unique_ptr<QMenu> menu(qobject_cast<QLineEdit *>(owner)
                                            ? qobject_cast<QLineEdit *>(owner)->createStandardContextMenu()
                                            : qobject_cast<QPlainTextEdit *>(owner)->createStandardContextMenu());
            const QStringList items = MenuTexts(*menu);
            QVERIFY2(items.size() >= 2, qPrintable(items.join(u'|')));
            for (const QString &text : items)
                QVERIFY2(HasDevanagari(text), qPrintable(text));
        }
    }

    // The names the program gives the files it saves, in Hindi.
    void defaultNames()
    {
        QVERIFY(InstallLanguage(Language::Hindi));
        MainWindow &f = MakeForm();
        EnterPoint(f, Dms(24, 25), Dms(73, 25));
        QString suggested;
        f.askHandoutPath = [&](const QString &s) {
            suggested = s;
            return QString();
        };
        f.SaveHandoutClick();
        QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("हैंडआउट G43T07I09.pdf"));

        QVERIFY(f.SetPracticeMode(true));
        f.UseTypedPointClick();
        f.ShowAnswerClick();
        suggested.clear();
        f.askSummaryPath = [&](const QString &s) {
            suggested = s;
            return QString();
        };
        f.SummaryClick();
        QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("अभ्यास सारांश.pdf"));
    }

    // The old 30′ sheet: the step that names it says what the books call it.
    void thirtyMinuteSheetNote_data()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("English") << Language::English;
        QTest::newRow("Hindi") << Language::Hindi;
    }
    void thirtyMinuteSheetNote()
    {
        QFETCH(Language, language);
        QVERIFY(InstallLanguage(language));
        const QStringList lines = StepResultLines(Series::Old, 1, DmsToSeconds(Dms(24, 25)), DmsToSeconds(Dms(73, 25)));
        const auto note =
            std::find_if(lines.cbegin(), lines.cend(), [](const QString &line) { return line.contains("NCERT"); });
        QVERIFY2(note != lines.cend(), qPrintable(lines.join(u'\n')));
        for (const char *part : {"1:100,000", "NPTEL", "1:1,25,000", "1:126,720", "5′ × 7′30″", "15′"})
            QVERIFY2(note->contains(QString::fromUtf8(part)), qPrintable(*note));
        QCOMPARE(HasDevanagari(*note), language == Language::Hindi);
        // Said once, at that step only.
        for (int step = 0; step < StepCount(Series::Old); ++step)
            if (step != 1)
                QVERIFY(!StepResultLines(Series::Old, step, DmsToSeconds(Dms(24, 25)), DmsToSeconds(Dms(73, 25)))
                             .join(u' ')
                             .contains("NCERT"));
        QVERIFY(!StepResultLines(Series::Open, 1, DmsToSeconds(Dms(24, 25)), DmsToSeconds(Dms(73, 25)))
                     .join(u' ')
                     .contains("NCERT"));
    }

    // The handout written in Hindi, every page and message without a warning.
    void handout()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QVERIFY(InstallLanguage(Language::Hindi));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString reason;
        QVERIFY2(WriteHandout(dir.filePath("h.pdf"), Series::Open, Dms(24, 25), Dms(73, 25), &reason),
                 qPrintable(reason));
        // A point the series leaves out: the reason names it.
        QVERIFY(!WriteHandout(dir.filePath("none.pdf"), Series::Old, Dms(10), Dms(70), &reason));
        QVERIFY2(HasDevanagari(reason) && reason.contains("10°0′0″") && reason.contains("70°0′0″")
                     && !reason.contains(u'%'),
                 qPrintable(reason));
    }
};

QTEST_MAIN(TestHindi)
#include "tst_hindi.moc"
