/*
 * Builds the photo source action sheet and routes each choice to the photo picker. present fills
 * an AlertController sheet with two source actions and a cancel action. Each source action runs
 * later, checks that the screen still exists and calls openSource. openSource either shows an
 * unavailable alert or presents a PhotoPicker and connects its result to the caller's callback,
 * with the screen as the connection's context.
 */
#include "PhotoSourceSheet.h"

#include "AlertController.h"
#include "PhotoPicker.h"

#include <QPointer>
#include <QWidget>

namespace {
void openSource(QWidget *over, PhotoPicker::SourceType source, bool allowsEditing,
                const std::function<void(const QImage &)> &picked, int slot)
{
    if (!PhotoPicker::isSourceTypeAvailable(source)) {
        AlertController::show(over, QString(),
                              source == PhotoPicker::SourceType::Camera ? QStringLiteral("相机不可用")
                                                                        : QStringLiteral("相册不可用"));
        return;
    }
    PhotoPicker *picker = PhotoPicker::present(over, source, allowsEditing, slot);
    // The screen receives the photo only while it is still there.
    QObject::connect(picker, &PhotoPicker::didFinishPicking, over, [picked](const QImage &photo) {
        // An empty callback is allowed; the chosen photo is then dropped.
        if (picked)
            picked(photo);
    });
}
} // namespace

namespace PhotoSourceSheet {
void present(QWidget *over, bool allowsEditing, std::function<void(const QImage &)> picked, int slot)
{
    AlertController *sheet = AlertController::actionSheet(QString(), QString());
    const QPointer<QWidget> screen(over);
    // choose makes one action per source. The screen is held by QPointer, so an action tapped
    // after the screen is gone finds it null and opens nothing.
    const auto choose = [screen, allowsEditing, picked, slot](PhotoPicker::SourceType source) {
        return [screen, allowsEditing, picked, slot, source] {
            if (screen)
                openSource(screen, source, allowsEditing, picked, slot);
        };
    };
    sheet->addAction(QStringLiteral("相册"), AlertController::ActionStyle::Default,
                     choose(PhotoPicker::SourceType::PhotoLibrary));
    sheet->addAction(QStringLiteral("相机"), AlertController::ActionStyle::Default,
                     choose(PhotoPicker::SourceType::Camera));
    // The cancel action has no handler, so dismissing the sheet this way calls nothing.
    sheet->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel);
    sheet->present(over);
}
} // namespace PhotoSourceSheet
