// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/about.h"
#include "i18n/language.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

using plenmark::AboutSettings;
using plenmark::TAboutBox;
using Reachability = QNetworkInformation::Reachability;

// Drives a TAboutBox through its fades, its ways of closing, its texts, colours and layout, and
// its website link. Tests get the box from NewBox, which swaps the network probe for one without
// an answer, except the modal test, where ShowAboutBox makes and deletes its own. The fade tests
// call fadeTimerTimer themselves instead of running an event loop, so the opacity after each tick
// is exact. A slot whose name ends in _data supplies rows to the slot of the same name without the
// suffix, and each row gets a new box. Tests that change the application's palette, the language
// or the URL handler put it back before they end, because later tests run in the same process.
Q_DECLARE_METATYPE(std::optional<Reachability>)

// Receives the addresses the box asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Keeps every address in order, not just the last, so that a click that opened the page twice
    // would fail the comparison with a one-element list.
    QList<QUrl> opened;
public slots:
    // Found by its name as a string in setUrlHandler, so renaming it breaks the link test at run
    // time and not at compile time.
    void open(const QUrl &url) { opened.append(url); }
};

Q_DECLARE_METATYPE(plenmark::Look)

namespace {

enum class CloseRequest { OkClick, EnterKey, EscapeKey, CloseBox };

// Makes one attempt to close the box, in the way a user would. It returns nothing because a
// refused attempt is expected: callers look at the box's visibility and opacity afterwards.
void Request(TAboutBox &box, CloseRequest request)
{
    switch (request) {
    case CloseRequest::OkClick:
        QTest::mouseClick(box.OKButton, Qt::LeftButton);
        break;
    case CloseRequest::EnterKey:
        // The key goes to the box and not to OKButton, so the row covers the box's own handling of
        // Enter as well as the button.
        QTest::keyClick(&box, Qt::Key_Return);
        break;
    case CloseRequest::EscapeKey:
        QTest::keyClick(&box, Qt::Key_Escape);
        break;
    case CloseRequest::CloseBox:
        box.close();
        break;
    }
}

// A box without a network probe, so that no test asks the real network.
std::unique_ptr<TAboutBox> NewBox(const AboutSettings &settings = {})
{
    auto box = std::make_unique<TAboutBox>(nullptr, settings);
    // An empty optional is the "no backend" case of websiteCursor. The probe is asked when the
    // pointer enters Label10, not on construction or show, so replacing it here is early enough.
    box->SetReachabilityProbe([] { return std::optional<Reachability>(); });
    return box;
}

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    void fadeIn()
    {
        auto box = NewBox();
        QCOMPARE(box->Opacity(), 0);
        // The box has not been shown, so the timer must already be running once the box is built.
        QVERIFY(box->fadeTimer->isActive());
        QCOMPARE(box->fadeTimer->interval(), 1);
        for (int tick = 1; tick <= 85; ++tick) {
            box->fadeTimerTimer();
            // Three steps of opacity a tick: 3 after the first, 255 after the 85th. The timer
            // still runs at 255, because a tick checks for the end before it adds.
            QCOMPARE(box->Opacity(), 3 * tick);
            QVERIFY(box->fadeTimer->isActive());
        }
        // The 86th tick finds full opacity and stops the timer.
        box->fadeTimerTimer();
        QCOMPARE(box->Opacity(), 255);
        QVERIFY(!box->fadeTimer->isActive());
        QVERIFY(!box->IsFadingOut());
    }

    void fadeOutThenClose()
    {
        auto box = NewBox();
        box->show();
        // 85 ticks to reach 255 and one more to stop the timer, so the click below has to start it
        // again.
        for (int tick = 0; tick < 86; ++tick)
            box->fadeTimerTimer();
        QVERIFY(!box->fadeTimer->isActive());

        QTest::mouseClick(box->OKButton, Qt::LeftButton);
        // The click alone must not hide the box; it only turns the fade round. Hiding is left to
        // the last tick of the fade-out.
        QVERIFY(box->isVisible());
        QVERIFY(box->IsFadingOut());
        QCOMPARE(box->Opacity(), 255);
        QVERIFY(box->fadeTimer->isActive());

        int expected = 255;
        for (int tick = 1; tick <= 64; ++tick) {
            box->fadeTimerTimer();
            // Steps of four, held at zero: 255, 251 and so on down to 7 and 3 after 63 ticks, then
            // 0 on the 64th, since 3 - 4 would be negative.
            expected = expected >= 5 ? expected - 4 : 0;
            QCOMPARE(box->Opacity(), expected);
            QVERIFY(box->isVisible());
        }
        QCOMPARE(box->Opacity(), 0);
        // The 65th tick finds the box transparent and closes it.
        box->fadeTimerTimer();
        QVERIFY(!box->isVisible());
        QVERIFY(!box->fadeTimer->isActive());
    }

    void closeRequests_data()
    {
        QTest::addColumn<CloseRequest>("request");
        // 86 ticks complete the fade-in, 10 leave the opacity at 30, 20 leave it at 60, and 0
        // leave the box fully transparent.
        QTest::addColumn<int>("fadeInTicks");
        QTest::newRow("OK after the fade-in") << CloseRequest::OkClick << 86;
        QTest::newRow("OK during the fade-in") << CloseRequest::OkClick << 10;
        QTest::newRow("OK before the first tick") << CloseRequest::OkClick << 0;
        QTest::newRow("Enter presses OK") << CloseRequest::EnterKey << 86;
        QTest::newRow("Escape") << CloseRequest::EscapeKey << 20;
        QTest::newRow("close box or Alt+F4") << CloseRequest::CloseBox << 86;
    }
    void closeRequests()
    {
        QFETCH(CloseRequest, request);
        QFETCH(int, fadeInTicks);
        auto box = NewBox();
        box->show();
        for (int tick = 0; tick < fadeInTicks; ++tick)
            box->fadeTimerTimer();

        // The first request restarts the fade-out from full opacity and is refused.
        Request(*box, request);
        QVERIFY(box->isVisible());
        QVERIFY(box->IsFadingOut());
        // Holds for each row whatever the opacity was before: a box at 30 jumps to 255 and does
        // not fade from where it stood.
        QCOMPARE(box->Opacity(), 255);
        QVERIFY(box->fadeTimer->isActive());
        box->fadeTimerTimer();
        QCOMPARE(box->Opacity(), 251);

        // A request during the fade-out closes at once.
        Request(*box, request);
        QVERIFY(!box->isVisible());
        QVERIFY(!box->fadeTimer->isActive());
    }

    // ShowAboutBox blocks until the box has closed, so the click has to come from a timer that
    // fires inside its event loop. After the click the box's own timer runs the fade-out in real
    // time.
    void showAboutBoxRunsModallyAndDeletes()
    {
        QPointer<TAboutBox> seen;
        int okClicks = 0;
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<TAboutBox *>(QApplication::activeModalWidget());
            // The first timeouts may come before the box is up. After one click the poll does
            // nothing more, because a second click during the fade-out would close the box at once
            // and skip the rest of the fade.
            if (!box || okClicks > 0)
                return;
            seen = box;
            QVERIFY(box->isModal());
            QTest::mouseClick(box->OKButton, Qt::LeftButton);
            ++okClicks;
        });
        poll.start();
        plenmark::ShowAboutBox();
        poll.stop();
        QCOMPARE(okClicks, 1);
        // A QPointer turns null when its object is deleted, but it also starts null. The count of
        // one click above proves that the box was seen, so null here means deleted.
        QVERIFY(seen.isNull());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TAboutBox *>(w));
    }

    void texts()
    {
        AboutSettings settings;
        settings.dateLine = QStringLiteral("May 2031");
        settings.creditHeading = QStringLiteral("Heading");
        settings.creditLine = QStringLiteral("Credit one");
        settings.secondCreditLine = QStringLiteral("Credit two");
        settings.thirdCreditLine = QStringLiteral("Credit three");
        settings.websiteAddress = QStringLiteral("example.org/plenmark");
        auto box = NewBox(settings);
        // Needed for the check on Label8: a child of a window not yet shown reports itself
        // invisible, so without this the check would pass for any label.
        box->show();
        QCOMPARE(box->windowTitle(), QStringLiteral("About Plenmark"));
        QCOMPARE(box->Label1->text(), QStringLiteral("PLENMARK"));
        QCOMPARE(box->Label3->text(), QStringLiteral("Software For Learning"));
        QCOMPARE(box->Label4->text(), QStringLiteral("Numbering System of Open Series Maps"));
        QCOMPARE(box->Label9->text(), settings.dateLine);
        QCOMPARE(box->Label7->text(), settings.creditHeading);
        QCOMPARE(box->Label2->text(), settings.creditLine);
        QCOMPARE(box->Label5->text(), settings.secondCreditLine);
        QCOMPARE(box->Label6->text(), settings.thirdCreditLine);
        QCOMPARE(box->Label10->text(), QStringLiteral("Website :  example.org/plenmark"));
        QCOMPARE(box->DataCredit->text(), QStringLiteral("Place names: GeoNames (geonames.org),\nCC BY 4.0"));
        QVERIFY(!box->Label8->isVisible());
        QVERIFY(box->OKButton->isDefault());
    }

    void textsReadUnderADarkPalette_data()
    {
        QTest::addColumn<plenmark::Look>("look");
        QTest::newRow("design") << plenmark::Look::Design;
        QTest::newRow("high contrast") << plenmark::Look::HighContrast;
    }
    // Regression: under a dark system palette the box's face turned black behind its dark
    // texts. It keeps its own face, and each text reads on it as the colour table says.
    void textsReadUnderADarkPalette()
    {
        QFETCH(plenmark::Look, look);
        const QPalette system = QApplication::palette();
        // A failed QCOMPARE or QVERIFY returns from the function at once. The guard still restores
        // the palette then, so the dark one does not leak into later tests.
        const auto restore = qScopeGuard([&] { QApplication::setPalette(system); });
        QPalette dark(QColor(0x20, 0x20, 0x20), QColor(Qt::black));
        dark.setColor(QPalette::Window, Qt::black);
        dark.setColor(QPalette::WindowText, QColor(0xBB, 0xBB, 0xBB));
        // Set before the box is built, so that the box meets the dark palette from the start, as
        // it would on a dark desktop.
        QApplication::setPalette(dark);
        AboutSettings settings;
        settings.look = look;
        auto box = NewBox(settings);
        box->show();
        const QImage image = box->grab().toImage();
        // Inside the panel's bevel, where no text stands.
        const QPoint inside = box->Panel1->mapTo(box.get(), QPoint(4, 4)) * image.devicePixelRatio();
        const QColor face = image.pixelColor(inside);
        QCOMPARE(face, plenmark::Colour(look, plenmark::ColourRole::AboutFace));
        // Label8 is left out because the box keeps it hidden.
        for (const QLabel *label : {box->Label1, box->Label2, box->Label3, box->Label4, box->Label5, box->Label6,
                                    box->Label7, box->Label9, box->Label10, box->DataCredit}) {
            const QColor text = label->palette().color(QPalette::Active, QPalette::WindowText);
            // High contrast must reach 4.5:1, while the design look is let through here and held
            // to 3:1 by the next check. A ratio of 3.2 therefore passes in the design look and
            // fails in high contrast.
            QVERIFY2(plenmark::ContrastRatio(text, face) >= 4.5 || look == plenmark::Look::Design,
                     qPrintable(label->text() + u' ' + text.name() + QStringLiteral(" on ") + face.name()));
            QVERIFY2(plenmark::ContrastRatio(text, face) >= 3.0, qPrintable(label->text()));
        }
    }

    // The shipped faces run wider than the layout's; every text must still show whole,
    // inside the panel, without running into its neighbours.
    void labelsFitInsideThePanel()
    {
        auto box = NewBox();
        box->show();
        const QList<QLabel *> labels = {box->Label1, box->Label3, box->Label4, box->Label9, box->Label7,
                                        box->Label2, box->Label5, box->Label6, box->Label10};
        // Where each label's text is drawn, in panel pixels: centred, from the top.
        const auto textRect = [](const QLabel *label) {
            // The metrics come from the label's font as resolved on this machine, so the test
            // measures the face really used and not the one asked for.
            const QFontMetrics metrics = label->fontMetrics();
            const int width = metrics.horizontalAdvance(label->text());
            return QRect(label->geometry().center().x() - width / 2, label->y(), width,
                         metrics.ascent() + metrics.descent());
        };
        // Leaves out a rim of two pixels on each side, so a label that touches the panel's edge
        // fails.
        const QRect inside = box->Panel1->rect().adjusted(2, 2, -2, -2);
        for (QLabel *label : labels) {
            QVERIFY2(inside.contains(label->geometry()), qPrintable(label->text()));
            QVERIFY2(label->geometry().contains(textRect(label)), qPrintable(label->text()));
            for (QLabel *other : labels) {
                if (other != label)
                    QVERIFY2(!textRect(label).intersects(textRect(other)),
                             qPrintable(label->text() + QStringLiteral(" / ") + other->text()));
            }
        }
        QVERIFY(QRect(0, 0, 490, 258).contains(box->OKButton->geometry()));
        QCOMPARE(box->size(), QSize(490, 258));
    }

    // The gazetteer's credit beside OK, in either language: whole, in the box, clear of
    // the panel and the button.
    void creditFits_data()
    {
        QTest::addColumn<plenmark::Language>("language");
        QTest::newRow("English") << plenmark::Language::English;
        QTest::newRow("Hindi") << plenmark::Language::Hindi;
    }
    void creditFits()
    {
        QFETCH(plenmark::Language, language);
        // Installed before the box is built, so that its texts are made in the row's language.
        QVERIFY(plenmark::InstallLanguage(language));
        auto box = NewBox();
        box->show();
        const QLabel *credit = box->DataCredit;
        const QRect text =
            credit->fontMetrics().boundingRect(credit->geometry(), int(credit->alignment()), credit->text());
        // Back to English after measuring and before the checks that follow, since a failed check
        // returns at once and would leave Hindi installed for later tests.
        QVERIFY(plenmark::InstallLanguage(plenmark::Language::English));
        QVERIFY2(credit->geometry().contains(text), qPrintable(credit->text()));
        QVERIFY(credit->text().contains(QStringLiteral("GeoNames")));
        QVERIFY(QRect(0, 0, 490, 258).contains(credit->geometry()));
        QVERIFY(!credit->geometry().intersects(box->OKButton->geometry()));
        QVERIFY(!credit->geometry().intersects(box->Panel1->geometry()));
    }

    void websiteOpensOnClick_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("host name") << "www.example.org" << QUrl(QStringLiteral("https://www.example.org"));
        QTest::newRow("full address") << "http://example.org/a" << QUrl(QStringLiteral("http://example.org/a"));
    }
    void websiteOpensOnClick()
    {
        QFETCH(QString, address);
        QFETCH(QUrl, url);
        AboutSettings settings;
        settings.websiteAddress = address;
        auto box = NewBox(settings);
        box->show();
        UrlCatcher catcher;
        // Sends addresses of this scheme to the catcher, so the click starts no browser. The
        // handler is removed before the comparison, which may return early, so it never outlives
        // the catcher.
        QDesktopServices::setUrlHandler(url.scheme(), &catcher, "open");
        QTest::mouseClick(box->Label10, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(url.scheme());
        QCOMPARE(catcher.opened, QList<QUrl>{url});
    }

    void websiteCursor_data()
    {
        QTest::addColumn<std::optional<Reachability>>("reachability");
        QTest::addColumn<Qt::CursorShape>("before");
        QTest::addColumn<Qt::CursorShape>("after");
        // Only Online earns the hand. The rows that begin with the hand prove that any other
        // answer sets the arrow again, and does not merely leave the cursor alone.
        QTest::newRow("online") << std::optional(Reachability::Online) << Qt::ArrowCursor << Qt::PointingHandCursor;
        QTest::newRow("offline") << std::optional(Reachability::Disconnected) << Qt::ArrowCursor << Qt::ArrowCursor;
        QTest::newRow("went offline") << std::optional(Reachability::Disconnected) << Qt::PointingHandCursor
                                      << Qt::ArrowCursor;
        QTest::newRow("local network only") << std::optional(Reachability::Local) << Qt::ArrowCursor << Qt::ArrowCursor;
        QTest::newRow("not known") << std::optional(Reachability::Unknown) << Qt::PointingHandCursor << Qt::ArrowCursor;
        QTest::newRow("no backend") << std::optional<Reachability>() << Qt::PointingHandCursor << Qt::ArrowCursor;
    }
    void websiteCursor()
    {
        QFETCH(std::optional<Reachability>, reachability);
        QFETCH(Qt::CursorShape, before);
        QFETCH(Qt::CursorShape, after);
        auto box = NewBox();
        int asked = 0;
        // Replaces NewBox's probe with one that counts its calls: none after show, and exactly one
        // for each time the pointer enters.
        box->SetReachabilityProbe([&] {
            ++asked;
            return reachability;
        });
        box->show();
        box->Label10->setCursor(before);
        QCOMPARE(asked, 0);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        // Delivered synchronously, so the count and the cursor can be read on the next lines
        // without waiting, and the real mouse pointer plays no part.
        QApplication::sendEvent(box->Label10, &enter);
        QCOMPARE(asked, 1);
        QCOMPARE(box->Label10->cursor().shape(), after);
    }
};

// Supplies main with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT classes are defined in a .cpp file.
QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
