// SPDX-License-Identifier: GPL-3.0-or-later
// Writes that fail as they fail on a real machine: a device that fills up after so many
// bytes, a small file system that fills up, a limit on the size of a file, files that are
// not regular files, and (with an environment variable set for a while) a home folder
// without a documents folder.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testsupport {

// A device that takes `room` bytes and then refuses every write, as a file does when the
// disk is full: each write takes at most `chunk` bytes and returns short without a word
// (as a file does when the disk fills in the middle of a block), and only the next one
// fails, with the system's words.
class FillingDevice : public QIODevice {
public:
    explicit FillingDevice(qint64 room, qint64 chunk = 4096) : m_room(room), m_chunk(std::max<qint64>(chunk, 1))
    {
        open(QIODevice::WriteOnly);
    }
    static QString Reason() { return QStringLiteral("No space left on device"); }
    const QByteArray &Taken() const { return m_taken; }
    int Refusals() const { return m_refusals; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 n = std::min({size, m_room - m_taken.size(), m_chunk});
        if (n <= 0 && size > 0) {
            ++m_refusals;
            setErrorString(Reason());
            return -1;
        }
        m_taken.append(data, n);
        return n;
    }

private:
    qint64 m_room;
    qint64 m_chunk;
    QByteArray m_taken;
    int m_refusals = 0;
};

// A tmpfs of 300 KB mounted on a folder of its own when wanted, unmounted at the end.
// Mounting needs the right to (CI runs as root); Mounted() tells.
class SmallDisk {
public:
    explicit SmallDisk(bool wanted)
    {
        if (wanted && m_dir.isValid())
            m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=300k") == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool Mounted() const { return m_mounted; }
    QString FilePath(const QString &name) const { return m_dir.filePath(name); }
    QStringList Entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// Limits the size of the files this process writes, as `ulimit -f` does, until destroyed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_set = ::getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        if (m_set) {
            rlimit limited = m_before;
            limited.rlim_cur = std::min(bytes, m_before.rlim_max);
            m_set = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
        }
    }
    ~FileSizeLimit()
    {
        if (m_set)
            ::setrlimit(RLIMIT_FSIZE, &m_before);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool IsSet() const { return m_set; }

private:
    rlimit m_before{};
    bool m_set = false;
};

// Sets an environment variable (or unsets it, for an empty value) until destroyed.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_before(qgetenv(name))
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentOverride()
    {
        if (m_had)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }
    EnvironmentOverride(const EnvironmentOverride &) = delete;
    EnvironmentOverride &operator=(const EnvironmentOverride &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_before;
};

// What a path is, without following a link: "file", "folder", "fifo", "char device",
// "link to <target>", or "missing".
inline QString KindOf(const QString &path)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link to ") + QFileInfo(path).symLinkTarget();
    if (S_ISREG(st.st_mode))
        return QStringLiteral("file");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    if (S_ISCHR(st.st_mode))
        return QStringLiteral("char device");
    return QStringLiteral("other");
}

// Makes something that is not a regular file at the path: "fifo", "char device" (a node
// like /dev/full's, which needs the superuser), "folder", "link to fifo" or "link to char
// device" (the thing beside it, named path + ".target"). False when it cannot be made here.
// Never a link to a real device of the system: a faulty save would replace it.
inline bool MakeNonRegular(const QString &kind, const QString &path)
{
    const auto make = [](const QString &what, const QString &at) {
        const QByteArray name = QFile::encodeName(at);
        if (what == QLatin1StringView("fifo"))
            return ::mkfifo(name.constData(), 0644) == 0;
        if (what == QLatin1StringView("char device"))
            return ::mknod(name.constData(), S_IFCHR | 0644, makedev(1, 7)) == 0;
        if (what == QLatin1StringView("folder"))
            return QDir().mkdir(at);
        return false;
    };
    if (kind.startsWith(QLatin1StringView("link to "))) {
        const QString target = path + QStringLiteral(".target");
        return make(kind.mid(8), target) && QFile::link(QFileInfo(target).fileName(), path);
    }
    return make(kind, path);
}

} // namespace testsupport
