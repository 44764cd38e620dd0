/*
 * Draws a label as usual and then paints a one-point line across its text. The line's place comes
 * from the static lineRect, so it can be worked out apart from painting.
 */
#include "StrikeThroughLabel.h"

#include <QPainter>

StrikeThroughLabel::StrikeThroughLabel(QWidget *parent) : QLabel(parent), m_lineColor(Qt::darkGray)
{
    setTextFormat(Qt::PlainText);
}

void StrikeThroughLabel::setLineColor(const QColor &color)
{
    m_lineColor = color;
    update();
}

QRect StrikeThroughLabel::lineRect(const QString &text, const QFontMetrics &metrics, const QSize &size,
                                   Qt::Alignment alignment)
{
    if (text.trimmed().isEmpty())
        return QRect();
    // The line is capped at the content width, so text that the label clips gets a line no wider
    // than the label.
    const int textWidth = qMin(metrics.horizontalAdvance(text), size.width());
    int x = 0;
    // With content 100 wide and text 40 wide: centred gives x 30, right-aligned gives x 60, and
    // any other alignment gives 0.
    if (alignment & Qt::AlignHCenter)
        x = (size.width() - textWidth) / 2;
    else if (alignment & Qt::AlignRight)
        x = size.width() - textWidth;
    // The y is half the content height, rounded down by integer division.
    return QRect(x, size.height() / 2, textWidth, 1);
}

void StrikeThroughLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    const QRect line = lineRect(text(), fontMetrics(), contentsRect().size(), alignment());
    if (line.isEmpty())
        return;
    QPainter painter(this);
    // lineRect works in content coordinates; translating by the contents corner adds the frame and
    // the margins.
    painter.fillRect(line.translated(contentsRect().topLeft()), m_lineColor);
}
