#include "NsuranceViewController.h"

NsuranceViewController::NsuranceViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("NsuranceViewController"));
    setTitle(QStringLiteral("自助车险"));
}
