/*
 * Renders the shadow of a text item into a cached image and paints it in an item larger than the
 * text. watch() binds to the visual parent by property name, so no particular text class is
 * required. A watched change or new shadow values lead to targetChanged(), which updates margin,
 * size and stacking and marks the image dirty; rendering waits until shadowImage() is called. The
 * margin that shifts the item up and left is also the drawing origin inside the image, which keeps
 * shadow and text aligned.
 */
#include "utils/TextShadow.h"

#include <QFont>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>
#include <vector>

namespace {
// Text.* enum values of Qt Quick.
constexpr int WrapWord = 1, WrapAnywhere = 3, WrapAtWordOrAnywhere = 4;
constexpr int LineHeightFixed = 1;

void boxBlur(std::vector<int> &alpha, int width, int height, int radius, bool horizontal)
{
    if (radius <= 0)
        return;
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    std::vector<int> line(length);
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> int & { return horizontal ? alpha[l * width + i] : alpha[i * width + l]; };
        // The averages overwrite the buffer while the window still needs the old values, so these
        // are copied first.
        for (int i = 0; i < length; ++i)
            line[i] = at(i);
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0;
        for (int i = 0; i < length; ++i) {
            at(i) = sum / window;
            const int out = i - radius, in = i + radius + 1;
            sum += (in < length ? line[in] : 0) - (out >= 0 ? line[out] : 0);
        }
    }
}
} // namespace

TextShadow::TextShadow(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setVisible(false);
    setAntialiasing(true);
}

void TextShadow::setValues(const QVariant &values)
{
    const QVariantList list = CSSDropShadowFilter::asList(values);
    m_values = values;
    if (list.isEmpty()) {
        // A null filter is what marks the shadow as absent for active(), targetChanged() and
        // render().
        delete m_filter;
        m_filter = nullptr;
    } else {
        if (!m_filter)
            m_filter = new CSSDropShadowFilter(this);
        m_filter->setValues(list);
    }
    setVisible(m_filter != nullptr);
    emit valuesChanged();
    targetChanged();
}

void TextShadow::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemParentHasChanged)
        watch(value.item);
}

void TextShadow::watch(QQuickItem *target)
{
    // Without this a former parent would go on triggering updates.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_target = target;
    if (!target)
        return;
    static const char *watched[] = {"text", "font", "width", "height", "wrapMode", "lineHeight", "lineHeightMode",
        "horizontalAlignment", "verticalAlignment", "leftPadding", "rightPadding", "topPadding", "bottomPadding"};
    const QMetaObject *meta = target->metaObject();
    // The notify signals are known only at run time, so the connection is made with meta-methods
    // and the slot is looked up by its signature.
    const int slot = metaObject()->indexOfSlot("targetChanged()");
    for (const char *name : watched) {
        const int index = meta->indexOfProperty(name);
        if (index < 0)
            continue;
        const QMetaProperty property = meta->property(index);
        if (property.hasNotifySignal())
            m_connections << connect(target, property.notifySignal(), this, metaObject()->method(slot));
    }
    targetChanged();
}

void TextShadow::targetChanged()
{
    // Set before the early return, so an image cached for an earlier target or filter is not
    // reused.
    m_dirty = true;
    if (!m_target || !m_filter)
        return;
    const DropShadow shadow = m_filter->filter();
    const double reach = qMax(shadow.blurX, shadow.blurY) * shadow.passes;
    // Leaves room for blur and offset on each side. Blur 4 by 4 with 3 passes and offset (2, -1)
    // gives 12 + 2 + 1 = 15: the item sits at (-15, -15) and is 30 larger both ways.
    m_margin = int(qCeil(reach + qMax(qAbs(shadow.offset.x()), qAbs(shadow.offset.y())))) + 1;
    setPosition(QPointF(-m_margin, -m_margin));
    setSize(QSizeF(m_target->width() + 2 * m_margin, m_target->height() + 2 * m_margin));
    // A child with negative z is painted behind its parent's own content, one with positive z in
    // front.
    setZ(shadow.inner ? 1 : -1);
    update();
}

QImage TextShadow::textMask(QSize size, QPointF origin) const
{
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QString text = m_target->property("text").toString();
    if (text.isEmpty())
        return mask;
    // QTextLayout breaks lines at the line separator character, not at a newline.
    text.replace(u'\n', QChar::LineSeparator);
    const QFont font = m_target->property("font").value<QFont>();
    const qreal left = m_target->property("leftPadding").toReal();
    const qreal right = m_target->property("rightPadding").toReal();
    const qreal top = m_target->property("topPadding").toReal();
    const qreal bottom = m_target->property("bottomPadding").toReal();
    const qreal available = qMax<qreal>(0, m_target->width() - left - right);
    const int wrap = m_target->property("wrapMode").toInt();
    const int hAlign = m_target->property("horizontalAlignment").toInt();
    const int vAlign = m_target->property("verticalAlignment").toInt();
    const qreal lineHeight = m_target->property("lineHeight").toReal();
    const bool fixedLines = m_target->property("lineHeightMode").toInt() == LineHeightFixed;

    QTextOption option(Qt::Alignment(hAlign) & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wrap == WrapWord    ? QTextOption::WordWrap
            : wrap == WrapAnywhere         ? QTextOption::WrapAnywhere
            : wrap == WrapAtWordOrAnywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                           : QTextOption::NoWrap);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(available);
        // A fixed line height is the step in pixels and the line is centred in it: a 20 high line
        // with step 26 moves down 3. Otherwise it is a factor, with 0 or a missing property read
        // as 1.
        const qreal step = fixedLines ? lineHeight : line.height() * (lineHeight > 0 ? lineHeight : 1);
        line.setPosition(QPointF(0, y + (fixedLines ? (step - line.height()) / 2 : 0)));
        y += step;
    }
    layout.endLayout();
    // By now y is the height of the whole text. With 60 of room and 40 of text, centring shifts by
    // 10 and bottom alignment by 20.
    const qreal room = m_target->height() - top - bottom;
    qreal dy = 0;
    if (vAlign & Qt::AlignVCenter)
        dy = (room - y) / 2;
    else if (vAlign & Qt::AlignBottom)
        dy = room - y;

    QPainter painter(&mask);
    // The colour has no effect on the result, since render() reads just the alpha of the mask.
    painter.setPen(Qt::black);
    layout.draw(&painter, origin + QPointF(left, top + dy));
    return mask;
}

QImage TextShadow::render() const
{
    const QSize size(int(qCeil(width())), int(qCeil(height())));
    if (!m_target || !m_filter || size.isEmpty())
        return {};
    const DropShadow shadow = m_filter->filter();
    const QPointF origin(m_margin, m_margin);
    const QImage plain = textMask(size, origin);
    const int w = size.width(), h = size.height();
    std::vector<int> alpha(size_t(w) * h);

    // Outer: the shape moved by the offset. Inner: the outside of the shape, moved.
    const QImage moved = textMask(size, origin + shadow.offset);
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(moved.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * w + x] = shadow.inner ? 255 - qAlpha(row[x]) : qAlpha(row[x]);
    }
    for (int pass = 0; pass < shadow.passes; ++pass) {
        // The blur value is the full width, so half of it is the radius: 5 gives radius 2, and a
        // value below 2 leaves that axis unblurred.
        boxBlur(alpha, w, h, int(shadow.blurX / 2), true);
        boxBlur(alpha, w, h, int(shadow.blurY / 2), false);
    }
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    const QColor c = shadow.color;
    for (int y = 0; y < h; ++y) {
        const QRgb *shape = reinterpret_cast<const QRgb *>(plain.constScanLine(y));
        QRgb *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            double a = alpha[size_t(y) * w + x] / 255.0;
            const double inside = qAlpha(shape[x]) / 255.0;
            if (shadow.inner)
                a *= inside; // only within the outline
            else if (shadow.knockout)
                a *= 1.0 - inside; // the text's own fill is cut out
            // Scales the mask by the colour's own alpha and rounds: coverage 128 with a half
            // transparent colour gives 64. The image format needs premultiplied pixels.
            const int out8 = qBound(0, int(a * c.alphaF() * 255 + 0.5), 255);
            dst[x] = qPremultiply(qRgba(c.red(), c.green(), c.blue(), out8));
        }
    }
    return out;
}

QImage TextShadow::shadowImage()
{
    if (m_dirty) {
        m_image = render();
        m_dirty = false;
    }
    return m_image;
}

void TextShadow::paint(QPainter *painter)
{
    const QImage image = shadowImage();
    if (!image.isNull())
        painter->drawImage(QPointF(0, 0), image);
}
