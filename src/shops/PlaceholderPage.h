#pragma once

#include "platform/ViewController.h"

// A page that is named but not built yet: its title on white, and nothing else.
class PlaceholderPage : public ViewController
{
    Q_OBJECT
public:
    PlaceholderPage(const QString &className, const QString &pageTitle, QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;

private:
    QString m_pageTitle;
};
