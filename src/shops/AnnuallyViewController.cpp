/*
 * Builds the annual-inspection screen on the shared service list, then puts three checkable tab
 * buttons over a paging scroll view that holds three pages side by side: the shop table and two
 * read-only text pages loaded from bundled files. Clicking a tab checks only that tab and slides
 * the pager to its page. When the pager comes to rest, the tab is picked from its offset.
 * layoutPages keeps each page one view wide and the offset on the checked tab, so it runs after
 * initUI and again on every resize.
 */
#include "AnnuallyViewController.h"

#include "platform/BundledText.h"
#include "platform/ScrollView.h"
#include "platform/SwitchButton.h"
#include "platform/TableView.h"
#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int TabHeight = 39;
constexpr int PageAnimationMs = 300;

// The Service fields are given in the order of its members, and the comments name the four flags.
// This list has no area menu, sends no area and shows no count. The Login gate comes before a
// shop's detail screen opens.
ServiceListViewController::Service annuallyService()
{
    return {QStringLiteral("车辆年审"),
            QStringLiteral("get_nianshen_list"),
            QStringLiteral("nianshen_list"),
            /*areaMenu*/ false,
            /*sendsArea*/ false,
            /*blackBar*/ false,
            /*showsCount*/ false,
            ServiceListViewController::Gate::Login,
            QStringLiteral("DetailAnnually"),
            [](const CareModel &shop) {
                // The detail screen gets the shop's id and its distance text, but no count of cars
                // served, unlike the maintenance list.
                return Screens::Inputs{{QStringLiteral("idStr"), shop.shop_id},
                                      {QStringLiteral("distance"), shop.distance_str}};
            }};
}

// Wraps a frameless, read-only text view of a bundled file in a page with 5-pixel side margins.
// name becomes the view's object name and title its accessible name.
QWidget *notesPage(const char *name, const QString &title, const QString &fileName, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(5, 0, 5, 0);
    auto *text = new QPlainTextEdit(BundledText::named(fileName), page);
    text->setObjectName(QLatin1String(name));
    text->setAccessibleName(title);
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    QFont font = text->font();
    font.setPixelSize(16);
    text->setFont(font);
    layout->addWidget(text);
    return page;
}
} // namespace

AnnuallyViewController::AnnuallyViewController(QWidget *parent) : ServiceListViewController(annuallyService(), parent)
{
    setObjectName(QStringLiteral("AnnuallyViewController"));
}

void AnnuallyViewController::initUI()
{
    auto *tabs = new QHBoxLayout;
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    // The order of the titles fixes each tab's index. Tab i is also page i in m_pages, and its
    // page lies at x = i * width in the pager.
    const QStringList titles{QStringLiteral("审车"), QStringLiteral("须知"), QStringLiteral("证件")};
    for (int tab = 0; tab < titles.size(); ++tab) {
        auto *button = new QPushButton(titles.at(tab), this);
        // Object names run from button1 to button3, matching the button1() to button3() accessors.
        button->setObjectName(QStringLiteral("button%1").arg(tab + 1));
        button->setCheckable(true);
        button->setFlat(true);
        button->setFixedHeight(TabHeight);
        Theme::setRole(button, "inspectionTab");
        QFont font = button->font();
        font.setPixelSize(15);
        font.setBold(true);
        button->setFont(font);
        // Only the first tab starts checked, so selectedTab() is 0 and the first layout puts the
        // pager at offset 0.
        button->setChecked(tab == 0);
        // The tab index is captured by value, so each button reports its own index.
        SwitchButton::onSelect(button, this, [this, tab] { tabClicked(tab); });
        tabs->addWidget(button, 1);
        m_tabs.append(button);
    }

    auto *separator = new QWidget(this);
    separator->setObjectName(QStringLiteral("tabSeparator"));
    separator->setFixedHeight(1);
    // A plain QWidget paints a style-sheet background only with this attribute, and the separator
    // is nothing but its background.
    separator->setAttribute(Qt::WA_StyledBackground);
    Theme::setRole(separator, "tabSeparator");

    m_scrollView = new ScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setAutoFillBackground(true);
    // After a swipe settles, the checked tab follows the page in view.
    connect(m_scrollView, &ScrollView::didEndDecelerating, this, &AnnuallyViewController::selectTabFromOffset);

    QWidget *content = m_scrollView->contentView();
    // These pages must stay in the same order as titles, because tab, page and offset share one
    // index.
    m_pages = {createTableView(content), notesPage("notesText", titles.at(1), QStringLiteral("inspection_notes.txt"), content),
               notesPage("documentsText", titles.at(2), QStringLiteral("inspection_documents.txt"), content)};

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(tabs);
    layout->addWidget(separator);
    layout->addWidget(m_scrollView, 1);
    // The scroll view may have no real size yet, so resizeEvent lays the pages out again once it
    // does.
    layoutPages();
}

void AnnuallyViewController::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first, then the pages follow the scroll view's new size.
    ServiceListViewController::resizeEvent(event);
    layoutPages();
}

void AnnuallyViewController::layoutPages()
{
    // A resize can arrive before initUI has made the scroll view.
    if (!m_scrollView)
        return;
    const QSize page = m_scrollView->size();
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->setGeometry(i * page.width(), 0, page.width(), page.height());
    m_scrollView->setContentSize(QSize(page.width() * int(m_pages.size()), page.height()));
    // Keeps the checked tab's page in view across resizes. With tab 1 checked at width 400, the
    // offset becomes 400.
    m_scrollView->setContentOffset(QPoint(selectedTab() * page.width(), 0));
}

int AnnuallyViewController::selectedTab() const
{
    for (int tab = 0; tab < m_tabs.size(); ++tab)
        if (m_tabs.at(tab)->isChecked())
            return tab;
    // If no tab is checked, the first page counts as selected.
    return 0;
}

void AnnuallyViewController::tabClicked(int tab)
{
    selectOnly(tab);
    // The tabs change at once, and the page slides over 300 ms.
    m_scrollView->setContentOffset(QPoint(tab * m_scrollView->width(), 0), true, PageAnimationMs);
}

void AnnuallyViewController::selectTabFromOffset()
{
    const int x = m_scrollView->contentOffset().x();
    // The boundaries are the half-page points. At w = 375, an offset below 187.5 selects tab 0,
    // one between 187.5 and 562.5 selects tab 1, and one above 562.5 selects tab 2.
    const int w = m_scrollView->width();
    // Exactly between two pages leaves the tabs as they are.
    if (2 * x < w)
        selectOnly(0);
    else if (2 * x > w && 2 * x < 3 * w)
        selectOnly(1);
    else if (2 * x > 3 * w)
        selectOnly(2);
}

// Unchecks every other tab. A tab index outside 0 to 2 leaves none checked.
void AnnuallyViewController::selectOnly(int tab)
{
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setChecked(i == tab);
}
