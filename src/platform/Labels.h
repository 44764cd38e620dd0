#pragma once

#include <QtGlobal>

class QLabel;
class QString;
class QWidget;

// Labels that show text as it is (never as markup), with a look of the theme.
class Labels
{
public:
    static QLabel *plain(const QString &objectName, const char *role, QWidget *parent = nullptr);
    // The same on one line that ends in "…" where it is too narrow for its text.
    static QLabel *elided(const QString &objectName, const char *role, QWidget *parent = nullptr);

    // Sets a server's text on a label of one line, or of a fixed few lines that show the text's
    // start. Only the first OneLineChars characters are kept: such a label never shows more at
    // a phone's width, and measuring a text of thousands of characters holds the window.
    static void setLine(QLabel *label, const QString &text);
    static constexpr qsizetype OneLineChars = 256;
};
