// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/safefile.h"

#include <QCoreApplication>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace plenmark {

namespace {

// Bytes are handed to the file in blocks of this size: a PDF writer writes many small
// pieces.
constexpr qsizetype kBlockSize = qsizetype{64} * 1024;

// By default a write past the size limit of the process ends it with SIGXFSZ, leaving no
// word of what went wrong; ignored, the write fails with EFBIG and is reported like a
// full disk. A handler someone else set is kept.
void LetOversizeWritesFail()
{
#ifdef Q_OS_UNIX
    struct sigaction current = {};
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, nullptr);
    }
#endif
}

// Waits until the file's bytes are on the disk; returns why they are not, in the system's
// words, or nothing when they are. A file system that cannot tell (EINVAL) is taken at
// its word; one that fails to store them (EIO, ENOSPC, EDQUOT) is not.
QString SyncToDisk(const QSaveFile &file)
{
#ifdef Q_OS_UNIX
    const int fd = file.handle();
    if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS)
        return qt_error_string(errno);
#else
    Q_UNUSED(file);
#endif
    return {};
}

} // namespace

SafeFile::SafeFile(const QString &path) : m_path(path), m_file(path), m_checked(m_file, kBlockSize) {}

SafeFile::~SafeFile()
{
    if (m_file.isOpen())
        Discard();
}

bool SafeFile::Open()
{
    // QFileInfo follows a symbolic link to what it leads to.
    const QFileInfo target(m_path);
    if (target.isDir())
        return Fail(QCoreApplication::translate("plenmark::SafeFile", "it is a folder"));
    if (target.exists() && !target.isFile())
        return Fail(QCoreApplication::translate("plenmark::SafeFile", "it is not a regular file"));
    LetOversizeWritesFail();
    // Unbuffered: every byte is handed to the system by a write whose answer is checked,
    // none is left for a close that would not tell.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(m_file.errorString());
    if (!m_checked.open(QIODevice::WriteOnly)) {
        Discard();
        return Fail(m_checked.errorString());
    }
    return true;
}

bool SafeFile::Commit()
{
    if (!m_file.isOpen())
        return Fail(m_error.isEmpty() ? QCoreApplication::translate("plenmark::SafeFile", "the file is not open")
                                      : m_error);
    const QString reason = m_checked.Finish() ? SyncToDisk(m_file) : m_checked.ErrorText();
    if (!reason.isEmpty()) {
        Discard();
        return Fail(reason);
    }
    m_checked.close();
    if (!m_file.commit())
        return Fail(m_file.errorString());
    return true;
}

void SafeFile::Discard()
{
    m_checked.close();
    if (!m_file.isOpen())
        return;
    // A cancelled file's commit removes it at once rather than when this is destroyed.
    m_file.cancelWriting();
    (void)m_file.commit();
}

bool SafeFile::Fail(const QString &reason)
{
    m_error = reason;
    return false;
}

} // namespace plenmark
