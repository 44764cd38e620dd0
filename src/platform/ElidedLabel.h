#pragma once

#include <QLabel>

// A one-line label whose text, when the label is narrower than it, ends in "…" at the
// label's edge instead of being cut off mid-character. It gives way in a layout to its
// neighbours (down to the width of "…") and keeps its whole text for assistive technology.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    // The text as drawn now.
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
