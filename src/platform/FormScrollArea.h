#pragma once

#include <QScrollArea>

// The scrolling frame of a long form: the form's page fills the width, scrolls only up and
// down, and reports every move so the screen can put its pickers and the keyboard away.
class FormScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    FormScrollArea(QWidget *page, QWidget *parent);

signals:
    void scrolled();
};
