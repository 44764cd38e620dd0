#pragma once

#include <QString>

// The main server's actions: a form POST to the base address + "/index.php/App/Api/" +
// action + ".html"; the captcha picture lives beside them.
class MainApi
{
public:
    static QString url(const QString &action);
    static QString captchaUrl(const QString &phone);
};
