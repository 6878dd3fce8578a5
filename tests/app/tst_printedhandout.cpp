// SPDX-License-Identifier: GPL-3.0-or-later
// The handout made with no window at all: this program has a QGuiApplication, which
// cannot hold a widget (making one aborts), and links only the tutorial library, which
// has none. Every drawing is printed at 300 pixels per inch or finer, as poppler's
// pdfimages reads the file.
#include "app/tutorial/handout.h"
#include "engine/numbering.h"
#include "style/faces.h"
#include "tests/support/angles.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace plenmark;

Q_DECLARE_METATYPE(plenmark::Series)

namespace {

// Each image's horizontal and vertical resolution as pdfimages -list gives them.
QList<QPair<int, int>> ImageResolutions(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!p.waitForStarted() || !p.waitForFinished(-1))
        return {};
    QList<QPair<int, int>> found;
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    static const QRegularExpression row(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s+\\d+\\s+\\d+\\s+\\S+\\s+\\d+\\s+"
                                                       "\\d+\\s+\\S+\\s+\\S+\\s+\\d+\\s+\\d+\\s+(\\d+)\\s+(\\d+)"));
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch())
            found.append({m.captured(1).toInt(), m.captured(2).toInt()});
    }
    return found;
}

} // namespace

class TestPrintedHandout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(!qobject_cast<QGuiApplication *>(QCoreApplication::instance())->inherits("QApplication"));
        RegisterBundledFonts();
    }

    void everyStepPrintedFineWithoutAWindow_data()
    {
        QTest::addColumn<Series>("series");
        QTest::addColumn<DegMinSec>("latitude");
        QTest::addColumn<DegMinSec>("longitude");
        QTest::addColumn<int>("drawings");
        QTest::newRow("Open, six steps") << Series::Open << DegMinSec{24, 25, 0} << DegMinSec{73, 25, 0} << 6;
        QTest::newRow("old, four steps") << Series::Old << DegMinSec{30, 19, 0} << DegMinSec{78, 2, 0} << 4;
        QTest::newRow("Open, ends at an unpublished block")
            << Series::Open << DegMinSec{27, 42, 0} << DegMinSec{85, 19, 0} << 2;
    }

    void everyStepPrintedFineWithoutAWindow()
    {
        QFETCH(Series, series);
        QFETCH(DegMinSec, latitude);
        QFETCH(DegMinSec, longitude);
        QFETCH(int, drawings);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("handout.pdf"));
        QString reason;
        QVERIFY2(WriteHandout(path, series, latitude, longitude, &reason), qPrintable(reason));
        const QList<QPair<int, int>> resolutions = ImageResolutions(path);
        QCOMPARE(resolutions.size(), drawings);
        for (const auto &[x, y] : resolutions) {
            QVERIFY2(x >= 300, qPrintable(QString::number(x)));
            QVERIFY2(y >= 300, qPrintable(QString::number(y)));
        }
    }
};

QTEST_MAIN(TestPrintedHandout)
#include "tst_printedhandout.moc"
