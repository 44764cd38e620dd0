#pragma once

#include "platform/ViewController.h"

// The dialling screen: an empty screen whose callToNumber hands a telephone URL of the number to
// the platform, which does the dialling.
class CallViewController : public ViewController
{
    Q_OBJECT
public:
    explicit CallViewController(QWidget *parent = nullptr);

    // Opens "tel:" with the number's dialable characters; a number without a digit dials
    // nothing. False when nothing was handed over.
    bool callToNumber(const QString &number);
};
