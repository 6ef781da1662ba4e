/*
 * Paints prepared report pages onto a QPainter. Paint walks the page's visible objects, and
 * PaintObject scales each rectangle by m_scale. It then dispatches on the object's kind to text,
 * barcode, picture, line, rectangle, shape or check-box painting. Text fits are cached in m_fits
 * and the last picture read is kept with its path. A PagePainter used for many pages therefore
 * avoids measuring or reading the same thing again.
 */
#include "PagePainter.h"
#include "BarcodePainter.h"
#include <QFontMetricsF>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <QPainter>
#include <QPainterPath>

namespace report {
namespace {

int AlignFlags(const ReportObject &object)
{
    int flags = 0;
    switch (object.hAlign) {
    case HAlign::Left: flags |= Qt::AlignLeft; break;
    case HAlign::Center: flags |= Qt::AlignHCenter; break;
    case HAlign::Right: flags |= Qt::AlignRight; break;
    }
    switch (object.vAlign) {
    case VAlign::Top: flags |= Qt::AlignTop; break;
    case VAlign::Center: flags |= Qt::AlignVCenter; break;
    case VAlign::Bottom: flags |= Qt::AlignBottom; break;
    }
    if (object.wrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

// Anything with grey or colour stays as read; black and white (a QR code,
// even after JPEG) becomes one bit per pixel.
QImage AsBilevel(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width(), height = rgb.height();
    const qint64 pixels = qint64(width) * height;
    qint64 greys = 0;
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            if (std::abs(r - g) > 32 || std::abs(g - b) > 32 || std::abs(r - b) > 32)
                return image;
            // For example, (200,180,170) passes the colour test and gives grey (2200+2880+850)/32
            // = 185, a mid-grey. More than one mid-grey pixel in 20 keeps the image: of 10000
            // pixels, 501 mid-greys keep it and 500 do not.
            const int grey = (r * 11 + g * 16 + b * 5) / 32;
            greys += grey > 64 && grey < 192;
        }
    }
    // An image with no pixels is returned as it was read.
    if (pixels == 0 || greys * 20 > pixels)
        return image;
    QImage bits = rgb.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    // Black as colour 0 and white as 1 is what a PDF takes as a plain bitmap.
    if (bits.colorTable().size() == 2 && qGray(bits.color(0)) > qGray(bits.color(1))) {
        bits.invertPixels();
        bits.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    }
    return bits;
}

} // namespace

QImage ReadPicture(const std::string &path)
{
    return AsBilevel(QImage(QString::fromStdString(path)));
}

// Antialiasing applies to every object on the page. The outer save also undoes the pens and fonts
// that the helpers leave set, so the caller's painter ends as it began.
void PagePainter::Paint(QPainter &painter, const PreparedPage &page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const DrawnObject &drawn : page.objects)
        if (drawn.object.visible)
            PaintObject(painter, drawn);
    painter.restore();
}

void PagePainter::PaintObject(QPainter &painter, const DrawnObject &drawn)
{
    const ReportObject &object = drawn.object;
    const QRectF rect(drawn.rect.x() * m_scale, drawn.rect.y() * m_scale,
                      drawn.rect.width() * m_scale, drawn.rect.height() * m_scale);
    switch (object.kind) {
    case ObjectKind::Text:
        // The fill is painted first so that the text and frame are drawn over it.
        if (object.fill.isValid())
            painter.fillRect(rect, object.fill);
        PaintText(painter, object, rect, drawn.finalText);
        PaintFrame(painter, object, rect);
        break;
    case ObjectKind::Barcode: PaintBarcodeObject(painter, object, rect, drawn.finalText); break;
    case ObjectKind::Picture: PaintPicture(painter, rect, drawn.finalText); break;
    case ObjectKind::Line:
        painter.setPen(QPen(object.color, PenWidth(object)));
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        break;
    case ObjectKind::Rectangle:
        if (object.fill.isValid())
            painter.fillRect(rect, object.fill);
        PaintFrame(painter, object, rect);
        break;
    case ObjectKind::Shape: PaintShape(painter, object, rect); break;
    case ObjectKind::CheckBox: PaintCheck(painter, object, rect); break;
    }
}

void PagePainter::PaintText(QPainter &painter, const ReportObject &object, const QRectF &rect,
                            const std::string &text)
{
    if (text.empty())
        return;
    const QString qtext = QString::fromStdString(text);
    const bool turned = object.rotation != 0;
    QRectF box = rect;
    // Text turns about the rectangle's centre. For any angle that is not a multiple of 180 whole
    // degrees, the box swaps its sides: a 40×10 rect at 90 degrees gives a 10×40 box centred on
    // the origin.
    if (turned) {
        painter.save();
        painter.translate(rect.center());
        painter.rotate(-object.rotation);
        if (int(object.rotation) % 180 != 0)
            box = QRectF(0, 0, rect.height(), rect.width());
        box.moveCenter(QPointF(0, 0));
    }
    const TextFit fit = FitText(painter, object, box, text, qtext);
    QFont font(QString::fromStdString(object.fontFamily));
    font.setBold(object.bold);
    font.setPointSizeF(fit.size);
    painter.setFont(font);
    painter.setPen(object.color);
    // Text that fits needs no clip; a clip costs every PDF page a graphics state.
    if (fit.fits) {
        painter.drawText(box, fit.flags, qtext);
    } else {
        painter.save();
        painter.setClipRect(box);
        painter.drawText(box, fit.flags, qtext);
        painter.restore();
    }
    // This restore pairs with the rotation's save; the clip's own save has already been restored
    // by then.
    if (turned)
        painter.restore();
}

PagePainter::TextFit PagePainter::FitText(QPainter &painter, const ReportObject &object,
                                          const QRectF &box, const std::string &text,
                                          const QString &qtext)
{
    // A label repeats most of its texts page after page: each is measured once.
    char shape[160];
    // The key is the text followed by every setting that changes the result, including the box
    // size to 0.1 and the painter's dpi. A change in any of them misses the cache.
    std::snprintf(shape, sizeof shape, "|%s|%.2f|%d|%.1f|%.1f|%d|%d|%d|%d|%d", object.fontFamily.c_str(),
                  object.fontSize, int(object.bold), box.width(), box.height(), int(object.hAlign),
                  int(object.vAlign), int(object.wrap), int(object.shrink), int(m_dpi));
    std::string key = text + shape;
    if (const auto found = m_fits.find(key); found != m_fits.end())
        return found->second;

    TextFit fit{object.fontSize, AlignFlags(object), true};
    QFont font(QString::fromStdString(object.fontFamily));
    font.setBold(object.bold);
    font.setPointSizeF(fit.size);
    painter.setFont(font);
    // The font is measured on the painter's own device, where points scale.
    const auto fits = [&] {
        const QRectF need = painter.boundingRect(box, fit.flags, qtext);
        // Half a unit of slack absorbs rounding in the measured bounds.
        return need.width() <= box.width() + 0.5 && need.height() <= box.height() + 0.5;
    };
    fit.fits = fits();
    // Shrinking goes in 0.5-point steps and stops once the size is no longer above half the set
    // size. So 10 points go down to 5 at most, in ten steps; text that still does not fit keeps
    // the smallest size and is clipped.
    while (!fit.fits && object.shrink && fit.size > object.fontSize / 2) {
        fit.size -= 0.5;
        font.setPointSizeF(fit.size);
        painter.setFont(font);
        fit.fits = fits();
    }
    // Wrapped text taller than its box keeps its first lines; the rest is cut below.
    if (!fit.fits && object.wrap &&
        painter.boundingRect(box, fit.flags, qtext).height() > box.height() + 0.5)
        fit.flags = (fit.flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
    // When the cache is full it is emptied all at once rather than trimmed, and the new fit
    // becomes its first entry.
    if (m_fits.size() >= MaxKeptFits)
        m_fits.clear();
    m_fits.emplace(std::move(key), fit);
    return fit;
}

void PagePainter::PaintFrame(QPainter &painter, const ReportObject &object, const QRectF &rect)
{
    if (!object.frame)
        return;
    painter.setPen(QPen(object.color, PenWidth(object)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

void PagePainter::PaintBarcodeObject(QPainter &painter, const ReportObject &object,
                                     const QRectF &rect, const std::string &data)
{
    QRectF bars = rect;
    if (object.showText && object.symbology != "qrcode") {
        // The text line gets 1.4 times the point size in device pixels, capped at a third of the
        // height. For example, 8 points at 300 dpi want 46.7, so a rect 120 high gives 40 to the
        // text and 80 to the bars. QR codes get no text line.
        const double textHeight = std::min(rect.height() / 3, object.fontSize * m_dpi / 72 * 1.4);
        bars.setHeight(rect.height() - textHeight);
        QFont font(QString::fromStdString(object.fontFamily));
        font.setPointSizeF(object.fontSize);
        painter.save();
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(rect.left(), bars.bottom(), rect.width(), textHeight),
                         Qt::AlignCenter, QString::fromStdString(data));
        painter.restore();
    }
    // The result is not checked. If the data cannot be encoded, the bar area stays blank while the
    // text line is still drawn.
    PaintBarcode(painter, bars, object.symbology, data);
}

void PagePainter::PaintPicture(QPainter &painter, const QRectF &rect, const std::string &path)
{
    if (path.empty())
        return;
    // Only the last picture is kept. A path that fails to load also stays cached, as a null image,
    // until a different path is painted.
    if (path != m_picturePath) {
        m_picture = ReadPicture(path);
        m_picturePath = path;
    }
    const QImage &image = m_picture;
    if (image.isNull())
        return;
    QSizeF size = image.size();
    // The image is scaled to fit inside with its aspect ratio kept, then centred. For example, a
    // 200×100 image in a 50×50 rect is drawn 50×25, 12.5 below the top.
    size.scale(rect.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(rect.center());
    painter.drawImage(target, image);
}

void PagePainter::PaintShape(QPainter &painter, const ReportObject &object, const QRectF &rect)
{
    painter.save();
    painter.setPen(object.frame ? QPen(object.color, PenWidth(object)) : QPen(Qt::NoPen));
    // An invalid fill colour means no fill, and without a frame there is no outline.
    painter.setBrush(object.fill.isValid() ? QBrush(object.fill) : QBrush(Qt::NoBrush));
    switch (object.shape) {
    case ShapeKind::Rectangle: painter.drawRect(rect); break;
    case ShapeKind::Ellipse: painter.drawEllipse(rect); break;
    case ShapeKind::Triangle: {
        const QPointF points[3] = {QPointF(rect.center().x(), rect.top()), rect.bottomRight(),
                                   rect.bottomLeft()};
        painter.drawPolygon(points, 3);
        break;
    }
    }
    painter.restore();
}

void PagePainter::PaintCheck(QPainter &painter, const ReportObject &object, const QRectF &rect)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(object.color, PenWidth(object)));
    if (object.frame)
        painter.drawRect(rect);
    if (object.checked) {
        // The tick is at least twice the pen width and at least a seventh of the box width. In a
        // box 70 wide with pen width 2, it is 10 wide.
        QPen pen(object.color, std::max(PenWidth(object) * 2, rect.width() / 7));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        QPainterPath tick;
        // The tick's points are fractions of the box: it runs from the left middle down to the
        // lower centre, then up to near the top right.
        tick.moveTo(rect.left() + rect.width() * 0.18, rect.top() + rect.height() * 0.52);
        tick.lineTo(rect.left() + rect.width() * 0.42, rect.top() + rect.height() * 0.78);
        tick.lineTo(rect.left() + rect.width() * 0.85, rect.top() + rect.height() * 0.2);
        painter.drawPath(tick);
    }
    painter.restore();
}

} // namespace report
