#pragma once

#include <QAbstractButton>
#include <QColor>

// An on/off switch: a rounded track with a knob that slides to the right when on. A click, the
// space bar or assistive technology flips it; toggled() reports every change.
class Switch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Switch(QWidget *parent = nullptr);

    void setOnTintColor(const QColor &color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_onTint;
};
