// Barcodes painted as filled rectangles, for labels in PDF and on printers.
#pragma once
#include <QRectF>
#include <string>

class QPainter;

namespace report {

// Paints a barcode as filled rectangles (sharp in PDF and on printers),
// stretched over the rectangle, quiet zones included. False when the
// symbology is unknown or the data cannot be encoded; nothing is painted then.
bool PaintBarcode(QPainter &painter, const QRectF &rect, const std::string &symbology,
                  const std::string &data);
bool IsKnownSymbology(const std::string &symbology);

} // namespace report
