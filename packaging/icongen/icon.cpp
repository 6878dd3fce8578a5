// SPDX-License-Identifier: GPL-3.0-or-later
#include "packaging/icongen/icon.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRect>

namespace plenmark::icon {
namespace {

// The program's own palette: the cream of its main window, the orange of a marked
// sheet, navy for the frame of the sheet diagram.
const QColor kFrame(0x1c, 0x2b, 0x6b);
const QColor kGrid(0x8a, 0x9b, 0xc4);
const QColor kPaper(0xff, 0xfb, 0xf0);
const QColor kTint(0xff, 0xad, 0x60);
const QColor kHighlight(0xe0, 0x6a, 0x12);
const QColor kPoint(0xd6, 0x24, 0x18);
const QColor kRing(0xff, 0xff, 0xff);

} // namespace

const QList<IconLayout> &Layouts()
{
    // Hand-fitted: block, frame and line widths chosen per size so that the sheet is
    // centred (an even leftover) and no block is narrower than the point inside it.
    static const QList<IconLayout> layouts = {
        {16, 3, 4, 1, 1, 2}, {22, 3, 6, 1, 1, 2},  {24, 3, 6, 1, 1, 2},    {32, 4, 5, 2, 2, 3},
        {48, 4, 8, 3, 2, 4}, {64, 4, 12, 3, 2, 6}, {128, 4, 24, 6, 2, 11}, {256, 4, 49, 8, 4, 22},
    };
    return layouts;
}

int SheetSpanPx(const IconLayout &layout)
{
    return 2 * layout.borderPx + (layout.divisions - 1) * layout.gridPx + layout.divisions * layout.blockPx;
}

int TintedColumn(const IconLayout &)
{
    return 1;
}

int TintedRow(const IconLayout &layout)
{
    return layout.divisions == 4 ? 2 : 1;
}

QImage DrawIcon(const IconLayout &layout)
{
    QImage image(layout.sizePx, layout.sizePx, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    const int span = SheetSpanPx(layout);
    const int origin = (layout.sizePx - span) / 2;
    const int pitch = layout.blockPx + layout.gridPx;

    QPainter painter(&image);
    // The frame, then the division lines as the colour left between the blocks.
    painter.fillRect(QRect(origin, origin, span, span), kFrame);
    const int inner = span - 2 * layout.borderPx;
    painter.fillRect(QRect(origin + layout.borderPx, origin + layout.borderPx, inner, inner), kGrid);

    QRect tinted;
    for (int row = 0; row < layout.divisions; ++row) {
        for (int column = 0; column < layout.divisions; ++column) {
            const QRect block(origin + layout.borderPx + column * pitch, origin + layout.borderPx + row * pitch,
                              layout.blockPx, layout.blockPx);
            const bool isTinted = column == TintedColumn(layout) && row == TintedRow(layout);
            painter.fillRect(block, isTinted ? kTint : kPaper);
            if (isTinted)
                tinted = block;
        }
    }
    // The division lines that bound the found block are picked out, as the tutor does,
    // where they are thick enough to carry a second colour.
    if (layout.gridPx >= 2) {
        const int g = layout.gridPx;
        painter.fillRect(QRect(tinted.left() - g, tinted.top() - g, tinted.width() + 2 * g, g), kHighlight);
        painter.fillRect(QRect(tinted.left() - g, tinted.bottom() + 1, tinted.width() + 2 * g, g), kHighlight);
        painter.fillRect(QRect(tinted.left() - g, tinted.top(), g, tinted.height()), kHighlight);
        painter.fillRect(QRect(tinted.right() + 1, tinted.top(), g, tinted.height()), kHighlight);
    }

    // A point of four pixels or less is a square, centred on whole pixels so that it
    // stays sharp (a disc that small only blurs); larger ones are round, and from 64 px
    // on they get a white ring that keeps them apart from the tint.
    const int leftover = layout.blockPx - layout.pointPx;
    if (layout.pointPx <= 4 && leftover % 2 == 0) {
        painter.fillRect(
            QRect(tinted.left() + leftover / 2, tinted.top() + leftover / 2, layout.pointPx, layout.pointPx), kPoint);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QPointF centre(tinted.left() + layout.blockPx / 2.0, tinted.top() + layout.blockPx / 2.0);
        const double radius = layout.pointPx / 2.0;
        if (layout.sizePx >= 64) {
            painter.setBrush(kRing);
            const double ring = radius + layout.pointPx / 6.0;
            painter.drawEllipse(centre, ring, ring);
        }
        painter.setBrush(kPoint);
        painter.drawEllipse(centre, radius, radius);
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString IconPath(int sizePx)
{
    return QStringLiteral("%1x%1/apps/%2.png").arg(sizePx).arg(QLatin1String(kAppId));
}

} // namespace plenmark::icon
