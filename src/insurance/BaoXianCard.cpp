/*
 * Sets up a read-only text page. viewDidLoad builds a frameless plain-text view, gives it the page
 * title as its accessible name, fills it from the bundled baoxian_card.txt and leaves a wider
 * bottom margin.
 */
#include "BaoXianCard.h"

#include "platform/BundledText.h"
#include "platform/Theme.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

BaoXianCard::BaoXianCard(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("BaoXianCard"));
    setTitle(QStringLiteral("保险说明"));
}

void BaoXianCard::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    m_textView = new QPlainTextEdit(this);
    m_textView->setObjectName(QStringLiteral("textView"));
    m_textView->setReadOnly(true);
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setAccessibleName(title());
    Theme::setRole(m_textView, "explanation");
    m_textView->setPlainText(BundledText::named(QStringLiteral("baoxian_card.txt")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 49);
    layout->addWidget(m_textView);
}
