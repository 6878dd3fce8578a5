// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/printedpages.h"
#include "style/faces.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTest>

using plenmark::Face;
using plenmark::PrintedPages;
using plenmark::PrintedTextStyle;

namespace {

int PageObjects(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b"));
    int n = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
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
