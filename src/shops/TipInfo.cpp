/*
 * Shows a tip's body, taken from info, in a text view of size 18 with no margins.
 */
#include "TipInfo.h"

#include "platform/TextView.h"

#include <QVBoxLayout>

TipInfo::TipInfo(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("TipInfo"));
}

void TipInfo::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    // info is read only here, so setting it after the page has loaded changes nothing on screen.
    m_textView = new TextView(info, 18, this);
    m_textView->setObjectName(QStringLiteral("textView"));
    m_textView->setAccessibleName(title());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_textView);
}
