// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/checkeddevice.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <utility>

namespace plenmark {

namespace {

// A file's buffer flushed after a short write keeps the rest and gives no reason; the
// next flush meets the fault and names it. A few rounds are enough for that.
constexpr int kFlushRounds = 4;

} // namespace

// Only a reference to the target is kept, so the target must outlive this device. A zero or
// negative block size becomes 0, which makes writeData pass each write straight on.
CheckedDevice::CheckedDevice(QIODevice &target, qsizetype blockSize, QObject *parent)
    : QIODevice(parent), m_target(target), m_blockSize(blockSize > 0 ? blockSize : 0)
{}

CheckedDevice::~CheckedDevice() = default;

bool CheckedDevice::open(OpenMode mode)
{
    // ReadWrite contains the ReadOnly bit, so it is refused here as well.
    if ((mode & ReadOnly) || !(mode & WriteOnly) || (mode & Append)) {
        setErrorString(QCoreApplication::translate("plenmark::CheckedDevice", "the device only writes"));
        return false;
    }
    if (!m_target.isWritable()) {
        setErrorString(QCoreApplication::translate("plenmark::CheckedDevice", "the file is not open for writing"));
        return false;
    }
    return QIODevice::open(mode);
}

bool CheckedDevice::Finish()
{
    if (m_failed)
        return false;
    // Held bytes must reach the target before its own buffer is flushed, or the flush would miss
    // them.
    if (!m_held.isEmpty()) {
        const QByteArray held = std::exchange(m_held, QByteArray());
        if (!PassOn(held.constData(), held.size()))
            return false;
    }
    if (auto *file = qobject_cast<QFileDevice *>(&m_target)) {
        // A failed flush that names no error is tried again; a named error, or the fourth failure,
        // ends the loop.
        for (int round = 1; !file->flush(); ++round) {
            if (file->error() != QFileDevice::NoError || round == kFlushRounds) {
                Fail(file->errorString());
                return false;
            }
        }
    }
    return true;
}

qint64 CheckedDevice::readData(char *, qint64)
{
    return -1;
}

qint64 CheckedDevice::writeData(const char *data, qint64 size)
{
    if (m_failed)
        return -1;
    if (m_blockSize == 0)
        return PassOn(data, size) ? size : -1;
    m_held.append(data, size);
    // The whole buffer goes out, not an exact block: with a block size of 65536, 65000 bytes held
    // and 1000 more pass on 66000.
    if (m_held.size() >= m_blockSize) {
        const QByteArray held = std::exchange(m_held, QByteArray());
        if (!PassOn(held.constData(), held.size()))
            return -1;
    }
    // Bytes merely held count as written, so their refusal shows only in a later write or in
    // Finish.
    return size;
}

bool CheckedDevice::PassOn(const char *data, qint64 size)
{
    // If the target takes 60 of 100 bytes, the next round offers the 40 from offset 60.
    for (qint64 done = 0; done < size;) {
        const qint64 written = m_target.write(data + done, size - done);
        // Zero counts as a refusal too; otherwise a target that takes nothing would keep this loop
        // running forever.
        if (written <= 0) {
            Fail(m_target.errorString());
            return false;
        }
        done += written;
    }
    return true;
}

void CheckedDevice::Fail(const QString &targetsWords)
{
    // Once set, writeData and Finish return before reaching the target, so the first reason is
    // never overwritten.
    m_failed = true;
    // A device that refuses without a word still gets a reason a person can read.
    m_error = targetsWords.trimmed().isEmpty() || targetsWords == QLatin1StringView("Unknown error")
                  ? QCoreApplication::translate("plenmark::CheckedDevice", "the device took no more bytes")
                  : targetsWords;
    setErrorString(m_error);
}

} // namespace plenmark
