// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/checkeddevice.h"
#include "canvas/safefile.h"
#include "tests/support/writefaults.h"

#include <QBuffer>
#include <QTest>

#include <cerrno>

using plenmark::CheckedDevice;
using plenmark::SafeFile;
using namespace testsupport;

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// Bytes that no filler of a disk would write by chance.
QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xff);
    return bytes;
}

// Writes the bytes into the file in pieces of a thousand, as a PDF writer does, and
// commits; false with the reason when any step fails.
bool Save(SafeFile &file, const QByteArray &bytes, QString *reason)
{
    if (!file.Open()) {
        *reason = file.ErrorText();
        return false;
    }
    for (qsizetype at = 0; at < bytes.size(); at += 1000)
        file.Device().write(bytes.constData() + at, std::min<qsizetype>(1000, bytes.size() - at));
    const bool committed = file.Commit();
    *reason = file.ErrorText();
    return committed;
}

} // namespace

class TestSafeFile : public QObject {
    Q_OBJECT
private slots:
    // A new name, a file, or a link to a file: the bytes arrive whole, a link stays a link
    // and its file gets them, and no temporary file is left beside it.
    void replacesTheFileWhole_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("new name") << "new";
        QTest::newRow("regular file") << "file";
        QTest::newRow("link to a regular file") << "link";
    }
    void replacesTheFileWhole()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("out.pdf");
        const QString linked = dir.filePath("linked.pdf");
        if (target == "file")
            QVERIFY(WriteFile(path, "an older file"));
        if (target == "link") {
            QVERIFY(WriteFile(linked, "an older file"));
            QVERIFY(QFile::link("linked.pdf", path));
        }
        const QString kindBefore = KindOf(path);
        const QStringList entriesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const QByteArray bytes = Pattern(300'000);
        SafeFile file(path);
        QString reason;
        QVERIFY2(Save(file, bytes, &reason), qPrintable(reason));
        QCOMPARE(ReadAll(path), bytes);
        if (target == "link") {
            QCOMPARE(KindOf(path), kindBefore);
            QCOMPARE(ReadAll(linked), bytes);
        } else {
            QCOMPARE(KindOf(path), QString("file"));
        }
        const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QCOMPARE(entries, target == "new" ? QStringList{"out.pdf"} : entriesBefore);
    }

    // Nothing is ever renamed over what is not a regular file, nor over what a link leads
    // to when that is not one: the save is refused before anything is written, in one
    // line, and the thing is left as it was.
    void refusesWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reasonHolds");
        QTest::newRow("FIFO") << "fifo"
                              << "it is not a regular file";
        QTest::newRow("character device") << "char device"
                                          << "it is not a regular file";
        QTest::newRow("folder") << "folder"
                                << "it is a folder";
        QTest::newRow("link to a FIFO") << "link to fifo"
                                        << "it is not a regular file";
        QTest::newRow("link to a character device") << "link to char device"
                                                    << "it is not a regular file";
        QTest::newRow("link to a folder") << "link to folder"
                                          << "it is a folder";
    }
    void refusesWhatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reasonHolds);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("out.pdf");
        if (!MakeNonRegular(kind, path))
            QSKIP("cannot make that here (a device node needs the superuser)");
        const QString kindBefore = KindOf(path);
        const QString targetKindBefore = KindOf(path + ".target");
        const QStringList entriesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        SafeFile file(path);
        QString reason;
        QVERIFY(!Save(file, Pattern(5000), &reason));
        QCOMPARE(reason, reasonHolds);
        QCOMPARE(KindOf(path), kindBefore);
        QCOMPARE(KindOf(path + ".target"), targetKindBefore);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
    }

    // A disk that fills up or a file size limit met on the way: Commit fails in the
    // system's words, the temporary file is gone and the old file is there byte for byte.
    void failedWriteLeavesTheOldFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("errorNumber");
        QTest::newRow("full disk (tmpfs of 300 KB)") << "disk" << ENOSPC;
        QTest::newRow("file size limit (ulimit -f)") << "limit" << EFBIG;
    }
    void failedWriteLeavesTheOldFile()
    {
        QFETCH(QString, fault);
        QFETCH(int, errorNumber);
        SmallDisk disk(fault == "disk");
        if (fault == "disk" && !disk.Mounted())
            QSKIP("mounting a tmpfs is not permitted here");
        QTemporaryDir plainDir;
        const QString path = fault == "disk" ? disk.FilePath("keep.pdf") : plainDir.filePath("keep.pdf");
        const QByteArray old = Pattern(20'000).toBase64();
        QVERIFY(WriteFile(path, old));

        QString reason;
        bool saved = false;
        {
            const FileSizeLimit limit(fault == "limit" ? 100'000 : RLIM_INFINITY);
            QVERIFY(limit.IsSet());
            SafeFile file(path);
            saved = Save(file, Pattern(1'000'000), &reason);
        }
        QVERIFY(!saved);
        QCOMPARE(reason, qt_error_string(errorNumber));
        QCOMPARE(ReadAll(path), old);
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.pdf"});
    }

    // A file given up, or never committed, goes; the old one stays.
    void uncommittedFileIsRemoved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.pdf");
        QVERIFY(WriteFile(path, "an older file"));
        {
            SafeFile file(path);
            QVERIFY(file.Open());
            QCOMPARE(file.Device().write(Pattern(200'000)), 200'000);
        }
        {
            SafeFile file(path);
            QVERIFY(file.Open());
            QCOMPARE(file.Device().write(Pattern(200'000)), 200'000);
            file.Discard();
            QVERIFY(!file.Commit());
        }
        QCOMPARE(ReadAll(path), QByteArray("an older file"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.pdf"});
    }

    // The checked device on its own: short writes taken up again, the first refusal
    // ending the writing with the device's words, held bytes passed on by Finish, and a
    // buffered file's refusal at the flush caught.
    void checkedDeviceCountsEveryByte_data()
    {
        QTest::addColumn<qint64>("room");
        QTest::addColumn<qint64>("chunk");
        QTest::addColumn<qsizetype>("blockSize");
        QTest::addColumn<bool>("fits");
        QTest::newRow("short writes, room enough") << qint64(50'000) << qint64(3) << qsizetype(0) << true;
        QTest::newRow("short writes, held in blocks") << qint64(50'000) << qint64(999) << qsizetype(4096) << true;
        QTest::newRow("full after 10000 bytes") << qint64(10'000) << qint64(4096) << qsizetype(0) << false;
        QTest::newRow("full after 10000 bytes, in blocks")
            << qint64(10'000) << qint64(4096) << qsizetype(4096) << false;
        QTest::newRow("full at the last held block") << qint64(45'000) << qint64(4096) << qsizetype(8192) << false;
    }
    void checkedDeviceCountsEveryByte()
    {
        QFETCH(qint64, room);
        QFETCH(qint64, chunk);
        QFETCH(qsizetype, blockSize);
        QFETCH(bool, fits);
        const QByteArray bytes = Pattern(50'000);
        FillingDevice target(room, chunk);
        CheckedDevice checked(target, blockSize);
        QVERIFY(checked.open(QIODevice::WriteOnly));
        for (qsizetype at = 0; at < bytes.size(); at += 100)
            checked.write(bytes.constData() + at, 100);
        QCOMPARE(checked.Finish(), fits);
        QCOMPARE(checked.Failed(), !fits);
        QCOMPARE(target.Taken(), bytes.left(room));
        QCOMPARE(target.Refusals(), fits ? 0 : 1);
        QCOMPARE(checked.ErrorText(), fits ? QString() : FillingDevice::Reason());
        if (!fits)
            QCOMPARE(checked.write("more"), qint64(-1));
    }

    void checkedDeviceCatchesARefusedFlush()
    {
        QFile full("/dev/full");
        if (!full.exists())
            QSKIP("this system has no device that is always full");
        QVERIFY(full.open(QIODevice::WriteOnly)); // buffered: the small write waits for the flush
        CheckedDevice checked(full);
        QVERIFY(checked.open(QIODevice::WriteOnly));
        QCOMPARE(checked.write("twelve bytes"), qint64(12));
        QVERIFY(!checked.Finish());
        QCOMPARE(checked.ErrorText(), qt_error_string(ENOSPC));
    }

    void checkedDeviceNeedsAWritableTarget()
    {
        QBuffer closed;
        CheckedDevice checked(closed);
        QVERIFY(!checked.open(QIODevice::WriteOnly));
        QVERIFY(!checked.errorString().isEmpty());
        QBuffer open;
        QVERIFY(open.open(QIODevice::WriteOnly));
        CheckedDevice reading(open);
        QVERIFY(!reading.open(QIODevice::ReadWrite));
    }
};

QTEST_MAIN(TestSafeFile)
#include "tst_safefile.moc"
