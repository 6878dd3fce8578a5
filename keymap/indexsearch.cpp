// SPDX-License-Identifier: GPL-3.0-or-later
// The search for the 1:1,000,000 index sheet on the key map: the eye runs up the
// parallels, then along the meridians, until the point lies between two of them.
#include "keymap/keymapview.h"
#include "style/look.h"

#include "keymap/projection.h"

#include <algorithm>

namespace plenmark {

namespace {

// The highlighted value labels are always this size, whatever the zoom.
constexpr int kHighlightLabelSize = 16;
constexpr std::uint16_t kSearchPauseMs = 200;

} // namespace

bool KeyMapView::TraverseOnMap(const std::vector<PolyLineData> &lines, std::int32_t lineCount, std::int32_t degrees,
                               std::int32_t &lower, std::int32_t &upper, std::uint16_t pauseMs, char placement)
{
    // The size at which DrawMap wrote the values, so that white over it erases them.
    const int labelSize = RoundHalfEven(10.0 * m_zoom);
    m_canvas.SetPenMode(Canvas::PenMode::NotXor);
    m_canvas.SetPenWidth(5);

    const long long n = std::min<long long>(lineCount, static_cast<long long>(lines.size()));
    long long found = -1;
    long long next = -1;
    // Only lines with a line above them are visited: the last one can only be the upper
    // bound.
    for (long long k = 0; k + 1 < n; ++k) {
        const PolyLineData &line = lines[static_cast<std::size_t>(k)];
        // What lies under the value in both sizes, with room for glyphs that reach past
        // their box, so that a value passed over is given back exactly as it was drawn.
        const QRect valueArea = LatLongArea(line, labelSize, placement)
                                    .united(LatLongArea(line, kHighlightLabelSize, placement))
                                    .adjusted(-2, -2, 2, 2);
        const Canvas::Patch under = m_canvas.Grab(valueArea);
        WriteLatLongOnMap(line, labelSize, Colour(m_look, ColourRole::Drawing), placement);
        DrawLine(line, Colour(m_look, ColourRole::SearchLine));
        WriteLatLongOnMap(line, kHighlightLabelSize, Colour(m_look, ColourRole::FoundValue), placement);
        Pause(pauseMs);
        // A point on a line belongs to the band above or east of it.
        const std::int32_t above = lines[static_cast<std::size_t>(k + 1)].degreeValue;
        if (line.degreeValue <= degrees && degrees < above) {
            found = k;
            next = k + 1;
            lower = line.degreeValue;
            upper = above;
        }
        if (found == -1) {
            // Not-xor twice restores the grey line; the value gets back the pixels it had,
            // leaving no trace of the box the highlight stood on.
            DrawLine(line, Colour(m_look, ColourRole::SearchLine));
            m_canvas.Put(under);
        }
        if (k == next)
            break;
    }
    m_canvas.SetPenMode(Canvas::PenMode::Copy);

    if (found < 0)
        return false;
    Pause(pauseMs);
    m_canvas.SetPenWidth(2);
    DrawLine(lines[static_cast<std::size_t>(found)], Colour(m_look, ColourRole::FoundLine));
    DrawLine(lines[static_cast<std::size_t>(next)], Colour(m_look, ColourRole::FoundLine));
    return true;
}

QPoint KeyMapView::CornerToScreen(int latDeg, int longDeg) const
{
    // The stored intersections are the authority; the projection they were made with
    // places the corners of the sheets at the edge of the key map that they lack.
    QPoint q = MapToScreen(ProjectLonLat(longDeg, latDeg));
    TickToScreen(latDeg, longDeg, q);
    return q;
}

std::optional<SheetFrame> KeyMapView::FindIndexNo(DegMinSec lat, DegMinSec lon)
{
    m_indexSouth = 0;
    m_indexNorth = 0;
    m_indexWest = 0;
    m_indexEast = 0;

    // The brush keeps the outline's fill colour from DrawMap, so every value label the
    // walks write stands on an opaque box of that colour.
    m_canvas.SetPenMode(Canvas::PenMode::NotXor);
    m_canvas.SetPenWidth(5);
    m_canvas.SetBrushStyle(Canvas::BrushStyle::Solid);

    const bool latFound = TraverseOnMap(m_data->latLines, m_data->latLineCount, lat.degrees, m_indexSouth, m_indexNorth,
                                        kSearchPauseMs, 'R');
    const bool longFound = TraverseOnMap(m_data->longLines, m_data->longLineCount, lon.degrees, m_indexWest,
                                         m_indexEast, kSearchPauseMs, 'B');

    m_canvas.SetPenWidth(1);
    m_canvas.SetPenColor(Colour(m_look, ColourRole::DrawingText));
    m_canvas.SetPenStyle(Canvas::PenStyle::Dot);
    m_canvas.SetBrushColor(Colour(m_look, ColourRole::FoundTint));

    if (latFound && longFound) {
        // Corners moved 5 pixels inwards, image pixels with y down.
        auto &mark = m_markPolygon;
        mark[0] = CornerToScreen(m_indexNorth, m_indexWest) + QPoint(5, 5);
        mark[1] = CornerToScreen(m_indexNorth, m_indexEast) + QPoint(-5, 5);
        mark[2] = CornerToScreen(m_indexSouth, m_indexEast) + QPoint(-5, -5);
        mark[3] = CornerToScreen(m_indexSouth, m_indexWest) + QPoint(5, -5);
        mark[4] = mark[0];

        // The corners were taken with the offsets in force, so adding the distance from
        // the sheet's centre to the image's centre gives the offsets that centre the
        // sheet at the next drawing of the key map at this zoom.
        const int centreX = mark[0].x() + (mark[1].x() - mark[0].x()) / 2;
        const int centreY = mark[0].y() + (mark[2].y() - mark[0].y()) / 2;
        m_pan += QPoint(m_canvas.Width() / 2 - centreX, m_canvas.Height() / 2 - centreY);
    }

    m_canvas.SetPenMode(Canvas::PenMode::NotXor);
    // No bracket, no sheet.
    if (!latFound || !longFound)
        return std::nullopt;
    m_canvas.Polygon(m_markPolygon);

    SheetFrame frame;
    frame.westLong = DegMinSec{m_indexWest, 0, 0};
    frame.eastLong = DegMinSec{m_indexEast, 0, 0};
    frame.southLat = DegMinSec{m_indexSouth, 0, 0};
    frame.northLat = DegMinSec{m_indexNorth, 0, 0};
    return frame;
}

} // namespace plenmark
