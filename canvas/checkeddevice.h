// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace plenmark {

// A write-only pass-through to another device that checks every byte on its way. Writers
// such as QPdfWriter and QImage ignore what a write returns, and a file takes part of a
// block and says nothing when the disk fills up in the middle of it; this device takes
// a short write up again from where it stopped, and the first write the device refuses
// ends the writing: every write after it fails, and ErrorText gives the device's own
// words for why ("No space left on device").
// With a block size, bytes are held and passed on in blocks of that size, so that a
// writer of many small pieces does not cost a system call each.
// Open it WriteOnly (it refuses a device not open for writing), write, then call Finish,
// which passes on what is held and flushes the buffer of a file under it: only then is
// every byte known to have been taken. The device under it is never opened or closed here.
class CheckedDevice : public QIODevice {
public:
    explicit CheckedDevice(QIODevice &target, qsizetype blockSize = 0, QObject *parent = nullptr);
    ~CheckedDevice() override;
    CheckedDevice(const CheckedDevice &) = delete;
    CheckedDevice &operator=(const CheckedDevice &) = delete;

    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }

    // Passes on the bytes held and flushes the target's own buffer when it is a file.
    // False when any write, now or before, failed.
    bool Finish();

    bool Failed() const { return m_failed; }
    // Why the first failed write failed, in the target's words; empty while none has.
    QString ErrorText() const { return m_error; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    // Writes all of the bytes into the target, a short write taken up again.
    bool PassOn(const char *data, qint64 size);
    void Fail(const QString &targetsWords);

    QIODevice &m_target;
    qsizetype m_blockSize;
    QByteArray m_held;
    bool m_failed = false;
    QString m_error;
};

} // namespace plenmark
