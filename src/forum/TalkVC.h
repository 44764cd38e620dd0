#pragma once

#include "LunTanListVC.h"

// All threads of the forum.
class TalkVC : public LunTanListVC
{
    Q_OBJECT
public:
    explicit TalkVC(QWidget *parent = nullptr);
};
