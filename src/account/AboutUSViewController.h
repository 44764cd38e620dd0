#pragma once

#include "platform/ViewController.h"

// The about page: the application's icon, name and version and a short text about the service.
class AboutUSViewController : public ViewController
{
    Q_OBJECT
public:
    explicit AboutUSViewController(QWidget *parent = nullptr);

    // "版本 " followed by the application's version.
    static QString versionText();

protected:
    void viewDidLoad() override;
};
