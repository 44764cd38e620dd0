#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;
class CameraCapture;

// The system's photo picker. The photo library is a dialog over the window that picks one
// picture file (a CoveringWindow: the window takes no input meanwhile and has the focus back
// afterwards); the camera is a capture view over the window, offered only when the desktop
// has a camera. Presenting never blocks: the result comes back as a signal once the person
// has chosen and the photo is read, and the picker deletes itself afterwards (or with the
// screen that presented it).
//
// The photo is handed over as PhotoFile shapes it, read on a worker thread: the window goes on
// meanwhile, and the person may leave the screen or pick again. A screen gets the photo only
// while it is there, and only the last one chosen for a slot: a photo chosen for a slot
// (one of the photos a screen takes; 0 on a screen that takes one) replaces one still being
// read for that slot, whose reading stops.
class PhotoPicker : public QObject
{
    Q_OBJECT
public:
    enum class SourceType { PhotoLibrary, Camera };

    static bool isSourceTypeAvailable(SourceType source);

    // With editing allowed the picture handed back is the edited one: the largest centred
    // square of the photo, as a profile picture needs.
    static PhotoPicker *present(QWidget *over, SourceType source, bool allowsEditing = false, int slot = 0);

signals:
    void didFinishPicking(const QImage &image);
    void didCancel();

private:
    using Reading = std::function<QImage(const std::atomic_bool *stop)>;

    PhotoPicker(QWidget *over, bool allowsEditing, int slot);
    ~PhotoPicker() override;
    void presentLibrary();
    void presentCamera();
    // The person has chosen: the photo is read on a worker thread, and this picker stands for
    // its slot from now on.
    void take(Reading reading);
    void finishedReading(const QImage &photo);
    void picked(const QImage &photo);
    void cancelled();

    QPointer<QWidget> m_over;
    bool m_allowsEditing;
    int m_slot;
    bool m_reading = false;
    // Set when nobody waits for the photo any more; the reading stops at its next step.
    std::shared_ptr<std::atomic_bool> m_stop = std::make_shared<std::atomic_bool>(false);
    QPointer<QFileDialog> m_dialog;
    QPointer<CameraCapture> m_camera;
};
