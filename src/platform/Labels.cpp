#include "Labels.h"

#include "Theme.h"

#include <QLabel>

QLabel *Labels::plain(const QString &objectName, const char *role, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    Theme::setRole(label, role);
    return label;
}
