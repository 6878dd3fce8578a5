// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas/checkeddevice.h"

#include <QSaveFile>
#include <QString>

namespace plenmark {

// A file replaced whole or not at all. The bytes go to a temporary file beside the
// target, every one of them checked on the way (CheckedDevice); Commit puts the file in
// the target's place only when every byte was taken and has reached the disk, and
// otherwise removes it, so that a failed save leaves an existing file byte for byte as
// it was.
// The target may be a new name, a regular file, or a symbolic link to a regular file (the
// file it leads to is replaced and the link stays). Anything else that is there, a folder,
// a device, a FIFO or a socket, or a link to one of those, is refused and left alone:
// nothing is ever renamed over it.
// A write past the size limit of the process (ulimit -f) fails with "File too large"
// like any other refused write, instead of ending the program.
// Example: SafeFile out(path); out.Open(), then write into out.Device(), then out.Commit();
// when either is false, ErrorText says why ("No space left on device").
class SafeFile {
public:
    explicit SafeFile(const QString &path);
    ~SafeFile(); // a file not committed is removed
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    // Checks the target and opens the temporary file beside it.
    bool Open();
    // Where the bytes go, open for writing after Open succeeded.
    QIODevice &Device() { return m_checked; }
    // Puts the file in the target's place when nothing failed; removes it otherwise.
    bool Commit();
    // Gives the file up: it is removed and the target left as it was.
    void Discard();

    // Why Open or Commit failed, in the system's words where the system said it.
    QString ErrorText() const { return m_error; }

private:
    bool Fail(const QString &reason);

    QString m_path;
    QSaveFile m_file;
    CheckedDevice m_checked;
    QString m_error;
};

} // namespace plenmark
