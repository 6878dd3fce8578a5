// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/message.h"

#include "engine/pointparser.h"

#include <QCoreApplication>

#include <string>

namespace plenmark {

QString Translated(const Message &message)
{
    return QString::fromStdString(message.Rendered([](const TrText &text) {
        return QCoreApplication::translate(text.context, text.source, text.disambiguation).toStdString();
    }));
}

QString QuotedWhole(const QString &text)
{
    return QString::fromStdString(QuoteWhole(text.toStdString()));
}

QString SeriesNameText(Series series)
{
    const std::string name(SeriesName(series));
    return QCoreApplication::translate("plenmark::Numbering", name.c_str());
}

QString AngleString(const DegMinSec &angle, AngleStyle style)
{
    return QString::fromStdString(AngleText(angle, style));
}

QString AngleString(std::int32_t seconds, AngleStyle style)
{
    return QString::fromStdString(AngleText(seconds, style));
}

} // namespace plenmark
