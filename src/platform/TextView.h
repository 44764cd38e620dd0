#pragma once

#include <QPlainTextEdit>

// A text view that cannot be edited: plain text on white in the system font at the given
// size. The text can still be scrolled, selected and copied, by mouse and by keyboard.
class TextView : public QPlainTextEdit
{
    Q_OBJECT
public:
    TextView(const QString &text, int fontPixelSize, QWidget *parent = nullptr);
};
