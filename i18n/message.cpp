// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/message.h"

#include "engine/pointparser.h"

#include <QCoreApplication>
#include <QRegularExpression>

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

QString KeepWhole(const QString &text)
{
    static const QChar joiner(0x2060);
    // A "/" between two parts of a sheet number (45H/SW, G43T07/NE, 72E/6), and a space
    // after a degree, minute or second mark before the next figure or N or E (24° 25′ N).
    // A scale (1:50,000) is never cut: a line does not end after its colon.
    static const QRegularExpression slash(QStringLiteral("(?<=[A-Z0-9])/(?=[A-Z0-9])"));
    static const QRegularExpression hemisphere(QStringLiteral("(?<=[°′″\"]) (?=[NSEW]\\b|[0-9])"));
    QString kept = text;
    kept.replace(slash, QStringLiteral("/") + joiner);
    kept.replace(hemisphere, QString(QChar::Nbsp));
    return kept;
}

QString WithoutJoiners(const QString &text)
{
    QString plain = text;
    plain.remove(QChar(0x2060));
    plain.replace(QChar::Nbsp, u' ');
    return plain;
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
