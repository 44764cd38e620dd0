#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QRectF>
#include <QString>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

// One code read from the picture.
struct ScannedCode
{
    enum class Type { EAN13, EAN8, Code128, QR };
    Type type = Type::QR;
    QString text;
};
Q_DECLARE_METATYPE(ScannedCode)

// The camera's code reader: a capture session from the default camera to a video sink, whose
// frames are decoded on a worker thread (one at a time; frames that arrive meanwhile are
// skipped) for the code types asked for. Results come back on the main thread while the
// session runs. Without a camera (hasCamera() false) the session still runs but has nothing
// to read; frames handed to videoSink() by other means are read all the same.
class CodeScanner : public QObject
{
    Q_OBJECT
public:
    explicit CodeScanner(QObject *parent = nullptr);
    ~CodeScanner() override;

    // Whether the desktop has a camera to read from.
    static bool cameraAvailable();
    // Makes the camera input from the default camera. False, and no input, without one.
    bool addCameraInput();
    bool hasCamera() const { return m_camera != nullptr; }

    void setCodeTypes(const QList<ScannedCode::Type> &types) { m_types = types; }
    QList<ScannedCode::Type> codeTypes() const { return m_types; }

    // The part of the picture where a code is read, normalised, given as the phone's code
    // reader takes it: across the picture sideways, so x and y (and width and height) are
    // swapped. The desktop's picture is upright, so the reader swaps them back. A code is read
    // when its middle lies in that part, however large the code is. An empty rectangle reads
    // the whole picture.
    void setRectOfInterest(const QRectF &sideways) { m_rectOfInterest = sideways; }
    QRectF rectOfInterest() const { return m_rectOfInterest; }

    void startRunning();
    void stopRunning();
    bool isRunning() const { return m_running; }

    // Where the camera's frames arrive.
    QVideoSink *videoSink() const { return m_sink; }
    QImage lastFrame() const { return m_lastFrame; }

    // Reads the codes of these types whose middle lies in the part of the picture (normalised,
    // upright); a code may reach beyond that part.
    static QList<ScannedCode> decode(const QImage &picture, const QList<ScannedCode::Type> &types,
                                     const QRectF &area = QRectF());

signals:
    void frameChanged(const QImage &picture);
    void codesRead(const QList<ScannedCode> &codes);

private:
    void takeFrame(const QVideoFrame &frame);
    void decoded();

    QList<ScannedCode::Type> m_types;
    QRectF m_rectOfInterest;
    QCamera *m_camera = nullptr;
    QMediaCaptureSession *m_session = nullptr;
    QVideoSink *m_sink = nullptr;
    QImage m_lastFrame;
    QFutureWatcher<QList<ScannedCode>> m_watcher;
    bool m_running = false;
    quint64 m_generation = 0;
    quint64 m_decodingGeneration = 0;
};
