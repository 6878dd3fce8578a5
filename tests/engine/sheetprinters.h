// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's sheets in tests: metatypes for _data() columns and the printers through
// which QCOMPARE shows a series, bounds or sheet that differs.
#pragma once

#include "engine/conversions.h"
#include "engine/numbering.h"
#include "tests/support/angles.h"
#include "tests/support/series.h"

#include <QByteArray>
#include <QMetaType>
#include <QtGlobal>

Q_DECLARE_METATYPE(plenmark::SheetBounds)

namespace plenmark {

// "24:15:0-24:30:0 N, 73:15:0-73:30:0 E"
inline QByteArray BoundsText(const SheetBounds &bounds)
{
    return testsupport::DmsText(SecondsToDms(bounds.southSec)) + '-'
           + testsupport::DmsText(SecondsToDms(bounds.northSec)) + " N, "
           + testsupport::DmsText(SecondsToDms(bounds.westSec)) + '-'
           + testsupport::DmsText(SecondsToDms(bounds.eastSec)) + " E";
}

inline char *toString(const SheetBounds &bounds)
{
    return qstrdup(BoundsText(bounds).constData());
}

// "old 53J/3 level 4, 30:15:0-30:30:0 N, 78:0:0-78:15:0 E"
inline char *toString(const Sheet &sheet)
{
    const QByteArray text = QByteArray(sheet.series == Series::Open ? "Open " : "old ")
                            + QByteArray::fromStdString(sheet.number) + " level " + QByteArray::number(sheet.level)
                            + ", " + BoundsText(sheet.bounds);
    return qstrdup(text.constData());
}

} // namespace plenmark
