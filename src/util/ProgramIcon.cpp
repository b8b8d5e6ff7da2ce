/*
 * Paints the program icon in code at seven square sizes and gathers them into one QIcon, so each
 * size is drawn at its own resolution instead of being scaled from another.
 */
#include "util/ProgramIcon.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace pelkaron {

namespace {

/// The placeholder at one size: a rounded blue tile with the zigzag of a
/// coil's tube through four white fins.
QPixmap IconPicture(int size)
{
    QPixmap picture(size, size);
    // Cleared to transparent so the corners outside the rounded tile stay see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x5f, 0xa8));
    // Every coordinate is a fraction of the size, so all sizes show the same picture: a 4% margin
    // on each side and corners of 18% of the size.
    painter.drawRoundedRect(QRectF(0.04 * s, 0.04 * s, 0.92 * s, 0.92 * s), 0.18 * s, 0.18 * s);

    // Strokes scale with the size but never drop below 1 pixel for the fins and 1.5 for the tube,
    // keeping the 16-pixel icon's lines visible.
    painter.setPen(QPen(QColor(0xe8, 0xf1, 0xfb), std::max<qreal>(1.0, 0.06 * s), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        // Fins stand at 26%, 42%, 58% and 74% of the width.
        const qreal x = (0.26 + 0.16 * i) * s;
        painter.drawLine(QPointF(x, 0.2 * s), QPointF(x, 0.8 * s));
    }
    // Across, down, back, down and across again: three horizontal runs through all four fins.
    QPainterPath tube;
    tube.moveTo(0.16 * s, 0.32 * s);
    tube.lineTo(0.84 * s, 0.32 * s);
    tube.lineTo(0.84 * s, 0.5 * s);
    tube.lineTo(0.16 * s, 0.5 * s);
    tube.lineTo(0.16 * s, 0.68 * s);
    tube.lineTo(0.84 * s, 0.68 * s);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(QColor(0xff, 0xb3, 0x3b), std::max<qreal>(1.5, 0.08 * s), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tube);
    return picture;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(IconPicture(size));
    return icon;
}

} // namespace pelkaron
