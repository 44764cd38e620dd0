#pragma once

class QLabel;
class QString;
class QWidget;

// Labels that show text as it is (never as markup), with a look of the theme.
class Labels
{
public:
    static QLabel *plain(const QString &objectName, const char *role, QWidget *parent = nullptr);
};
