/*
 * Builds themed labels: plain ones that never read markup and elided ones. `setLine` keeps only
 * the first 256 characters of a text, so a 1000-character text shows its start only.
 */
#include "Labels.h"

#include "ElidedLabel.h"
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

QLabel *Labels::elided(const QString &objectName, const char *role, QWidget *parent)
{
    auto *label = new ElidedLabel(parent);
    label->setObjectName(objectName);
    Theme::setRole(label, role);
    return label;
}

void Labels::setLine(QLabel *label, const QString &text)
{
    label->setText(text.size() > OneLineChars ? text.first(OneLineChars) : text);
}
