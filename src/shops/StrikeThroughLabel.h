#pragma once

#include <QColor>
#include <QLabel>

// A label with a line through its text: the text as a plain label draws it, then a bar 1 point
// high across the text at half the label's height, as wide as the text and starting where the
// text starts for the label's alignment. An empty or blank text draws no line.
class StrikeThroughLabel : public QLabel
{
    Q_OBJECT
public:
    explicit StrikeThroughLabel(QWidget *parent = nullptr);

    void setLineColor(const QColor &color);
    QColor lineColor() const { return m_lineColor; }

    // Where the line goes for this text, width, height, alignment and font.
    static QRect lineRect(const QString &text, const QFontMetrics &metrics, const QSize &size, Qt::Alignment alignment);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_lineColor;
};
