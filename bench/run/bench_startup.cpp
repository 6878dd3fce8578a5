// SPDX-License-Identifier: GPL-3.0-or-later
// The window's start-up as a process: the application, the bundled fonts, the main window
// built, shown and painted once, then the process ends. Timed from outside over several
// runs (/usr/bin/time, or any whole-process timer), it gives the start-up a user waits for;
// it also prints the time from main to the first paint it saw.
//   bench_startup
// Offscreen unless a platform is chosen.
#include "app/mainwindow.h"
#include "style/faces.h"

#include <QApplication>
#include <QTest>

#include <chrono>
#include <cstdio>

int main(int argc, char **argv)
{
    const auto begun = std::chrono::steady_clock::now();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plenmark::RegisterBundledFonts();
    plenmark::MainWindow window;
    window.showAboutBox = [] {};
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QApplication::processEvents();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
    std::printf("start-up to the first paint: %.1f ms\n", ms);
    return 0;
}
