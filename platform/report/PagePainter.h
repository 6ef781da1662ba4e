#pragma once
#include "PreparedPage.h"
#include <QImage>
#include <string>

class QPainter;

namespace report {

// Paints prepared pages on any painter: preview, printer, PDF or image.
// It keeps the picture it read last, so a file repeated page after page is
// read once; holding every picture of a long run would only fill memory.
class PagePainter {
public:
    // dpi: the device's resolution, which also scales the fonts' points.
    explicit PagePainter(double dpi) : m_scale(dpi / 96.0), m_dpi(dpi) {}

    void Paint(QPainter &painter, const PreparedPage &page);

private:
    void PaintObject(QPainter &painter, const DrawnObject &drawn);
    void PaintText(QPainter &painter, const ReportObject &object, const QRectF &rect,
                   const std::string &text);
    void PaintFrame(QPainter &painter, const ReportObject &object, const QRectF &rect);
    void PaintBarcodeObject(QPainter &painter, const ReportObject &object, const QRectF &rect,
                            const std::string &data);
    void PaintPicture(QPainter &painter, const QRectF &rect, const std::string &path);
    void PaintShape(QPainter &painter, const ReportObject &object, const QRectF &rect);
    void PaintCheck(QPainter &painter, const ReportObject &object, const QRectF &rect);
    double PenWidth(const ReportObject &object) const { return object.frameWidth * m_dpi / 25.4; }

    const double m_scale;
    const double m_dpi;
    std::string m_picturePath;
    QImage m_picture;
};

} // namespace report
