// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of resizing the window as a user drags its corner: the window at the last step
// of a run, resized a few pixels at a time from 1024 x 581 to 1920 x 1080 and back, each
// size laid out and painted before the next. Prints the mean and the slowest resize, the
// drawing's own re-rendering (which waits for the resizing to pause) left out.
//   bench_resize [rounds]
// Offscreen unless a platform is chosen.
#include "app/mainwindow.h"
#include "style/faces.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    plenmark::RegisterBundledFonts();
    plenmark::MainWindow window;
    window.showAboutBox = [] {};
    window.resize(1024, 581);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.Clock().SetSpeed(plenmark::SpeedFast);
    for (int step = 0; step < 6; ++step)
        window.NextBtnClick();
    QApplication::processEvents();

    // From the small window to the large one and back, 8 pixels across at a time.
    std::vector<QSize> sizes;
    for (int w = 1024; w <= 1920; w += 8)
        sizes.emplace_back(w, 581 + (w - 1024) * (1080 - 581) / (1920 - 1024));
    const std::vector<QSize> growing = sizes;
    sizes.insert(sizes.end(), growing.rbegin(), growing.rend());

    std::vector<double> costs;
    for (int round = 0; round < rounds; ++round)
        for (const QSize size : sizes) {
            const auto begun = std::chrono::steady_clock::now();
            window.resize(size);
            QApplication::processEvents();
            window.repaint();
            costs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count());
        }
    std::sort(costs.begin(), costs.end());
    double total = 0;
    for (const double c : costs)
        total += c;
    std::printf("%zu resizes: mean %.2f ms, median %.2f ms, 95th percentile %.2f ms, slowest %.2f ms\n", costs.size(),
                total / static_cast<double>(costs.size()), costs[costs.size() / 2], costs[costs.size() * 95 / 100],
                costs.back());
    return 0;
}
