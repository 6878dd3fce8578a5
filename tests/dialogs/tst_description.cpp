// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/description.h"
#include "i18n/language.h"
#include "i18n/message.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QWindow>

#include <memory>

using plenmark::DescriptionWindow;

Q_DECLARE_METATYPE(plenmark::Series)
Q_DECLARE_METATYPE(plenmark::Language)
Q_DECLARE_METATYPE(plenmark::Look)

namespace {

// What the main window's Description button does.
void DescBtnClick(DescriptionWindow &form)
{
    form.show();
    form.raise();
    form.activateWindow();
}

int VisibleDescriptionWindows()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<DescriptionWindow *>(w) && w->isVisible();
    return count;
}

const QString kFirstHeading = QStringLiteral("1:1M Map");

} // namespace

class TestDescription : public QObject {
    Q_OBJECT
private slots:
    void createdHiddenAndEmpty()
    {
        DescriptionWindow form;
        QVERIFY(!form.isVisible());
        QVERIFY(form.descriptionText->document()->isEmpty());
        QCOMPARE(form.windowTitle(), QStringLiteral("Open Series Maps Numbering System"));
        QCOMPARE(form.size(), QSize(815, 618));
        QCOMPARE(form.descriptionText->geometry(), QRect(10, 9, 793, 601));
        // The box stays where it is when the window is resized.
        form.resize(400, 300);
        QCOMPARE(form.descriptionText->geometry(), QRect(10, 9, 793, 601));
    }

    void showLoadsTheDocument()
    {
        DescriptionWindow form;
        DescBtnClick(form);
        QVERIFY(form.descriptionText->toPlainText().contains(kFirstHeading));
        QVERIFY(form.descriptionText->toPlainText().startsWith(QStringLiteral("The Open Series Maps")));
        QCOMPARE(form.descriptionText->textCursor().position(), 0);
    }

    // Each series' document in each language: the Open Series' six items and the old
    // series' five, each of its scales in its heading.
    void documentOfEachSeries_data()
    {
        QTest::addColumn<plenmark::Series>("series");
        QTest::addColumn<plenmark::Language>("language");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QStringList>("headings");
        const QStringList open{"1:1M", "1:250,000", "1:50,000", "1:25,000", "1:10,000", "1:2,000"};
        const QStringList old{"1:1M", "1:250,000", "1:100,000", "1:50,000", "1:25,000"};
        QTest::newRow("open, English") << plenmark::Series::Open << plenmark::Language::English
                                       << "The Open Series Maps" << open;
        QTest::newRow("old, English") << plenmark::Series::Old << plenmark::Language::English
                                      << "Before the Open Series" << old;
        QTest::newRow("open, Hindi") << plenmark::Series::Open << plenmark::Language::Hindi << "भारतीय सर्वेक्षण विभाग"
                                     << open;
        QTest::newRow("old, Hindi") << plenmark::Series::Old << plenmark::Language::Hindi << "ओपन सीरीज़ से पहले" << old;
    }
    void documentOfEachSeries()
    {
        QFETCH(plenmark::Series, series);
        QFETCH(plenmark::Language, language);
        QFETCH(QString, opening);
        QFETCH(QStringList, headings);
        QVERIFY(plenmark::InstallLanguage(language));
        DescriptionWindow form;
        form.SetSeries(series);
        DescBtnClick(form);
        plenmark::InstallLanguage(plenmark::Language::English);
        const QString shown = form.descriptionText->document()->toRawText();
        const QString text = plenmark::WithoutJoiners(form.descriptionText->toPlainText());
        QVERIFY2(text.startsWith(opening), qPrintable(text.left(80)));
        // No line ends inside a sheet number or an angle.
        QVERIFY(shown.contains(series == plenmark::Series::Old ? u"45H/\u20607/\u2060NE" : u"G43T07/\u2060NE"));
        QVERIFY(shown.contains(u"24°\u00A025′\u00A0N"));
        // Each item begins with its scale, after the item's number.
        static const QRegularExpression item(QStringLiteral("^(?:[0-9]+\\)\\s*)?(1:[0-9,M]+) "));
        QStringList found;
        for (QTextBlock b = form.descriptionText->document()->begin(); b.isValid(); b = b.next())
            if (const QRegularExpressionMatch m = item.match(plenmark::WithoutJoiners(b.text())); m.hasMatch())
                found << m.captured(1);
        QVERIFY2(found == headings, qPrintable(found.join(u'|')));
        // A danda glued to a sheet number reads as part of it ("G43T07I।" as "G43T07II").
        static const QRegularExpression glued(QStringLiteral("[A-Za-z0-9]\u0964"));
        QVERIFY2(!text.contains(glued), qPrintable(glued.match(text).captured()));
    }

    void documentReadsInEachLook_data()
    {
        QTest::addColumn<plenmark::Series>("series");
        QTest::addColumn<plenmark::Language>("language");
        QTest::addColumn<plenmark::Look>("look");
        QTest::addColumn<bool>("whileShown");
        for (const plenmark::Look look : {plenmark::Look::Design, plenmark::Look::HighContrast}) {
            const char *lookName = look == plenmark::Look::Design ? "design" : "high contrast";
            QTest::addRow("open, English, %s", lookName)
                << plenmark::Series::Open << plenmark::Language::English << look << false;
            QTest::addRow("old, English, %s", lookName)
                << plenmark::Series::Old << plenmark::Language::English << look << false;
            QTest::addRow("open, Hindi, %s", lookName)
                << plenmark::Series::Open << plenmark::Language::Hindi << look << false;
            QTest::addRow("old, Hindi, %s", lookName)
                << plenmark::Series::Old << plenmark::Language::Hindi << look << false;
        }
        QTest::newRow("open, English, high contrast chosen while shown")
            << plenmark::Series::Open << plenmark::Language::English << plenmark::Look::HighContrast << true;
    }
    // Every colour of each document is one of the description's colours in the look,
    // so that the colour table, which checks their contrast, covers the document; and
    // each reads at 4.5:1 or more on the page. The design's orange, #FF6600, read at
    // 2.94:1 on the white page.
    void documentReadsInEachLook()
    {
        QFETCH(plenmark::Series, series);
        QFETCH(plenmark::Language, language);
        QFETCH(plenmark::Look, look);
        QFETCH(bool, whileShown);
        QVERIFY(plenmark::InstallLanguage(language));
        DescriptionWindow form;
        form.SetSeries(series);
        if (!whileShown)
            form.SetLook(look);
        DescBtnClick(form);
        if (whileShown)
            form.SetLook(look);
        plenmark::InstallLanguage(plenmark::Language::English);
        using plenmark::ColourRole;
        QList<QColor> allowed;
        for (const ColourRole role :
             {ColourRole::DescriptionLead, ColourRole::DescriptionHeading, ColourRole::DescriptionText})
            allowed << plenmark::Colour(look, role);
        const QColor page = form.descriptionText->palette().color(QPalette::Active, QPalette::Base);
        QCOMPARE(page, plenmark::Colour(look, ColourRole::Page));
        QSet<QRgb> shown;
        for (QTextBlock b = form.descriptionText->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (!it.fragment().text().trimmed().isEmpty())
                    shown << it.fragment().charFormat().foreground().color().rgb();
        // The opening's orange, the scales' blue and the text's black.
        QCOMPARE(shown.size(), 3);
        for (const QRgb colour : shown) {
            QVERIFY2(allowed.contains(QColor::fromRgb(colour)), qPrintable(QColor::fromRgb(colour).name()));
            QVERIFY2(plenmark::ContrastRatio(QColor::fromRgb(colour), page) >= 4.5,
                     qPrintable(QColor::fromRgb(colour).name()));
        }
    }

    void pageStaysWhiteUnderADarkPalette_data()
    {
        QTest::addColumn<plenmark::Look>("look");
        QTest::newRow("design") << plenmark::Look::Design;
        QTest::newRow("high contrast") << plenmark::Look::HighContrast;
    }
    // Regression: under a dark system palette the page turned black behind the
    // document's black and blue. It keeps its white.
    void pageStaysWhiteUnderADarkPalette()
    {
        QFETCH(plenmark::Look, look);
        const QPalette system = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(system); });
        QPalette dark(QColor(0x20, 0x20, 0x20), QColor(Qt::black));
        dark.setColor(QPalette::Base, Qt::black);
        dark.setColor(QPalette::Text, QColor(0xBB, 0xBB, 0xBB));
        QApplication::setPalette(dark);
        DescriptionWindow form;
        form.SetLook(look);
        DescBtnClick(form);
        const QImage page = form.descriptionText->viewport()->grab().toImage();
        // The corner, inside the document's margin.
        QCOMPARE(page.pixelColor(1, 1), plenmark::Colour(look, plenmark::ColourRole::Page));
    }

    // Shown, the window turns to the document of the series chosen, and opens at its top.
    void turnsToTheSeriesChosen()
    {
        DescriptionWindow form;
        DescBtnClick(form);
        QVERIFY(form.descriptionText->toPlainText().startsWith("The Open Series"));
        form.SetSeries(plenmark::Series::Old);
        QVERIFY(form.descriptionText->toPlainText().startsWith("Before the Open Series"));
        QCOMPARE(form.descriptionText->textCursor().position(), 0);
        QCOMPARE(form.windowTitle(), QStringLiteral("Old Series Numbering System"));
        form.SetSeries(plenmark::Series::Open);
        QVERIFY(form.descriptionText->toPlainText().startsWith("The Open Series"));
    }

    // In Hindi the window shows the Hindi document: the same items in the same formats,
    // with the same sheet numbers and scales in Latin letters and Western digits.
    void hindiDocumentMatchesTheEnglish_data()
    {
        QTest::addColumn<plenmark::Series>("series");
        QTest::newRow("open") << plenmark::Series::Open;
        QTest::newRow("old") << plenmark::Series::Old;
    }
    void hindiDocumentMatchesTheEnglish()
    {
        QFETCH(plenmark::Series, series);
        auto english = std::make_unique<DescriptionWindow>();
        english->SetSeries(series);
        DescBtnClick(*english);
        QVERIFY(plenmark::InstallLanguage(plenmark::Language::Hindi));
        auto hindi = std::make_unique<DescriptionWindow>();
        hindi->SetSeries(series);
        DescBtnClick(*hindi);
        plenmark::InstallLanguage(plenmark::Language::English);

        const QString hindiText = plenmark::WithoutJoiners(hindi->descriptionText->toPlainText());
        QVERIFY(hindiText.contains(QStringLiteral("भारतीय सर्वेक्षण विभाग")));
        QVERIFY(!hindiText.contains(QStringLiteral("The Open Series")));
        QVERIFY(!hindiText.contains(QChar::ReplacementCharacter));
        QVERIFY(!hindiText.contains(u'?'));

        // Sheet numbers and scales, in order.
        static const QRegularExpression latin(QStringLiteral("(?:G43|45)[A-Z0-9/]*|1:[0-9]+(?:,[0-9]+)*M?"));
        const auto latinRuns = [](const QString &text) {
            QStringList runs;
            for (auto it = latin.globalMatch(text); it.hasNext();)
                runs << it.next().captured();
            return runs;
        };
        QCOMPARE(latinRuns(hindiText), latinRuns(plenmark::WithoutJoiners(english->descriptionText->toPlainText())));

        // Block by block, the same list numbers, colours and weights where each begins.
        QTextBlock e = english->descriptionText->document()->begin();
        QTextBlock h = hindi->descriptionText->document()->begin();
        for (; e.isValid() && h.isValid(); e = e.next(), h = h.next()) {
            QCOMPARE(h.textList() != nullptr, e.textList() != nullptr);
            if (e.textList())
                QCOMPARE(h.textList()->itemText(h), e.textList()->itemText(e));
            QCOMPARE(h.blockFormat().alignment(), e.blockFormat().alignment());
            // An empty block has no fragment to read: its begin is its end.
            QCOMPARE(h.begin().atEnd(), e.begin().atEnd());
            if (e.begin().atEnd())
                continue;
            const QTextCharFormat ef = e.begin().fragment().charFormat();
            const QTextCharFormat hf = h.begin().fragment().charFormat();
            QCOMPARE(hf.foreground(), ef.foreground());
            QCOMPARE(hf.fontWeight(), ef.fontWeight());
        }
        QVERIFY(!e.isValid() && !h.isValid());
    }

    void descriptionTwiceShowsOneWindow()
    {
        DescriptionWindow form;
        DescBtnClick(form);
        // Still shown, so the second press only brings the window forward.
        form.descriptionText->clear();
        DescBtnClick(form);
        QCOMPARE(VisibleDescriptionWindows(), 1);
        QVERIFY(form.descriptionText->document()->isEmpty());
    }

    void closeHidesAndReopenReloads()
    {
        QPointer<DescriptionWindow> form = new DescriptionWindow;
        DescBtnClick(*form);
        QVERIFY(form->close());
        QVERIFY(form);
        QVERIFY(!form->isVisible());

        form->descriptionText->setPlainText(QStringLiteral("scribbled over"));
        DescBtnClick(*form);
        QVERIFY(form->descriptionText->toPlainText().contains(kFirstHeading));
        QVERIFY(!form->descriptionText->toPlainText().contains(QStringLiteral("scribbled")));
        delete form;
    }

    // Esc closes the window, wherever the focus is in it, as it closes the about box;
    // before, only the title bar's button or Alt+F4 did.
    void escapeCloses()
    {
        DescriptionWindow form;
        DescBtnClick(form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.descriptionText->setFocus();
        QTest::keyClick(form.descriptionText, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }

    void acceptsNoTyping()
    {
        DescriptionWindow form;
        DescBtnClick(form);
        const QString before = form.descriptionText->toHtml();
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        form.descriptionText->setFocus();
        QTest::keyClicks(form.descriptionText, QStringLiteral("typed"));
        QTest::keyClick(form.descriptionText, Qt::Key_Return);
        QTest::keyClick(form.descriptionText, Qt::Key_Delete);
        QTest::keyClick(form.descriptionText, Qt::Key_Backspace);
        QTest::keyClick(form.descriptionText, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(form.descriptionText, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form.descriptionText, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(form.descriptionText->toHtml(), before);
    }

    // Given the main window as parent, it is a movable, closable tool window kept above
    // it, and not modal.
    void toolWindowOfTheMainWindow()
    {
        QWidget mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        DescriptionWindow form(&mainWindow);
        DescBtnClick(form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.isWindow());
        QCOMPARE(form.windowType(), Qt::Tool);
        const Qt::WindowFlags wanted = Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
        QCOMPARE(form.windowFlags() & wanted, wanted);
        QVERIFY(!form.isModal());
        QCOMPARE(form.windowModality(), Qt::NonModal);
        QCOMPARE(form.windowHandle()->transientParent(), mainWindow.windowHandle());
        QVERIFY(form.descriptionText->toPlainText().contains(kFirstHeading));
    }

    // The program ends when the main window closes, even while this window is shown,
    // whether or not it is a tool window of the main window.
    void doesNotHoldTheProgramOpen_data()
    {
        QTest::addColumn<bool>("parented");
        QTest::newRow("own window") << false;
        QTest::newRow("tool window of the main window") << true;
    }
    void doesNotHoldTheProgramOpen()
    {
        QFETCH(bool, parented);
        QWidget mainWindow;
        mainWindow.show();
        DescriptionWindow form(parented ? &mainWindow : nullptr);
        DescBtnClick(form);
        bool stoppedByGuard = false;
        QTimer::singleShot(0, &mainWindow, &QWidget::close);
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [&] {
            stoppedByGuard = true;
            QCoreApplication::quit();
        });
        guard.start(30000);
        QApplication::exec();
        QVERIFY(!stoppedByGuard);
    }
};

QTEST_MAIN(TestDescription)
#include "tst_description.moc"
