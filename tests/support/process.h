// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testsupport {

struct ProcessRun {
    static constexpr int kCrashed = -1;
    static constexpr int kTimedOut = -2; // killed: it did not end in time
    int exitCode = kCrashed;
    QByteArray out;
    QByteArray err;
};

// The environment of the tests without a display: no DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM, as over ssh or in a cron job.
inline QProcessEnvironment EnvironmentWithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// Runs a program with its arguments as bytes, passed through /bin/sh so that bytes that
// are not UTF-8 reach it as they are (QProcess takes arguments as text). Standard output
// goes to `outputFile` when one is named (such as /dev/full). A program that has not
// ended after `timeoutMs` is killed: a hang fails the test instead of holding the suite.
inline ProcessRun RunProgram(const QString &program, const QList<QByteArray> &arguments,
                             const QProcessEnvironment &environment, const QByteArray &input = {},
                             const QString &outputFile = {}, int timeoutMs = 60000)
{
    // a1=$(printf '\101\377x'); a1=${a1%x} keeps every byte, a newline at the end too.
    QByteArray script;
    QByteArray call = "exec \"$0\"";
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QByteArray octal;
        for (const char byte : arguments[i])
            octal += '\\' + QByteArray::number(static_cast<unsigned char>(byte), 8).rightJustified(3, '0');
        const QByteArray name = "a" + QByteArray::number(i);
        script += name + "=$(printf '" + octal + "x'); " + name + "=${" + name + "%x}; ";
        call += " \"$" + name + "\"";
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLatin1(script + call), program});
    ProcessRun run;
    if (!process.waitForStarted())
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.exitCode = ProcessRun::kTimedOut;
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace testsupport
