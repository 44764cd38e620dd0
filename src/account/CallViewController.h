#pragma once

#include "platform/ViewController.h"

// The dialling screen: an empty screen whose callToNumber hands a telephone URL of the number to
// the platform, which does the dialling.
class CallViewController : public ViewController
{
    Q_OBJECT
public:
    explicit CallViewController(QWidget *parent = nullptr);

    // Opens "tel:" with the first number of the text; a text without a digit dials nothing.
    // False when nothing was handed over. When nothing on the device dials, an alert shows
    // the number.
    bool callToNumber(const QString &number);
};
