/*
 * The Threads list, asking with no parameters beyond the page.
 */
#include "TalkVC.h"

TalkVC::TalkVC(QWidget *parent) : LunTanListVC(ForumApi::Request::Threads, parent)
{
    setObjectName(QStringLiteral("TalkVC"));
    setTitle(QStringLiteral("论坛"));
}
