#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

// Pictures of a phone camera's sizes made in a moment: one flat colour, written straight in
// the file format's own terms (a JPEG whose blocks are all alike, a PNG whose rows are all
// alike), so a 48 MP JPEG or a 10000 x 10000 PNG takes milliseconds and a few megabytes to
// make, and yet decodes as any picture of its size does: a JPEG of three colour components
// into 32-bit pixels, a PNG of 8-bit RGB rows.
namespace PictureFiles {
QByteArray flatJpeg(const QSize &size, const QColor &colour);
QByteArray flatPng(const QSize &size, const QColor &colour);
// The JPEG with an Exif orientation tag (1 to 8: 6 says "turn a quarter clockwise to show").
QByteArray withOrientation(const QByteArray &jpeg, int orientation);
// Writes the bytes as the file at path.
bool save(const QString &path, const QByteArray &bytes);
// Whether a pixel shows the colour a picture was made in, as near as a JPEG gives it back.
bool nearColour(const QColor &shown, const QColor &made);
} // namespace PictureFiles
