// SPDX-License-Identifier: GPL-3.0-or-later
// The numbering series in tests: the metatype that lets it fill _data() columns and the
// printer through which QCOMPARE shows a series that differs.
#pragma once

#include "engine/numbering.h"

#include <QMetaType>
#include <QtGlobal>

Q_DECLARE_METATYPE(plenmark::Series)

namespace plenmark {

// QTest finds it by argument-dependent lookup, so it lives beside the type.
inline char *toString(Series series)
{
    return qstrdup(series == Series::Open ? "Open" : "old");
}

} // namespace plenmark
