#pragma once

#include <QImage>
#include <functional>

class QWidget;

// Asks where a photo should come from: an action sheet with "相册", "相机" and "取消". A
// source this device does not have says so ("相册不可用" / "相机不可用") instead of opening;
// otherwise the photo picker opens on it, and `picked` gets the photo once one is chosen and
// read. A cancelled sheet or pick calls nothing, so whatever photo the screen already had
// stays. A screen that takes several photos names the one asked for by its slot: a later
// pick replaces only an earlier one for the same slot that is still being read.
namespace PhotoSourceSheet {
void present(QWidget *over, bool allowsEditing, std::function<void(const QImage &)> picked, int slot = 0);
}
