/*
 * A full-window overlay shows the default camera's live frames through a video sink and takes one
 * still through an image capture in the same session. A captured photo or the cancel button ends
 * it: the matching signal is emitted, the camera stops and the widget deletes itself later, so
 * each instance serves one capture. An event filter on the window keeps the overlay the window's
 * size.
 */
#include "CameraCapture.h"

#include "Theme.h"
#include "VideoPreview.h"

#include <QCamera>
#include <QEvent>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

// Parented to the top-level window rather than to over itself, so it can cover the whole window;
// with no over it is a window of its own.
CameraCapture::CameraCapture(QWidget *over) : QWidget(over ? over->window() : nullptr)
{
    setObjectName(QStringLiteral("CameraCapture"));
    setAttribute(Qt::WA_StyledBackground);
    Theme::setRole(this, "cameraView");

    m_preview = new VideoPreview(this);
    auto *take = new QPushButton(QStringLiteral("拍照"), this);
    take->setObjectName(QStringLiteral("takePhoto"));
    Theme::setRole(take, "whiteText");
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cancelPhoto"));
    Theme::setRole(cancel, "whiteText");

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(take);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 1);
    layout->addLayout(buttons);

    m_camera = new QCamera(QMediaDevices::defaultVideoInput(), this);
    m_session = new QMediaCaptureSession(this);
    m_capture = new QImageCapture(this);
    m_sink = new QVideoSink(this);
    m_session->setCamera(m_camera);
    m_session->setImageCapture(m_capture);
    m_session->setVideoSink(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame &frame) { m_preview->setPicture(frame.toImage()); });
    connect(m_capture, &QImageCapture::imageCaptured, this, [this](int, const QImage &photo) {
        // The signal comes before finish, and deletion is deferred, so receivers get the photo
        // while the widget still exists.
        emit captured(photo);
        finish();
    });
    connect(take, &QPushButton::clicked, m_capture, [this] { m_capture->capture(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        emit cancelled();
        finish();
    });

    // Covers the window and follows its size.
    if (parentWidget())
        parentWidget()->installEventFilter(this);
}

CameraCapture::~CameraCapture()
{
    m_camera->stop();
}

void CameraCapture::start()
{
    // Set here as well as on resize, because the filter only sees resizes that come later.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    raise();
    m_camera->start();
}

bool CameraCapture::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The filter only watches, so the window's resize still goes on to the window.
    return QWidget::eventFilter(watched, event);
}

void CameraCapture::finish()
{
    m_camera->stop();
    hide();
    deleteLater();
}
