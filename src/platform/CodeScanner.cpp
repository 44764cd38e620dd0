/*
 * Frames from the video sink are kept as the last picture and shown through frameChanged. When no
 * decoding is in flight, a frame is also copied into a QtConcurrent run of decode, whose future
 * watcher reports back on the main thread. A generation counter, raised on each start and stop,
 * tags each decoding, so a result from an earlier run is dropped. decode is static and reads only
 * its arguments, so the worker shares no member with the object.
 */
#include "CodeScanner.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtConcurrent/QtConcurrentRun>

#include <ZXing/ReadBarcode.h>

#include <optional>

namespace {
// QR, and any value outside the named ones, maps to QRCode.
ZXing::BarcodeFormat zxingFormat(ScannedCode::Type type)
{
    switch (type) {
    case ScannedCode::Type::EAN13:
        return ZXing::BarcodeFormat::EAN13;
    case ScannedCode::Type::EAN8:
        return ZXing::BarcodeFormat::EAN8;
    case ScannedCode::Type::Code128:
        return ZXing::BarcodeFormat::Code128;
    case ScannedCode::Type::QR:
        break;
    }
    return ZXing::BarcodeFormat::QRCode;
}

// Formats outside the four give no type, and decode skips their results.
std::optional<ScannedCode::Type> codeType(ZXing::BarcodeFormat format)
{
    switch (format) {
    case ZXing::BarcodeFormat::EAN13:
        return ScannedCode::Type::EAN13;
    case ZXing::BarcodeFormat::EAN8:
        return ScannedCode::Type::EAN8;
    case ZXing::BarcodeFormat::Code128:
        return ScannedCode::Type::Code128;
    case ZXing::BarcodeFormat::QRCode:
        return ScannedCode::Type::QR;
    default:
        return std::nullopt;
    }
}
} // namespace

CodeScanner::CodeScanner(QObject *parent) : QObject(parent)
{
    m_sink = new QVideoSink(this);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &CodeScanner::takeFrame);
    connect(&m_watcher, &QFutureWatcher<QList<ScannedCode>>::finished, this, &CodeScanner::decoded);
}

CodeScanner::~CodeScanner()
{
    stopRunning();
    // The worker only reads its own copy of a frame; wait for it so that nothing outlives us.
    m_watcher.waitForFinished();
}

bool CodeScanner::cameraAvailable()
{
    return !QMediaDevices::defaultVideoInput().isNull();
}

bool CodeScanner::addCameraInput()
{
    // Called again, it keeps the existing camera and reports success.
    if (m_camera)
        return true;
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull())
        return false;
    m_camera = new QCamera(device, this);
    m_session = new QMediaCaptureSession(this);
    m_session->setCamera(m_camera);
    m_session->setVideoSink(m_sink);
    return true;
}

void CodeScanner::startRunning()
{
    if (m_running)
        return;
    m_running = true;
    // Each run gets its own generation; takeFrame starts no decoding while stopped.
    ++m_generation;
    if (m_camera)
        m_camera->start();
}

void CodeScanner::stopRunning()
{
    if (!m_running)
        return;
    m_running = false;
    // A decoding still out belongs to the run that ended: its result is dropped.
    ++m_generation;
    if (m_camera)
        m_camera->stop();
}

void CodeScanner::takeFrame(const QVideoFrame &frame)
{
    if (!m_running || !frame.isValid())
        return;
    // The frame is converted and emitted even while a decoding is busy; only the decoding is
    // skipped.
    m_lastFrame = frame.toImage();
    emit frameChanged(m_lastFrame);
    if (m_watcher.isRunning() || m_lastFrame.isNull())
        return;
    // The reader's rectangle is sideways; the picture here is upright.
    const QRectF area(m_rectOfInterest.y(), m_rectOfInterest.x(), m_rectOfInterest.height(),
                      m_rectOfInterest.width());
    // Example: a sideways rectangle of x 0.1, y 0.2, width 0.3, height 0.4 becomes an area of x
    // 0.2, y 0.1, width 0.4, height 0.3. The run's generation is recorded so that decoded can tell
    // whether the run has changed.
    m_decodingGeneration = m_generation;
    // QtConcurrent::run stores its own copies of the frame, the types and the area for the worker.
    m_watcher.setFuture(QtConcurrent::run(&CodeScanner::decode, m_lastFrame, m_types, area));
}

void CodeScanner::decoded()
{
    // A result arriving after a stop, or after a stop and a new start, is dropped.
    if (!m_running || m_decodingGeneration != m_generation)
        return;
    const QList<ScannedCode> codes = m_watcher.result();
    if (!codes.isEmpty())
        emit codesRead(codes);
}

QList<ScannedCode> CodeScanner::decode(const QImage &picture, const QList<ScannedCode::Type> &types,
                                       const QRectF &area)
{
    // No picture, or no types asked for, reads nothing.
    if (picture.isNull() || types.isEmpty())
        return {};
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    // The whole picture is read, so that a code larger than the area (held close to the camera)
    // is read whole; only codes centred in the area count.
    std::optional<QRectF> inPixels;
    // An invalid or empty area leaves inPixels unset, so every code counts. Example: area 0.25,
    // 0.25, 0.5, 0.5 on a 640×480 picture becomes 160, 120, 320, 240 in pixels.
    if (area.isValid() && !area.isEmpty()) {
        inPixels = QRectF(area.x() * grey.width(), area.y() * grey.height(), area.width() * grey.width(),
                          area.height() * grey.height());
        // An area wholly off the picture can hold no code's middle, so reading is skipped.
        if (!inPixels->intersects(QRectF(grey.rect())))
            return {};
    }

    ZXing::BarcodeFormats formats;
    for (const ScannedCode::Type type : types)
        formats |= zxingFormat(type);
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    hints.setTryHarder(true);
    // The view borrows grey's bytes with its row stride, so grey must outlive the read; it does,
    // as a local of this call.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    QList<ScannedCode> codes;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        const std::optional<ScannedCode::Type> type = codeType(result.format());
        if (!result.isValid() || !type)
            continue;
        // Only the centre of the code's corner points is tested against the area.
        const ZXing::PointI middle = ZXing::Center(result.position());
        if (inPixels && !inPixels->contains(QPointF(middle.x, middle.y)))
            continue;
        const std::string text = result.text();
        // The byte length is passed explicitly, so the whole text converts even when it holds a
        // zero byte.
        codes.append({*type, QString::fromUtf8(text.data(), qsizetype(text.size()))});
    }
    return codes;
}
