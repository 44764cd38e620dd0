#pragma once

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
};
