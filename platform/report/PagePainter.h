// Paints prepared pages on any painter: preview, printer, PDF or image.
#pragma once
#include "PreparedPage.h"
#include <QImage>
#include <string>
#include <unordered_map>

class QPainter;

namespace report {

// A picture file as painting takes it: read once; a picture of only black and
// white becomes one bit per pixel at its own size, which a PDF stores as it
// is instead of encoding it as JPEG once more. Null when unreadable.
QImage ReadPicture(const std::string &path);

// Paints prepared pages on any painter: preview, printer, PDF or image.
// It keeps the picture it read last, so a file repeated page after page is
// read once; holding every picture of a long run would only fill memory.
class PagePainter {
public:
    // dpi: the device's resolution, which also scales the fonts' points.
    explicit PagePainter(double dpi) : m_scale(dpi / 96.0), m_dpi(dpi) {}

    void Paint(QPainter &painter, const PreparedPage &page);

private:
    // The font size and flags with which a text fits its box, or its first
    // lines at half size when nothing fits.
    struct TextFit {
        double size;
        int flags;
        bool fits;
    };
    static constexpr std::size_t MaxKeptFits = 4096;

    void PaintObject(QPainter &painter, const DrawnObject &drawn);
    void PaintText(QPainter &painter, const ReportObject &object, const QRectF &rect,
                   const std::string &text);
    TextFit FitText(QPainter &painter, const ReportObject &object, const QRectF &box,
                    const std::string &text, const QString &qtext);
    void PaintFrame(QPainter &painter, const ReportObject &object, const QRectF &rect);
    void PaintBarcodeObject(QPainter &painter, const ReportObject &object, const QRectF &rect,
                            const std::string &data);
    void PaintPicture(QPainter &painter, const QRectF &rect, const std::string &path);
    void PaintShape(QPainter &painter, const ReportObject &object, const QRectF &rect);
    void PaintCheck(QPainter &painter, const ReportObject &object, const QRectF &rect);
    double PenWidth(const ReportObject &object) const { return object.frameWidth * m_dpi / 25.4; }

    const double m_scale;
    const double m_dpi;
    std::unordered_map<std::string, TextFit> m_fits;
    std::string m_picturePath;
    QImage m_picture;
};

} // namespace report
