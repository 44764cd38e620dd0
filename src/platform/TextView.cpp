/*
 * Builds a read-only, frameless plain-text view on white at a given pixel size.
 */
#include "TextView.h"

TextView::TextView(const QString &text, int fontPixelSize, QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Comes after setReadOnly, which resets the interaction flags; keyboard selection is added
    // here.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    QFont textFont = font();
    textFont.setPixelSize(fontPixelSize);
    setFont(textFont);
    QPalette colors = palette();
    colors.setColor(QPalette::Base, Qt::white);
    setPalette(colors);
    setPlainText(text);
}
