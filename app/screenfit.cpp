// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screenfit.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace plenmark {

namespace {

// The panel grows in steps of one twentieth, and so do the text factor and the
// drawing's text.
constexpr double kScaleSteps = 20.0;
// The design's pixels per inch, and the largest default font of the desktops, in points.
constexpr double kDesignDpi = 96.0;
constexpr double kDesktopFontPoints = 11.0;
constexpr double kMostText = 3.0;
// The drawing's text is shown at no less than this share of the size the user wants.
constexpr double kLeastDrawingText = 0.8;

// Twentieths, up; a value that the division leaves a hair over one is that one.
double TwentiethsUp(double value)
{
    return std::ceil(value * kScaleSteps - 1e-9) / kScaleSteps;
}

int Scaled(int design, double scale)
{
    return static_cast<int>(std::lround(design * scale));
}

} // namespace

double TextFactorFor(double logicalDpi, double fontPoints)
{
    const double dpi = logicalDpi > 0.0 ? logicalDpi / kDesignDpi : 1.0;
    const double font = fontPoints > 0.0 ? std::max(fontPoints / kDesktopFontPoints, 1.0) : 1.0;
    return std::clamp(std::round(dpi * font * kScaleSteps) / kScaleSteps, 1.0, kMostText);
}

double SystemTextFactor()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : kDesignDpi;
    const QFont font = QGuiApplication::font();
    // A font set in pixels is read at the screen's DPI.
    const double points = font.pointSizeF() > 0.0 ? font.pointSizeF()
                          : font.pixelSize() > 0  ? font.pixelSize() * 72.0 / dpi
                                                  : 0.0;
    return TextFactorFor(dpi, points);
}

double PanelScaleFor(QSize window)
{
    const double tall = double(window.height() - kToolBarHeight) / kDesignDrawingSize.height();
    const double wide = double(window.width()) / (kPanelWidth + kDesignDrawingSize.width());
    const double room = std::min(tall, wide);
    if (room <= 1.0)
        return 1.0;
    // A room of a whole step, which the division may leave a hair short, is that step.
    return std::floor(room * kScaleSteps + 1e-9) / kScaleSteps;
}

int PanelHeightFor(double scale, bool instructionsApart)
{
    const int upper = Scaled(kPanelUpperHeight, scale);
    if (instructionsApart)
        return upper;
    return upper + Scaled(kMemoMinHeight, scale) + Scaled(kNumberBelowMemo, scale) + Scaled(kNumberHeight, scale);
}

PanelArrangement ArrangePanel(QSize window, double textFactor)
{
    PanelArrangement a;
    const double text = std::max(textFactor, 1.0);
    a.toolBarHeight = Scaled(kToolBarHeight, text);
    // The window's factor counts the tool bar as it is.
    const int beside = window.height() - a.toolBarHeight;
    a.scale = std::max(PanelScaleFor(QSize(window.width(), beside + kToolBarHeight)), text);
    if (beside >= PanelHeightFor(a.scale, false))
        return a;
    const int stripLeast = Scaled(kStripMemoMinHeight, a.scale) + Scaled(kUnderMemo, a.scale);
    if (beside - stripLeast < kDrawingLeastHeight)
        return a;
    a.instructionsApart = true;
    // The drawing as tall as its width allows, and the strip the rest, four lines or more.
    const int drawingWidth = window.width() - Scaled(kPanelWidth, a.scale);
    const int drawingHeight = drawingWidth * kDesignDrawingSize.height() / kDesignDrawingSize.width();
    a.stripHeight = std::max(stripLeast, beside - drawingHeight);
    return a;
}

double DrawingTextWish(double viewScale, double textFactor)
{
    if (!(viewScale > 0.0))
        return 1.0;
    const double wanted = kLeastDrawingText * std::max(textFactor, 1.0);
    return std::clamp(TwentiethsUp(wanted / viewScale), 1.0, kMostText);
}

} // namespace plenmark
