#pragma once

#include "LunTanListVC.h"

// The posts of the logged-in user; the request carries the login token as "username"
// (the logged-out placeholder when nobody is logged in).
class MeLunTanVC : public LunTanListVC
{
    Q_OBJECT
public:
    explicit MeLunTanVC(QWidget *parent = nullptr);

protected:
    Params extraParams() const override;
};
