/*
 * Keeps the class name as the page's object name and, once loaded, shows only the title on white.
 */
#include "PlaceholderPage.h"

PlaceholderPage::PlaceholderPage(const QString &className, const QString &pageTitle, QWidget *parent)
    : ViewController(parent), m_pageTitle(pageTitle)
{
    setObjectName(className);
}

void PlaceholderPage::viewDidLoad()
{
    setTitle(m_pageTitle);
    setBackgroundColor(Qt::white);
}
