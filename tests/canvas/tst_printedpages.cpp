// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/printedpages.h"
#include "style/faces.h"
#include "tests/support/writefaults.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTest>

#include <limits>

using plenmark::Face;
using plenmark::PrintedPages;
using plenmark::PrintedTextStyle;
using testsupport::FillingDevice;

namespace {

int PageObjects(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b"));
    int n = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

// Three pages with text and an image, into the device; what Finish said, and its reason.
bool WriteThreePages(QIODevice &device, QString *reason)
{
    PrintedPages pages(device, QPageLayout::Landscape, QStringLiteral("Pages"));
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    for (int i = 0; i < 3; ++i) {
        pages.NewPage();
        pages.WriteText(QPointF(0, 0), pages.PageWidth(), QStringLiteral("Page %1").arg(i + 1),
                        {Face::Tahoma, 20.0, true, Qt::blue});
        pages.PlaceImage(image, QRectF(0, 40, 300, 200));
    }
    const bool finished = pages.Finish();
    *reason = pages.ErrorText();
    return finished;
}

} // namespace

class TestPrintedPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { plenmark::RegisterBundledFonts(); }

    void imageKeepsItsShape_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QRectF>("placed");
        QTest::newRow("wide image, square box")
            << QSize(200, 100) << 1.0 << QRectF(10, 20, 100, 100) << QRectF(10, 45, 100, 50);
        QTest::newRow("tall image, wide box")
            << QSize(50, 100) << 1.0 << QRectF(0, 0, 300, 100) << QRectF(125, 0, 50, 100);
        QTest::newRow("fine image by its logical shape")
            << QSize(300, 300) << 3.0 << QRectF(0, 0, 400, 200) << QRectF(100, 0, 200, 200);
    }
    void imageKeepsItsShape()
    {
        QFETCH(QSize, pixels);
        QFETCH(qreal, scale);
        QFETCH(QRectF, box);
        QFETCH(QRectF, placed);
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        PrintedPages pages(buffer, QPageLayout::Landscape, QStringLiteral("t"));
        pages.NewPage();
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.setDevicePixelRatio(scale);
        QCOMPARE(pages.PlaceImage(image, box), placed);
        QVERIFY(pages.Finish());
    }

    void textWrapsAndReportsItsHeight()
    {
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        PrintedPages pages(buffer, QPageLayout::Portrait, QStringLiteral("t"));
        pages.NewPage();
        const PrintedTextStyle style{Face::Arial, 12.0, false, Qt::black};
        const QString sentence = QStringLiteral("Divide the rectangle into 16 parts by drawing 3 vertical lines.");
        const qreal line = pages.TextHeight(1000.0, QStringLiteral("A"), style);
        QVERIFY(line > 12.0 && line < 18.0);
        QCOMPARE(pages.TextHeight(1000.0, sentence, style), line);
        // Too long for 200 points: two or three lines; each line break starts one more.
        const qreal wrapped = pages.TextHeight(200.0, sentence, style);
        QVERIFY2(wrapped >= 2 * line && wrapped <= 3 * line, qPrintable(QString::number(wrapped)));
        QCOMPARE(pages.TextHeight(1000.0, QStringLiteral("A\nB\r\nC"), style), 3 * line);
        // A word wider than the line is broken rather than let out of it.
        QVERIFY(pages.TextHeight(20.0, QStringLiteral("G43T07I09G43T07I09"), style) > line);
        QCOMPARE(pages.TextHeight(200.0, QString(), style), 0.0);
        QCOMPARE(pages.WriteText(QPointF(0, 0), 200.0, sentence, style), wrapped);
        QVERIFY(pages.Finish());
    }

    // Bundled faces go into the file, so the page reads the same on a machine without them.
    void writesPagesWithTheFacesInside()
    {
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        {
            PrintedPages pages(buffer, QPageLayout::Landscape, QStringLiteral("Pages"));
            QVERIFY(pages.PageWidth() > pages.PageHeight());
            for (int i = 0; i < 3; ++i) {
                pages.NewPage();
                pages.WriteText(QPointF(0, 0), pages.PageWidth(), QStringLiteral("Page %1").arg(i + 1),
                                {Face::Tahoma, 20.0, true, Qt::blue});
            }
            QVERIFY(pages.Finish());
            QVERIFY(pages.ErrorText().isEmpty());
        }
        const QByteArray pdf = buffer.data();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        QCOMPARE(PageObjects(pdf), 3);
        QVERIFY(pdf.contains("/FontFile2"));
        QVERIFY(pdf.contains("DejaVuSansCondensed-Bold"));
    }

    // A device that fills up fails the document with its own words, wherever in the
    // document the room runs out.
    // Regression: the writer ignored refused and short writes, and Finish said the
    // document was written, so a full disk left a cut PDF that was saved as complete.
    void deviceThatFillsUpFailsTheDocument_data()
    {
        QTest::addColumn<double>("share"); // of the whole document that fits
        QTest::newRow("no room at all") << 0.0;
        QTest::newRow("full in the first page") << 0.1;
        QTest::newRow("full half-way") << 0.5;
        QTest::newRow("all but the last byte") << -1.0;
    }
    void deviceThatFillsUpFailsTheDocument()
    {
        QFETCH(double, share);
        QBuffer whole;
        QVERIFY(whole.open(QIODevice::WriteOnly));
        QString reason;
        QVERIFY2(WriteThreePages(whole, &reason), qPrintable(reason));
        const qint64 size = whole.data().size();
        const qint64 room = share < 0 ? size - 1 : static_cast<qint64>(static_cast<double>(size) * share);

        FillingDevice device(room);
        QVERIFY(!WriteThreePages(device, &reason));
        QCOMPARE(reason, FillingDevice::Reason());
        QCOMPARE(device.Taken().size(), room);
        QCOMPARE(device.Refusals(), 1); // nothing more is tried after the first refusal
    }

    // A device that takes every write only in part still gets the whole document.
    // Regression: a short write lost the rest of its block without a word.
    void shortWritesAreTakenUpAgain()
    {
        FillingDevice device(std::numeric_limits<qint64>::max(), 7);
        QString reason;
        QVERIFY2(WriteThreePages(device, &reason), qPrintable(reason));
        const QByteArray pdf = device.Taken();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        QCOMPARE(PageObjects(pdf), 3);
        QBuffer whole;
        QVERIFY(whole.open(QIODevice::WriteOnly));
        QVERIFY(WriteThreePages(whole, &reason));
        QCOMPARE(pdf.size(), whole.data().size());
    }

    void failuresGiveAReason()
    {
        QBuffer closed;
        {
            PrintedPages pages(closed, QPageLayout::Portrait, QStringLiteral("t"));
            pages.NewPage();
            QVERIFY(!pages.Finish());
            QVERIFY(!pages.ErrorText().isEmpty());
        }
        QVERIFY(closed.data().isEmpty());

        QBuffer open;
        QVERIFY(open.open(QIODevice::WriteOnly));
        PrintedPages empty(open, QPageLayout::Portrait, QStringLiteral("t"));
        QVERIFY(!empty.Finish());
        QVERIFY(!empty.ErrorText().isEmpty());
    }
};

QTEST_MAIN(TestPrintedPages)
#include "tst_printedpages.moc"
