// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/description.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

using plenmark::TForm1;

namespace {

// What the main window's Description button does.
void DescBtnClick(TForm1 &form)
{
    form.show();
    form.raise();
    form.activateWindow();
}

int VisibleDescriptionWindows()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<TForm1 *>(w) && w->isVisible();
    return count;
}

const QString kFirstHeading = QStringLiteral("1:1M Map");

} // namespace

class TestDescription : public QObject {
    Q_OBJECT
private slots:
    void createdHiddenAndEmpty()
    {
        TForm1 form;
        QVERIFY(!form.isVisible());
        QVERIFY(form.RichEdit1->document()->isEmpty());
        QCOMPARE(form.windowTitle(), QStringLiteral("Open Series Maps Numbering System"));
        QCOMPARE(form.size(), QSize(815, 618));
        QCOMPARE(form.RichEdit1->geometry(), QRect(10, 9, 793, 601));
        // The box stays where it is when the window is resized.
        form.resize(400, 300);
        QCOMPARE(form.RichEdit1->geometry(), QRect(10, 9, 793, 601));
    }

    void showLoadsTheDocument()
    {
        TForm1 form;
        DescBtnClick(form);
        QVERIFY(form.RichEdit1->toPlainText().contains(kFirstHeading));
        QVERIFY(form.RichEdit1->toPlainText().startsWith(QStringLiteral("The Open Series Maps")));
        QCOMPARE(form.RichEdit1->textCursor().position(), 0);
    }

    void descriptionTwiceShowsOneWindow()
    {
        TForm1 form;
        DescBtnClick(form);
        // Still shown, so the second press only brings the window forward.
        form.RichEdit1->clear();
        DescBtnClick(form);
        QCOMPARE(VisibleDescriptionWindows(), 1);
        QVERIFY(form.RichEdit1->document()->isEmpty());
    }

    void closeHidesAndReopenReloads()
    {
        QPointer<TForm1> form = new TForm1;
        DescBtnClick(*form);
        QVERIFY(form->close());
        QVERIFY(form);
        QVERIFY(!form->isVisible());

        form->RichEdit1->setPlainText(QStringLiteral("scribbled over"));
        DescBtnClick(*form);
        QVERIFY(form->RichEdit1->toPlainText().contains(kFirstHeading));
        QVERIFY(!form->RichEdit1->toPlainText().contains(QStringLiteral("scribbled")));
        delete form;
    }

    void acceptsNoTyping()
    {
        TForm1 form;
        DescBtnClick(form);
        const QString before = form.RichEdit1->toHtml();
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        form.RichEdit1->setFocus();
        QTest::keyClicks(form.RichEdit1, QStringLiteral("typed"));
        QTest::keyClick(form.RichEdit1, Qt::Key_Return);
        QTest::keyClick(form.RichEdit1, Qt::Key_Delete);
        QTest::keyClick(form.RichEdit1, Qt::Key_Backspace);
        QTest::keyClick(form.RichEdit1, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(form.RichEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form.RichEdit1, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(form.RichEdit1->toHtml(), before);
    }

    // Given the main window as parent, it is a movable, closable tool window kept above
    // it, and not modal.
    void toolWindowOfTheMainWindow()
    {
        QWidget mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        TForm1 form(&mainWindow);
        DescBtnClick(form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.isWindow());
        QCOMPARE(form.windowType(), Qt::Tool);
        const Qt::WindowFlags wanted = Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
        QCOMPARE(form.windowFlags() & wanted, wanted);
        QVERIFY(!form.isModal());
        QCOMPARE(form.windowModality(), Qt::NonModal);
        QCOMPARE(form.windowHandle()->transientParent(), mainWindow.windowHandle());
        QVERIFY(form.RichEdit1->toPlainText().contains(kFirstHeading));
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
        TForm1 form(parented ? &mainWindow : nullptr);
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
