#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>

class QFileDialog;
class QWidget;
class CameraCapture;

// The system's photo picker. The photo library is a dialog over the window that picks one
// picture file (a CoveringWindow: the window takes no input meanwhile and has the focus back
// afterwards); the camera is a capture view over the window, offered only when the desktop
// has a camera. Presenting never blocks: the result comes back as a signal once the person
// has chosen, and the picker deletes itself afterwards (or with the screen that presented it).
class PhotoPicker : public QObject
{
    Q_OBJECT
public:
    enum class SourceType { PhotoLibrary, Camera };

    static bool isSourceTypeAvailable(SourceType source);

    // With editing allowed the picture handed back is the edited one: the largest centred
    // square of the photo, as a profile picture needs.
    static PhotoPicker *present(QWidget *over, SourceType source, bool allowsEditing = false);

    // Reads a picture file as the picker does: turned upright from its orientation tag.
    // A null image when the file is not a picture this build can read.
    static QImage readPicture(const QString &path);
    // The largest centred square of the picture.
    static QImage squareCrop(const QImage &picture);

signals:
    void didFinishPicking(const QImage &image);
    void didCancel();

private:
    PhotoPicker(QWidget *over, bool allowsEditing);
    ~PhotoPicker() override;
    void presentLibrary();
    void presentCamera();
    void picked(const QImage &picture);
    void cancelled();

    QPointer<QWidget> m_over;
    bool m_allowsEditing;
    QPointer<QFileDialog> m_dialog;
    QPointer<CameraCapture> m_camera;
};
