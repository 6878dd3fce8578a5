// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/handout.h"
#include "app/mainform.h"

namespace plenmark {

bool WriteHandout(const QString &, Series, const DegMinSec &, const DegMinSec &, QString *errorText)
{
    if (errorText)
        *errorText = QStringLiteral("handouts are not written yet");
    return false;
}

void TMainForm::SaveHandoutClick() {}

} // namespace plenmark
