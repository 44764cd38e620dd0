/*
 * The forum screen keeps two tab buttons and a two-page pager in step. A tab press scrolls the
 * pager and sets the tabs at once; a swipe sets them from the offset where the pager comes to
 * rest. Both lists share openPost, which fills a WritingDetail from the post and pushes it through
 * LoginGate, as the new-post button does with its form. layoutPages redoes the geometry on every
 * resize and puts the pager back on the checked tab's page.
 */
#include "ScrollewVC.h"

#include "FaTieVC.h"
#include "MeLunTanVC.h"
#include "TalkVC.h"
#include "WritingDetail.h"

#include "platform/Image.h"
#include "platform/NavigationItem.h"
#include "platform/ScrollView.h"
#include "platform/SwitchButton.h"
#include "platform/Theme.h"
#include "shell/LoginGate.h"

#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>

ScrollewVC::ScrollewVC(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("ScrollewVC"));
    setTitle(QStringLiteral("论坛"));
}

std::optional<ScrollewVC::Tab> ScrollewVC::tabForOffset(int x, int w)
{
    // Page 0 is All and the other page is Mine; with no resting page the tabs stay as they are.
    if (const std::optional<int> page = ScrollView::restingPageOfTwo(x, w))
        return *page == 0 ? All : Mine;
    return std::nullopt;
}

void ScrollewVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    createNavi();
    createButton();
    createScrollView();
}

void ScrollewVC::createNavi()
{
    auto *post = new QPushButton;
    post->setObjectName(QStringLiteral("postButton"));
    post->setAccessibleName(QStringLiteral("发帖"));
    post->setFixedSize(30, 30);
    post->setIcon(Image::named(QStringLiteral("fatie")));
    post->setIconSize(QSize(30, 30));
    post->setFlat(true);
    post->setProperty("role", QStringLiteral("round"));
    connect(post, &QPushButton::clicked, this, &ScrollewVC::postClick);
    navigationItem()->setRightItem(post);
}

void ScrollewVC::createButton()
{
    const auto makeTab = [this](const QString &name, const QString &title) {
        auto *tab = new QPushButton(title, this);
        tab->setObjectName(name);
        tab->setCheckable(true);
        // Qt does not make the tabs exclusive; scrollViewDidEndDecelerating sets both checked
        // states from the pager.
        tab->setAutoExclusive(false);
        tab->setFlat(true);
        Theme::setRole(tab, "forumTab");
        QFont font = tab->font();
        font.setPixelSize(15);
        font.setBold(true);
        tab->setFont(font);
        return tab;
    };
    m_button1 = makeTab(QStringLiteral("button1"), QStringLiteral("所有"));
    m_button3 = makeTab(QStringLiteral("button3"), QStringLiteral("我的"));
    // All is the starting tab, matching the pager's first offset of 0.
    m_button1->setChecked(true);
    SwitchButton::onSelect(m_button1, this, [this] { showTab(All); });
    SwitchButton::onSelect(m_button3, this, [this] { showTab(Mine); });

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("tabLine"));
    line->setFrameShape(QFrame::HLine);
    // The width here may not be the final one; layoutPages sets the line again from the current
    // width.
    line->setGeometry(0, TabHeight, width(), 1);
}

void ScrollewVC::createScrollView()
{
    m_scrollView = new ScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setPagingEnabled(true);
    connect(m_scrollView, &ScrollView::didEndDecelerating, this,
            [this] { scrollViewDidEndDecelerating(m_scrollView->contentOffset().x()); });

    const auto open = [this](const LunTanModel &post) { openPost(post); };
    m_talk = new TalkVC(m_scrollView->contentView());
    m_talk->setBlock(open);
    m_talk->loadViewIfNeeded();
    m_mine = new MeLunTanVC(m_scrollView->contentView());
    m_mine->setBlock(open);
    m_mine->loadViewIfNeeded();
    layoutPages();
}

void ScrollewVC::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (m_scrollView)
        layoutPages();
}

// The tabs share the top row; the pager fills the rest, one list per page.
void ScrollewVC::layoutPages()
{
    const int w = width();
    // One pixel goes to the line under the tabs. For a view 375 by 700: the buttons are 187 and
    // 188 wide, the pager is 665 high with content 750 wide, and the Mine list starts at x 375.
    const int h = height() - TabHeight - 1;
    m_button1->setGeometry(0, 0, w / 2, TabHeight);
    m_button3->setGeometry(w / 2, 0, w - w / 2, TabHeight);
    if (auto *line = findChild<QFrame *>(QStringLiteral("tabLine")))
        line->setGeometry(0, TabHeight, w, 1);
    m_scrollView->setGeometry(0, TabHeight + 1, w, h);
    m_scrollView->setContentSize(QSize(2 * w, h));
    m_talk->setGeometry(0, 0, w, h);
    m_mine->setGeometry(w, 0, w, h);
    m_talk->show();
    m_mine->show();
    // The pager shows Mine only when that tab alone is checked; any other state shows page 0.
    const bool mine = m_button3->isChecked() && !m_button1->isChecked();
    m_scrollView->setContentOffset(QPoint(mine ? w : 0, 0));
}

void ScrollewVC::showTab(Tab tab)
{
    const int x = tab == All ? 0 : width();
    m_scrollView->setContentOffset(QPoint(x, 0), true, TabAnimationMs);
    // The tabs are set at once instead of after the animation: x 0 gives All, and x equal to the
    // width gives Mine.
    scrollViewDidEndDecelerating(x);
}

void ScrollewVC::scrollViewDidEndDecelerating(int x)
{
    const std::optional<Tab> tab = tabForOffset(x, width());
    if (!tab)
        return;
    m_button1->setChecked(*tab == All);
    m_button3->setChecked(*tab == Mine);
}

void ScrollewVC::postClick()
{
    LoginGate::push(this, new FaTieVC);
}

void ScrollewVC::openPost(const LunTanModel &post)
{
    auto *detail = new WritingDetail;
    // The detail takes the post's fields as they are; its id is what the reply requests use.
    detail->idStr = post.idStr;
    detail->username = post.username;
    detail->time = post.time;
    detail->titleText = post.title;
    detail->info = post.content;
    LoginGate::push(this, detail);
}
