/*
 * Makes black-on-white code pictures with ZXing's writer, places one or more of them on a light
 * grey scene, and copies a picture into a BGRA video frame. The usual path is code(), then
 * scene(), then frame().
 */
#include "CameraFrames.h"

#include <QPainter>
#include <QVideoFrameFormat>
#include <cstring>

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

namespace CameraFrames {

QImage code(Code type, const QString &text, int width, int height)
{
    // QR is the starting value, so the QR case leaves it unchanged.
    ZXing::BarcodeFormat format = ZXing::BarcodeFormat::QRCode;
    switch (type) {
    case Code::EAN13:
        format = ZXing::BarcodeFormat::EAN13;
        break;
    case Code::EAN8:
        format = ZXing::BarcodeFormat::EAN8;
        break;
    case Code::Code128:
        format = ZXing::BarcodeFormat::Code128;
        break;
    case Code::QR:
        break;
    }
    ZXing::MultiFormatWriter writer(format);
    writer.setMargin(10);
    // Only a QR code is told to encode its text as UTF-8.
    if (type == Code::QR)
        writer.setEncoding(ZXing::CharacterSet::UTF8);
    // The writer may pick a size other than width x height, so the picture takes the matrix's own
    // size. Set modules become 0 (black) and the rest 255 (white).
    const ZXing::BitMatrix matrix = writer.encode(text.toStdWString(), width, height);
    QImage picture(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < matrix.height(); ++y) {
        uchar *row = picture.scanLine(y);
        for (int x = 0; x < matrix.width(); ++x)
            row[x] = matrix.get(x, y) ? 0 : 255;
    }
    return picture;
}

QImage scene(const QImage &code, const QSize &size)
{
    return scene({{code, QPoint(size.width() / 2, size.height() / 2)}}, size);
}

QImage scene(const QList<QPair<QImage, QPoint>> &codes, const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::lightGray);
    QPainter painter(&picture);
    for (const auto &[code, centre] : codes)
        painter.drawImage(centre - QPoint(code.width() / 2, code.height() / 2), code);
    return picture;
}

QVideoFrame frame(const QImage &picture)
{
    // On a little-endian machine, ARGB32 pixels lie in memory as B, G, R, A bytes, which is the
    // frame's BGRA8888 layout.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QVideoFrame frame(QVideoFrameFormat(argb.size(), QVideoFrameFormat::Format_BGRA8888));
    // If the frame cannot be mapped, an invalid frame is returned.
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    // The copy goes row by row because the frame's bytesPerLine may be larger than width*4.
    const int rowBytes = argb.width() * 4;
    for (int y = 0; y < argb.height(); ++y)
        std::memcpy(frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0), argb.constScanLine(y), size_t(rowBytes));
    frame.unmap();
    return frame;
}

} // namespace CameraFrames
