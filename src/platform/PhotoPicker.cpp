#include "PhotoPicker.h"

#include "AlertController.h"
#include "CameraCapture.h"
#include "CodeScanner.h"
#include "CoveringWindow.h"
#include "PhotoFile.h"
#include "WorkerThreads.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QStandardPaths>
#include <QtConcurrent>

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

PhotoPicker *PhotoPicker::present(QWidget *over, SourceType source, bool allowsEditing, int slot)
{
    auto *picker = new PhotoPicker(over, allowsEditing, slot);
    if (source == SourceType::Camera)
        picker->presentCamera();
    else
        picker->presentLibrary();
    return picker;
}

PhotoPicker::PhotoPicker(QWidget *over, bool allowsEditing, int slot)
    : QObject(over), m_over(over), m_allowsEditing(allowsEditing), m_slot(slot)
{
}

PhotoPicker::~PhotoPicker()
{
    m_stop->store(true);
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
    const PhotoFile::Shape shape = m_allowsEditing ? PhotoFile::Shape::Edited : PhotoFile::Shape::AsTaken;
    connect(m_dialog, &QFileDialog::fileSelected, this, [this, shape](const QString &path) {
        take([path, shape](const std::atomic_bool *stop) { return PhotoFile::read(path, shape, stop); });
    });
    connect(m_dialog, &QFileDialog::rejected, this, &PhotoPicker::cancelled);
    m_dialog->open();
}

void PhotoPicker::presentCamera()
{
    m_camera = new CameraCapture(m_over);
    const PhotoFile::Shape shape = m_allowsEditing ? PhotoFile::Shape::Edited : PhotoFile::Shape::AsTaken;
    connect(m_camera, &CameraCapture::captured, this, [this, shape](const QImage &photo) {
        take([photo, shape](const std::atomic_bool *) { return PhotoFile::shaped(photo, shape); });
    });
    connect(m_camera, &CameraCapture::cancelled, this, &PhotoPicker::cancelled);
    m_camera->start();
}

void PhotoPicker::take(Reading reading)
{
    if (m_over) {
        for (PhotoPicker *earlier : m_over->findChildren<PhotoPicker *>(Qt::FindDirectChildrenOnly))
            if (earlier != this && earlier->m_reading && earlier->m_slot == m_slot)
                delete earlier;
    }
    m_reading = true;
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher] { finishedReading(watcher->result()); });
    watcher->setFuture(QtConcurrent::run(WorkerThreads::pool(), [reading = std::move(reading), stop = m_stop] {
        return reading(stop.get());
    }));
}

void PhotoPicker::finishedReading(const QImage &photo)
{
    m_reading = false;
    if (photo.isNull()) {
        // Not a picture after all (or one too large to open): say so; the screen keeps what
        // it had, as after a cancelled pick.
        AlertController::show(m_over, QString(), QStringLiteral("无法读取这张图片"));
        cancelled();
        return;
    }
    picked(photo);
}

void PhotoPicker::picked(const QImage &photo)
{
    emit didFinishPicking(photo);
    deleteLater();
}

void PhotoPicker::cancelled()
{
    emit didCancel();
    deleteLater();
}
