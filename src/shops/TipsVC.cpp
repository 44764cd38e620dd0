/*
 * Shows the car-care tips from the bundled tips.txt in a text view at size 17 with margins of 15
 * at the sides, 10 at the top and 20 at the bottom. Loading the page also sends a GET to the tips
 * address.
 */
#include "TipsVC.h"

#include "platform/BundledText.h"
#include "platform/TextView.h"
#include "shell/AppConfig.h"
#include "shell/HttpRequest.h"
#include "shell/ReplyTip.h"

#include <QVBoxLayout>

TipsVC::TipsVC(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("TipsVC"));
    setTitle(QStringLiteral("养车常识"));
}

QString TipsVC::tipsText()
{
    // The text is read from the bundle on each call.
    return BundledText::named(QStringLiteral("tips.txt"));
}

void TipsVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);

    m_textview = new TextView(tipsText(), 17, this);
    m_textview->setObjectName(QStringLiteral("textview"));
    // The text view takes the page's title as its accessible name.
    m_textview->setAccessibleName(title());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 10, 15, 20);
    layout->addWidget(m_textview);

    loadData();
}

void TipsVC::loadData()
{
    HttpRequest::get(AppConfig::tipsUrl(), nullptr, {}, nullptr, ReplyTip::silent(), this);
}
