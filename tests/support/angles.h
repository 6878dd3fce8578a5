// SPDX-License-Identifier: GPL-3.0-or-later
// Angles and sheet frames in tests: short builders, the printers through which QCOMPARE
// shows a value that differs, and the metatypes that let them fill _data() columns.
#pragma once

#include "engine/angletext.h"
#include "engine/degminsec.h"

#include <QByteArray>
#include <QMetaType>
#include <QtGlobal>

#include <optional>

Q_DECLARE_METATYPE(plenmark::DegMinSec)
Q_DECLARE_METATYPE(plenmark::SheetFrame)

namespace testsupport {

using plenmark::DegMinSec;
using plenmark::SheetFrame;

inline DegMinSec Dms(int degrees, int minutes = 0, int seconds = 0)
{
    return DegMinSec{degrees, minutes, seconds};
}

// A sheet's edges by name. Designators must come in the order declared here, so
// Frame({.south = ..., .north = ..., .west = ..., .east = ...}) cannot put an edge in
// the wrong place, whatever the order of SheetFrame's own fields.
struct Edges {
    DegMinSec south;
    DegMinSec north;
    DegMinSec west;
    DegMinSec east;
};

inline SheetFrame Frame(const Edges &edges)
{
    SheetFrame f;
    f.southLat = edges.south;
    f.northLat = edges.north;
    f.westLong = edges.west;
    f.eastLong = edges.east;
    return f;
}

// "24:25:0": an angle as D:M:S, its fields as they stand.
inline QByteArray DmsText(const DegMinSec &a)
{
    return QByteArray::fromStdString(plenmark::AngleText(a, plenmark::AngleStyle::Colons));
}

// "24:0:0-25:0:0 N, 73:0:0-74:0:0 E": south to north, then west to east.
inline QByteArray FrameText(const SheetFrame &f)
{
    return DmsText(f.southLat) + '-' + DmsText(f.northLat) + " N, " + DmsText(f.westLong) + '-' + DmsText(f.eastLong)
           + " E";
}

} // namespace testsupport

// QTest finds these by argument-dependent lookup, so they live beside the types.
namespace plenmark {

inline char *toString(const DegMinSec &angle)
{
    return qstrdup(testsupport::DmsText(angle).constData());
}

inline char *toString(const SheetFrame &frame)
{
    return qstrdup(testsupport::FrameText(frame).constData());
}

// An entry of frameHistory: the frame, or "no frame" while it is not written.
inline char *toString(const std::optional<SheetFrame> &frame)
{
    return frame ? toString(*frame) : qstrdup("no frame");
}

} // namespace plenmark
