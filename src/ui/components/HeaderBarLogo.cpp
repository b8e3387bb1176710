/*
 * Draws the logo from vector art that is turned into a bitmap and then stretched over the item.
 * The constructor takes the implicit size from the same bitmap that paint() draws, so at its
 * natural size the logo is not rescaled.
 */
#include "HeaderBarLogo.h"

#include "Kestrix/com/Utils.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {
// The product logo as vector art of 848 x 123: a mark of three rising bars with a
// trend line, and the word mark.
class bv_icon_logo : public VectorArt
{
public:
    void paint(QPainter &p) const override
    {
        p.setRenderHint(QPainter::Antialiasing);
        const QColor white(0xFF, 0xFF, 0xFF);
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        QPainterPath badge;
        badge.addRoundedRect(QRectF(4, 4, 115, 115), 22, 22);
        p.drawPath(badge);

        const QColor ink(0x1B, 0x4F, 0x72);
        p.setBrush(ink);
        // The bars share one baseline: 70 + 32, 52 + 50 and 30 + 72 all give 102.
        p.drawRoundedRect(QRectF(24, 70, 18, 32), 3, 3);
        p.drawRoundedRect(QRectF(52, 52, 18, 50), 3, 3);
        p.drawRoundedRect(QRectF(80, 30, 18, 72), 3, 3);
        p.setPen(QPen(QColor(0xE6, 0x7E, 0x22), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(22, 58), QPointF(50, 40), QPointF(70, 46), QPointF(100, 18)}));

        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(104);
        font.setBold(true);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
        QPainterPath word;
        // The point is the left end of the text's baseline; x 150 clears the badge, which ends at
        // 119.
        word.addText(QPointF(150, 100), font, QStringLiteral("Brevanta"));
        // The trend line left its pen set, and the letters would otherwise be outlined with it.
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawPath(word);
    }
};
} // namespace

HeaderBarLogo::HeaderBarLogo(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    const QImage image = bitmap();
    setImplicitSize(image.width(), image.height());
}

QImage HeaderBarLogo::bitmap()
{
    return Utils::GetFXGBitmapData<bv_icon_logo>(ART_WIDTH, ART_HEIGHT, SCALE);
}

void HeaderBarLogo::paint(QPainter *painter)
{
    const QImage image = bitmap();
    // Matters when the layout gives the item a size other than the bitmap's.
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), image);
}
