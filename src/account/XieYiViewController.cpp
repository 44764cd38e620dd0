/*
 * Shows the bundled agreement text in a read-only, frameless plain-text view that fills a white
 * screen once the view loads.
 */
#include "XieYiViewController.h"

#include "platform/BundledText.h"
#include "platform/Theme.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

XieYiViewController::XieYiViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("XieYiViewController"));
    setTitle(QStringLiteral("相关协议"));
}

QString XieYiViewController::agreementText()
{
    return BundledText::named(QStringLiteral("agreement.txt"));
}

void XieYiViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);

    m_textView = new QPlainTextEdit(this);
    m_textView->setObjectName(QStringLiteral("textView"));
    m_textView->setReadOnly(true);
    m_textView->setFrameShape(QFrame::NoFrame);
    Theme::setRole(m_textView, "document");
    m_textView->setPlainText(agreementText());
    // The view takes the screen's title as its accessible name, so the title must already be set,
    // as the constructor does.
    m_textView->setAccessibleName(title());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 0);
    layout->addWidget(m_textView);
}
