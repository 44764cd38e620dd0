#pragma once

#include <QWidget>

// The focus ring of a widget whose face its own children cover wholly (a pager of pictures):
// a see-through layer over the widget, kept above its children, that draws the widget's ring
// while the widget shows that it has the keyboard. It takes no mouse.
class FocusRingOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit FocusRingOverlay(QWidget *owner);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_owner;
};
