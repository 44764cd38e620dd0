#include "PhotoPicker.h"

#include "AlertController.h"
#include "CameraCapture.h"
#include "CodeScanner.h"
#include "CoveringWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

namespace {
QString pictureFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return QStringLiteral("图片 (%1)").arg(patterns.join(QLatin1Char(' ')));
}

// The pictures folder, or the home folder when there is none: the dialog takes a folder that
// does not exist for a file to choose, and would type its name into the name field.
QString startFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}
} // namespace

bool PhotoPicker::isSourceTypeAvailable(SourceType source)
{
    if (source == SourceType::Camera)
        return CodeScanner::cameraAvailable();
    return true;
}

PhotoPicker *PhotoPicker::present(QWidget *over, SourceType source, bool allowsEditing)
{
    auto *picker = new PhotoPicker(over, allowsEditing);
    if (source == SourceType::Camera)
        picker->presentCamera();
    else
        picker->presentLibrary();
    return picker;
}

QImage PhotoPicker::readPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

QImage PhotoPicker::squareCrop(const QImage &picture)
{
    const int side = qMin(picture.width(), picture.height());
    return picture.copy((picture.width() - side) / 2, (picture.height() - side) / 2, side, side);
}

PhotoPicker::PhotoPicker(QWidget *over, bool allowsEditing)
    : QObject(over), m_over(over), m_allowsEditing(allowsEditing)
{
}

PhotoPicker::~PhotoPicker()
{
    delete m_dialog;
    delete m_camera;
}

void PhotoPicker::presentLibrary()
{
    // Qt's own dialog rather than the desktop's: it is the same on every desktop, sits over the
    // window like the phone's picker, and a person can drive it from the keyboard.
    m_dialog = new QFileDialog(m_over ? m_over->window() : nullptr, QString(), startFolder(), pictureFilter());
    m_dialog->setObjectName(QStringLiteral("PhotoPicker"));
    m_dialog->setOption(QFileDialog::DontUseNativeDialog);
    m_dialog->setFileMode(QFileDialog::ExistingFile);
    m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Over the window while it is up; afterwards the window is in front again, its focus on
    // the control that asked for a photo.
    CoveringWindow::cover(m_dialog, m_over);
    connect(m_dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        const QImage picture = readPicture(path);
        if (picture.isNull()) {
            // Not a picture after all (or one too large to open): say so; the screen keeps
            // what it had, as after a cancelled pick.
            AlertController::show(m_over, QString(), QStringLiteral("无法读取这张图片"));
            cancelled();
            return;
        }
        picked(picture);
    });
    connect(m_dialog, &QFileDialog::rejected, this, &PhotoPicker::cancelled);
    m_dialog->open();
}

void PhotoPicker::presentCamera()
{
    m_camera = new CameraCapture(m_over);
    connect(m_camera, &CameraCapture::captured, this, &PhotoPicker::picked);
    connect(m_camera, &CameraCapture::cancelled, this, &PhotoPicker::cancelled);
    m_camera->start();
}

void PhotoPicker::picked(const QImage &picture)
{
    emit didFinishPicking(m_allowsEditing ? squareCrop(picture) : picture);
    deleteLater();
}

void PhotoPicker::cancelled()
{
    emit didCancel();
    deleteLater();
}
