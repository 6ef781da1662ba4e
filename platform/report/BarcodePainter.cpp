/*
 * Paints barcodes onto a QPainter using zint's vector output. Symbology names map to zint codes,
 * with 0 meaning unknown. PaintBarcode encodes the data, scales zint's rectangles into the target
 * and fills them in black.
 */
#include "BarcodePainter.h"
#include <QPainter>
#include <algorithm>
#include <map>
#include <memory>
#include <zint.h>

namespace report {
namespace {

int ZintSymbology(const std::string &symbology)
{
    static const std::map<std::string, int> known = {
        {"code128", BARCODE_CODE128}, {"code39", BARCODE_CODE39}, {"qrcode", BARCODE_QRCODE}};
    const auto it = known.find(symbology);
    // Names must match exactly, so "Code128" counts as unknown.
    return it == known.end() ? 0 : it->second;
}

struct SymbolDeleter {
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

bool IsKnownSymbology(const std::string &symbology)
{
    return ZintSymbology(symbology) != 0;
}

bool PaintBarcode(QPainter &painter, const QRectF &rect, const std::string &symbology,
                  const std::string &data)
{
    const int type = ZintSymbology(symbology);
    if (type == 0 || data.empty())
        return false;
    // The deleter frees the symbol on every return path.
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return false;
    symbol->symbology = type;
    symbol->show_hrt = 0;
    // Linear codes keep ten modules of quiet zone on each side.
    symbol->output_options |= BARCODE_QUIET_ZONES;
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char *>(data.data()), int(data.size()), 0);
    if (result >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0 ||
        symbol->vector->height <= 0)
        return false;

    const zint_vector &vector = *symbol->vector;
    // Linear codes stretch separately on each axis. A QR symbol takes the smaller scale and is
    // centred: a 25×25 vector in a 100×60 rect scales by 2.4 both ways, giving a 60×60 symbol
    // shifted 20 across.
    double sx = rect.width() / vector.width;
    double sy = rect.height() / vector.height;
    double x0 = rect.left(), y0 = rect.top();
    if (type == BARCODE_QRCODE) {
        // Square symbols keep their shape, centred.
        sx = sy = std::min(sx, sy);
        x0 += (rect.width() - vector.width * sx) / 2;
        y0 += (rect.height() - vector.height * sy) / 2;
    }
    painter.save();
    // With no pen, the bars are not widened by an outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect *bar = vector.rectangles; bar; bar = bar->next)
        painter.drawRect(QRectF(x0 + bar->x * sx, y0 + bar->y * sy, bar->width * sx,
                                bar->height * sy));
    painter.restore();
    return true;
}

} // namespace report
