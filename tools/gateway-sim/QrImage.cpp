/*
 * Renders text as a QR code with libqrencode (error level M, 8-bit mode) and saves it as a JPEG
 * through Qt; empty output means encoding or saving failed.
 */
#include "QrImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <memory>
#include <qrencode.h>

namespace gatewaysim {

namespace {

constexpr int kModulePixels = 4;
constexpr int kQuietModules = 4;

struct QrCodeFree {
    void operator()(QRcode *code) const { QRcode_free(code); }
};

}  // namespace

std::string QrJpeg(const std::string &text)
{
    std::unique_ptr<QRcode, QrCodeFree> code(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
    if (!code) return {};
    // Each module is 4x4 pixels with a four-module white margin, so a 21-module code gives
    // (21+8)*4 = 116 pixels a side.
    const int side = (code->width + 2 * kQuietModules) * kModulePixels;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Bit 0 of each module byte marks a dark module.
            if (!(code->data[y * code->width + x] & 1)) continue;
            for (int dy = 0; dy < kModulePixels; ++dy)
                for (int dx = 0; dx < kModulePixels; ++dx)
                    image.setPixel((x + kQuietModules) * kModulePixels + dx, (y + kQuietModules) * kModulePixels + dy,
                                   qRgb(0, 0, 0));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", 90)) return {};
    return bytes.toStdString();
}

}  // namespace gatewaysim
