#pragma once

#include <QImage>
#include <QWidget>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QVideoSink;
class VideoPreview;

// The camera's view over the whole window: the live picture, "拍照" to take the photo and
// "取消" to go back without one. Made only when the desktop has a camera.
class CameraCapture : public QWidget
{
    Q_OBJECT
public:
    explicit CameraCapture(QWidget *over);
    ~CameraCapture() override;

    void start();

signals:
    void captured(const QImage &photo);
    void cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish();

    QCamera *m_camera = nullptr;
    QMediaCaptureSession *m_session = nullptr;
    QImageCapture *m_capture = nullptr;
    QVideoSink *m_sink = nullptr;
    VideoPreview *m_preview = nullptr;
};
