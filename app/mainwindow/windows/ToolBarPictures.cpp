#include "mainwindow/windows/ToolBarPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace kantibo {
namespace {

// A transport symbol, drawn in the picture's own colour.
void DrawTriangle(QPainter& p, QRectF box, bool pointsRight) {
    QPolygonF shape;
    if (pointsRight) shape << box.topLeft() << QPointF(box.right(), box.center().y()) << box.bottomLeft();
    else shape << box.topRight() << QPointF(box.left(), box.center().y()) << box.bottomRight();
    p.drawPolygon(shape);
}

void DrawArrow(QPainter& p, QRectF box, bool up) {
    QPolygonF shape;
    double cx = box.center().x();
    double w = box.width();
    if (up)
        shape << QPointF(cx, box.top()) << QPointF(box.right(), box.top() + w / 2) << QPointF(cx + w / 5, box.top() + w / 2)
              << QPointF(cx + w / 5, box.bottom()) << QPointF(cx - w / 5, box.bottom())
              << QPointF(cx - w / 5, box.top() + w / 2) << QPointF(box.left(), box.top() + w / 2);
    else
        shape << QPointF(cx, box.bottom()) << QPointF(box.right(), box.bottom() - w / 2)
              << QPointF(cx + w / 5, box.bottom() - w / 2) << QPointF(cx + w / 5, box.top())
              << QPointF(cx - w / 5, box.top()) << QPointF(cx - w / 5, box.bottom() - w / 2)
              << QPointF(box.left(), box.bottom() - w / 2);
    p.drawPolygon(shape);
}

// A tile with a short mark for the view and list pictures.
void DrawLetterTile(QPainter& p, QRectF box, const QColor& colour, const QString& mark) {
    p.setBrush(colour);
    p.setPen(colour.darker(150));
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(static_cast<int>(box.height() * (mark.size() > 1 ? 0.5 : 0.7)));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, mark);
}

struct Tile {
    int index;
    const char* mark;
    QRgb colour;
};

constexpr Tile kTiles[] = {
    {1, "V", 0x2e7d32},  {2, "2", 0x607d8b},  {3, "3", 0x607d8b},  {4, "M", 0x6a1b9a},  {5, "P", 0x00838f},
    {6, "Mi", 0x37474f}, {7, "Fx", 0xc62828}, {8, "8", 0x607d8b},  {9, "O", 0xef6c00},  {10, "Mf", 0x4e342e},
    {11, "L", 0x1565c0}, {12, "12", 0x607d8b}, {13, "T", 0x455a64}, {14, "14", 0x607d8b}, {21, "B", 0x5d4037},
    {22, "S", 0x1565c0}, {23, "F", 0x546e7a}, {24, "X", 0xb71c1c}, {27, "✓", 0xc62828}, {28, "C", 0xc62828},
    {29, "Lp", 0x2e7d32}, {30, "Sp", 0x1565c0}, {33, "Ca", 0x6d4c41}, {34, "Ch", 0x283593}, {35, "?", 0x00695c},
    {36, "Vo", 0x2e7d32}, {37, "37", 0x607d8b}, {38, "38", 0x607d8b}, {39, "m", 0x0277bd}, {40, "Tp", 0xad1457},
    {42, "E", 0x4527a0}, {43, "I", 0xf9a825},
};

void DrawPicture(QPainter& p, int index, QRectF box) {
    const QColor transport(30, 90, 200);
    p.setPen(Qt::NoPen);
    p.setBrush(transport);
    QRectF inner = box.adjusted(box.width() * 0.15, box.height() * 0.15, -box.width() * 0.15, -box.height() * 0.15);
    switch (index) {
    case 15:  // play
        DrawTriangle(p, inner, true);
        return;
    case 16:  // stop
        p.drawRect(inner);
        return;
    case 17: {  // back
        QRectF left(inner.left(), inner.top(), inner.width() / 2, inner.height());
        DrawTriangle(p, left, false);
        DrawTriangle(p, left.translated(inner.width() / 2, 0), false);
        return;
    }
    case 18: {  // next
        QRectF left(inner.left(), inner.top(), inner.width() / 2, inner.height());
        DrawTriangle(p, left, true);
        DrawTriangle(p, left.translated(inner.width() / 2, 0), true);
        return;
    }
    case 19: {  // play all
        DrawTriangle(p, QRectF(inner.left(), inner.top(), inner.width() * 0.6, inner.height()), true);
        p.drawRect(QRectF(inner.right() - inner.width() * 0.25, inner.top(), inner.width() * 0.25, inner.height()));
        return;
    }
    case 20: {  // repeat
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(transport, box.width() / 8));
        p.drawArc(inner, 30 * 16, 300 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(transport);
        DrawTriangle(p, QRectF(inner.right() - inner.width() * 0.35, inner.top() - inner.height() * 0.1,
                               inner.width() * 0.35, inner.height() * 0.4),
                     true);
        return;
    }
    case 41: {  // pause
        double bar = inner.width() / 3;
        p.drawRect(QRectF(inner.left(), inner.top(), bar, inner.height()));
        p.drawRect(QRectF(inner.right() - bar, inner.top(), bar, inner.height()));
        return;
    }
    case 25:  // add
        p.setBrush(QColor(46, 125, 50));
        p.drawRect(QRectF(inner.left(), inner.center().y() - inner.height() / 8, inner.width(), inner.height() / 4));
        p.drawRect(QRectF(inner.center().x() - inner.width() / 8, inner.top(), inner.width() / 4, inner.height()));
        return;
    case 26:  // delete
        p.setBrush(QColor(198, 40, 40));
        p.drawRect(QRectF(inner.left(), inner.center().y() - inner.height() / 8, inner.width(), inner.height() / 4));
        return;
    case 31:
    case 32:
        p.setBrush(QColor(0, 105, 92));
        DrawArrow(p, inner, index == 31);
        return;
    default:
        break;
    }
    for (const Tile& tile : kTiles)
        if (tile.index == index) {
            DrawLetterTile(p, box.adjusted(1, 1, -1, -1), QColor(tile.colour), QString::fromUtf8(tile.mark));
            return;
        }
    DrawLetterTile(p, box.adjusted(1, 1, -1, -1), QColor(0x607d8b), QString::number(index));
}

}  // namespace

QPixmap ToolBarPicture(int index, PictureState state, int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawPicture(painter, index, QRectF(0, 0, size, size));
    painter.end();
    if (state == PictureState::Normal) return picture;

    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QColor c = QColor::fromRgba(line[x]);
            if (state == PictureState::Disabled) {
                int grey = qGray(c.rgb()) / 2 + 110;
                line[x] = qRgba(grey, grey, grey, c.alpha());
            } else {
                line[x] = c.lighter(140).rgba();
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), c.alpha());
            }
        }
    }
    return QPixmap::fromImage(image);
}

QIcon ToolBarIcon(int index, int size) {
    QIcon icon;
    icon.addPixmap(ToolBarPicture(index, PictureState::Normal, size), QIcon::Normal);
    icon.addPixmap(ToolBarPicture(index, PictureState::Disabled, size), QIcon::Disabled);
    icon.addPixmap(ToolBarPicture(index, PictureState::Hot, size), QIcon::Active);
    return icon;
}

}  // namespace kantibo
