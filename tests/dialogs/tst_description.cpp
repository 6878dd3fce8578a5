// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/description.h"
#include "i18n/language.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QWindow>

#include <memory>

using plenmark::DescriptionWindow;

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

    // In Hindi the window shows the Hindi document: the same six items in the same
    // formats, with the same sheet numbers and scales in Latin letters and Western digits.
    void hindiDocumentMatchesTheEnglish()
    {
        auto english = std::make_unique<DescriptionWindow>();
        DescBtnClick(*english);
        QVERIFY(plenmark::InstallLanguage(plenmark::Language::Hindi));
        auto hindi = std::make_unique<DescriptionWindow>();
        DescBtnClick(*hindi);
        plenmark::InstallLanguage(plenmark::Language::English);

        const QString hindiText = hindi->descriptionText->toPlainText();
        QVERIFY(hindiText.startsWith(QStringLiteral("भारतीय सर्वेक्षण विभाग")));
        QVERIFY(!hindiText.contains(QStringLiteral("The Open Series")));
        QVERIFY(!hindiText.contains(QChar::ReplacementCharacter));
        QVERIFY(!hindiText.contains(u'?'));

        // Sheet numbers and scales, in order.
        static const QRegularExpression latin(QStringLiteral("G43[A-Z0-9/]*|1:[0-9,]+(?:M)?"));
        const auto latinRuns = [](const QString &text) {
            QStringList runs;
            for (auto it = latin.globalMatch(text); it.hasNext();)
                runs << it.next().captured();
            return runs;
        };
        QCOMPARE(latinRuns(hindiText), latinRuns(english->descriptionText->toPlainText()));

        // Block by block, the same list numbers, colours and weights where each begins.
        QTextBlock e = english->descriptionText->document()->begin();
        QTextBlock h = hindi->descriptionText->document()->begin();
        for (; e.isValid() && h.isValid(); e = e.next(), h = h.next()) {
            QCOMPARE(h.textList() != nullptr, e.textList() != nullptr);
            if (e.textList())
                QCOMPARE(h.textList()->itemText(h), e.textList()->itemText(e));
            QCOMPARE(h.blockFormat().alignment(), e.blockFormat().alignment());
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
