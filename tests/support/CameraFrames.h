#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QVideoFrame>

// Pictures of codes made with ZXing's writer, and camera frames made from pictures, so that
// tests hand the code reader what a camera would.
namespace CameraFrames {
enum class Code { QR, EAN13, EAN8, Code128 };

// A black-on-white code of this text, about width x height pixels, with a quiet zone.
QImage code(Code type, const QString &text, int width, int height);
// The code drawn in the middle of a light grey picture of `size`.
QImage scene(const QImage &code, const QSize &size);
// Codes drawn on a light grey picture of `size`, each centred on its point.
QImage scene(const QList<QPair<QImage, QPoint>> &codes, const QSize &size);
// A frame in the camera's BGRA pixel format holding the picture.
QVideoFrame frame(const QImage &picture);
} // namespace CameraFrames
