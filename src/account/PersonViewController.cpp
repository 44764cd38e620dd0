/*
 * Builds the person centre: the header, a row of four counters, the two switch buttons "订单" and
 * "更多", and a paged scroll view holding one table per button. Each appearance refreshes the header
 * and the exit row from IsLogin and asks "user_info" for the counters, and a SessionChanged
 * notification updates them at once. Taps on counters and rows end in loginOrNO, which pushes the
 * named screen through Screens::create, or the login screen while logged out. While the screen is
 * shown, it also lays a copy of the header's ground under the navigation bar.
 */
#include "PersonViewController.h"

#include "HeadImageFile.h"
#include "InviteShareSheet.h"
#include "MyCell.h"
#include "PersonCollCell.h"
#include "PersonHeaderView.h"
#include "RedPointMyCell.h"
#include "UserInfoReply.h"

#include "platform/AlertController.h"
#include "platform/ButtonCell.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PhotoSourceSheet.h"
#include "platform/PictureButton.h"
#include "platform/ScrollView.h"
#include "platform/SwitchButton.h"
#include "platform/TableView.h"
#include "platform/Theme.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/NavigationStyle.h"
#include "shell/ReplyTip.h"
#include "shell/Screens.h"
#include "shell/Session.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
// These are the reuse identifiers: order rows are drawn by RedPointMyCell, "more" rows by MyCell,
// and the last row by a ButtonCell.
const QString OrderCell = QStringLiteral("REDPOINT_MYCELL");
const QString MoreCell = QStringLiteral("MY_CELL");
const QString ExitCell = QStringLiteral("exit");

// A table row holds a picture name and title for MyCell::row, plus the class name that
// Screens::create builds when the row is tapped.
struct Row
{
    const char *image;
    const char *title;
    const char *screen;   // opened through the login gate unless said otherwise
};

const Row OrderRows[] = {
    {"washList", "洗车订单", "WashList"},
    {"baoyangList", "保养订单", "BaoYangListViewController"},
    {"chexianList", "保险订单", "BaoXianListViewController"},
    {"weiqiList", "尾气订单", "WeiQiListVC"},
    {"weixiulist", "维修支付", "WeiXiuListVC"},
};

// The enumerators are the indexes into MoreRows, which moreRowTapped switches on, so the two must
// keep the same order.
enum MoreRow { BecomeVip, Share, ChangePhone, ChangePassword, Advice, About };
// Share has no screen name; moreRowTapped shows the share sheet for it instead.
const Row MoreRows[] = {
    {"becomevip", "成为VIP", "NewVIPViewController"},
    {"share", "荐者有礼", ""},
    {"newusername", "修改手机号", "RevisePhone"},
    {"newusername", "修改密码", "RevisePawd"},
    {"yijian", "意见反馈", "AdviceViewController"},
    {"aboutme", "关于我们", "AboutUSViewController"},
};

// What each counter opens, in the order of the counters.
const char *const CounterScreens[] = {"WithdrawViewController", "MyTokeitViewController", "MyCarViewController",
                                      "MyFavouriteViewController"};

QVariantMap record(const Row &row)
{
    return {{QStringLiteral("image"), QString::fromUtf8(row.image)}, {QStringLiteral("title"), QString::fromUtf8(row.title)}};
}

QString exitTitle()
{
    // Gives the text of the last "more" row, which showSession sets again on each refresh.
    return IsLogin::sharedManager()->isLog ? QStringLiteral("退出登录") : QStringLiteral("未登录");
}
} // namespace

PersonViewController::PersonViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("PersonViewController"));
    // Any end of the session (here, in the menu, or refused by the server) forgets the user's
    // counters; any change (a late login, a new phone number) shows at once in the header.
    NotificationCenter::defaultCenter().addObserver(this, Session::SessionChanged, [this](const QVariant &) {
        if (!IsLogin::sharedManager()->isLog)
            forgetUser();
        if (isViewLoaded())
            showSession();
    });
}

void PersonViewController::viewDidLoad()
{
    NavigationStyle::applyBlack(this);
    NavigationStyle::setShadowHidden(this);
    setBackgroundColor(Qt::white);
    // The data calls come first because createCollectView reads m_collArray and createTableView
    // reads m_dataArray1 and m_dataArray3.
    isInstallApp();
    getDocuments();
    getData();
    initUI();
}

void PersonViewController::getDocuments()
{
    m_imagePath = HeadImageFile::path();
}

void PersonViewController::getData()
{
    // Clearing first keeps a second call from doubling the rows.
    m_dataArray1.clear();
    m_dataArray3.clear();
    for (const Row &row : OrderRows)
        m_dataArray1.append(record(row));
    for (const Row &row : MoreRows)
        m_dataArray3.append(record(row));
    // The four titles follow the order of CounterScreens, so counter 0, "余额", opens
    // WithdrawViewController.
    m_collArray = {QStringLiteral("余额"), QStringLiteral("代金券"), QStringLiteral("车辆"), QStringLiteral("收藏")};
}

void PersonViewController::initUI()
{
    m_header = new PersonHeaderView;
    connect(m_header, &PersonHeaderView::avatarTapped, this, &PersonViewController::changeHeadImage);
    connect(m_header, &PersonHeaderView::nameTapped, this, &PersonViewController::nameLabelClick);

    auto *separator = new QWidget;
    separator->setFixedHeight(1);
    Theme::setRole(separator, "tabSeparator");

    m_scrollView = new ScrollView;
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setPagingEnabled(true);
    // The filter keeps the two pages one pager-width each whenever the pager is resized.
    m_scrollView->installEventFilter(this);
    Theme::setRole(m_scrollView, "whitePanel");
    connect(m_scrollView, &ScrollView::didEndDecelerating, this, &PersonViewController::scrollViewDidEndDecelerating);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(createCollectView());
    layout->addWidget(createButton());
    layout->addWidget(separator);
    layout->addWidget(m_scrollView, 1);
    // This comes last because it fills the content view of the pager made above.
    createTableView();
}

QWidget *PersonViewController::createCollectView()
{
    auto *collectView = new QWidget;
    collectView->setObjectName(QStringLiteral("collectView"));
    collectView->setFixedHeight(PersonCollCell::Height);
    Theme::setRole(collectView, "whitePanel");
    auto *row = new QHBoxLayout(collectView);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < m_collArray.size(); ++i) {
        auto *cell = new PersonCollCell;
        cell->setName(m_collArray.at(i));
        // Each counter's lambda captures its own index for counterTapped.
        connect(cell, &PersonCollCell::clicked, this, [this, i] { counterTapped(i); });
        row->addWidget(cell, 1);
        m_counters.append(cell);
    }
    // No counts are known yet, so every counter starts blank.
    showCounters();
    return collectView;
}

QWidget *PersonViewController::createButton()
{
    auto *buttons = new QWidget;
    buttons->setFixedHeight(39);
    Theme::setRole(buttons, "whitePanel");
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_button1 = new QPushButton(QStringLiteral("订单"));
    m_button1->setObjectName(QStringLiteral("button1"));
    m_button3 = new QPushButton(QStringLiteral("更多"));
    m_button3->setObjectName(QStringLiteral("button3"));
    for (QPushButton *button : {m_button1, m_button3}) {
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        Theme::setRole(button, "pageSwitch");
        row->addWidget(button, 1);
    }
    // The first page is shown first, matching the pager's starting offset of 0.
    m_button1->setChecked(true);
    SwitchButton::onSelect(m_button1, this, [this] { button1Click(); });
    SwitchButton::onSelect(m_button3, this, [this] { button3Click(); });
    return buttons;
}

TableView *PersonViewController::makeTable(const QString &name, QStandardItemModel *rows)
{
    auto *table = new TableView;
    table->setObjectName(name);
    table->setDefaultRowHeight(MyCell::RowHeight);
    table->setIconSize(QSize(MyCell::IconSize, MyCell::IconSize));
    Theme::setRole(table, "whitePanel");
    table->setModel(rows);
    return table;
}

void PersonViewController::createTableView()
{
    m_orderRows = new QStandardItemModel(this);
    for (const QVariantMap &row : std::as_const(m_dataArray1))
        m_orderRows->appendRow(MyCell::row(row, OrderCell));
    m_moreRows = new QStandardItemModel(this);
    for (const QVariantMap &row : std::as_const(m_dataArray3))
        m_moreRows->appendRow(MyCell::row(row, MoreCell));
    // The exit row goes after the six MoreRows, at index 6, and its title follows the session.
    auto *exitRow = new QStandardItem(exitTitle());
    exitRow->setData(ExitCell, TableView::ReuseIdentifierRole);
    exitRow->setEditable(false);
    m_moreRows->appendRow(exitRow);

    m_tableView1 = makeTable(QStringLiteral("tableView1"), m_orderRows);
    m_tableView1->registerCell(OrderCell, MyCell::RowHeight, [] { return new RedPointMyCell; });
    connect(m_tableView1, &TableView::rowTapped, this, [this](const QModelIndex &index) { orderRowTapped(index.row()); });

    m_tableView3 = makeTable(QStringLiteral("tableView3"), m_moreRows);
    m_tableView3->registerCell(MoreCell, MyCell::RowHeight, [] { return new MyCell; });
    // Every cell the table makes for the exit row connects its own button to exitButtonClick.
    m_tableView3->registerCell(ExitCell, MyCell::RowHeight, [this] {
        auto *cell = new ButtonCell("logout", QMargins(15, 5, 15, 5));
        cell->button()->setObjectName(QStringLiteral("exitButton"));
        connect(cell->button(), &QPushButton::clicked, this, &PersonViewController::exitButtonClick);
        return cell;
    });
    connect(m_tableView3, &TableView::rowTapped, this, [this](const QModelIndex &index) { moreRowTapped(index.row()); });

    // The two pages side by side in the pager's content, each as wide as the pager.
    QWidget *content = m_scrollView->contentView();
    auto *pages = new QHBoxLayout(content);
    pages->setContentsMargins(0, 0, 0, 0);
    pages->setSpacing(0);
    pages->addWidget(m_tableView1);
    pages->addWidget(m_tableView3);
}

bool PersonViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A bar resize redraws the ground at the new width, but only while the ground is shown, so a
    // hidden ground stays hidden.
    if (m_barGround && watched == m_barGround->parentWidget() && event->type() == QEvent::Resize
        && m_barGround->isVisibleTo(m_barGround->parentWidget()))
        showGroundUnderBar(true);
    if (watched == m_scrollView && event->type() == QEvent::Resize) {
        const int page = m_button3 && m_button3->isChecked() ? 1 : 0;
        // Any running slide is stopped first so that it cannot move the offset after it is set.
        // The content is two pager-widths wide, and the offset keeps the checked page: a 375-wide
        // pager on "更多" gets 750 of content at x = 375.
        m_scrollView->finishAnimation();
        m_scrollView->setContentSize(QSize(2 * m_scrollView->width(), m_scrollView->height()));
        m_scrollView->setContentOffset(QPoint(page * m_scrollView->width(), 0));
    }
    return ViewController::eventFilter(watched, event);
}

QPushButton *PersonViewController::exitButton() const
{
    // This is null until the table has made the exit row's cell.
    auto *cell = m_tableView3 ? qobject_cast<ButtonCell *>(m_tableView3->cellForRow(ExitRow)) : nullptr;
    return cell ? cell->button() : nullptr;
}

void PersonViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Each appearance sets this screen's bar picture and ground and fetches the counters again;
    // viewWillDisappear restores the bar picture and hides the ground.
    NavigationStyle::setBarImage(this, QStringLiteral("naviTOU"));
    showGroundUnderBar(true);
    refresh();
}

void PersonViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    NavigationStyle::setBarImage(this, QStringLiteral("navibarback"));
    showGroundUnderBar(false);
}

void PersonViewController::showGroundUnderBar(bool shown)
{
    NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    NavigationBar *bar = navigation->navigationBar();
    // The ground is made once, as a child of the bar, and it lets mouse events through so the
    // bar's own buttons still work.
    if (!m_barGround) {
        m_barGround = new QLabel(bar);
        m_barGround->setObjectName(QStringLiteral("barGround"));
        m_barGround->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The ground follows the bar's width when the window is resized.
        bar->installEventFilter(this);
    }
    if (!shown) {
        m_barGround->hide();
        return;
    }
    m_barGround->setGeometry(bar->rect());
    m_barGround->setPixmap(PersonHeaderView::groundAbove(bar->size(), devicePixelRatioF()));
    // It is lowered beneath the bar's other children, so its buttons and title stay on top.
    m_barGround->lower();
    m_barGround->show();
}

void PersonViewController::refresh()
{
    showSession();
    loadPersonMsg();
}

void PersonViewController::showSession()
{
    const IsLogin *session = IsLogin::sharedManager();
    // The stored picture stays on the device whoever is logged in; without one, the
    // application's icon.
    m_header->setAvatar(HeadImageFile::read());
    m_header->setUser(session->isLog, session->phone);
    // ExitRow names the row appended last in createTableView.
    m_moreRows->item(ExitRow)->setText(exitTitle());
}

void PersonViewController::loadPersonMsg()
{
    const IsLogin *session = IsLogin::sharedManager();
    const QString token = session->username;
    // Before the home page learned the city, the city is sent empty.
    const QString cityId = session->cityid.isNull() ? QStringLiteral("") : session->cityid;
    HttpRequest::post(
        MainApi::url(QStringLiteral("user_info")), nullptr,
        {{QStringLiteral("token"), token}, {QStringLiteral("city_id"), cityId}},
        [this, token](const QJsonValue &value) {
            // An answer for a session that has ended since it was asked is not this user's.
            const IsLogin *now = IsLogin::sharedManager();
            if (!now->isLog || now->username != token)
                return;
            const UserInfoReply reply = UserInfoReply::read(value);
            // A refused reply leaves the last counts in place.
            if (!reply.accepted)
                return;
            m_collCountArray = reply.counters;
            showCounters();
        },
        ReplyTip::silent(), this);
}

void PersonViewController::showCounters()
{
    // Counts are shown only when there is exactly one per counter. An empty array, or a reply with
    // 3 counts for 4 counters, leaves every counter blank.
    for (int i = 0; i < m_counters.size(); ++i)
        m_counters.at(i)->setCount(m_collCountArray.size() == m_counters.size() ? m_collCountArray.at(i) : QString());
}

void PersonViewController::counterTapped(int index)
{
    // index runs from 0 to 3, from the loop in createCollectView over the four titles.
    loginOrNO(QString::fromLatin1(CounterScreens[index]));
}

void PersonViewController::button1Click()
{
    // The buttons switch at once, from the target offset, rather than after the slide.
    m_scrollView->setContentOffset(QPoint(0, 0), true, 300);
    selectPageAt(0);
}

void PersonViewController::button3Click()
{
    // For example, a pager 375 wide gives a target x of 375, which selectPageAt reads as page 1.
    const int x = m_scrollView->width();
    m_scrollView->setContentOffset(QPoint(x, 0), true, 300);
    selectPageAt(x);
}

void PersonViewController::scrollViewDidEndDecelerating()
{
    // After a swipe, the resting offset decides which button is checked.
    selectPageAt(m_scrollView->contentOffset().x());
}

void PersonViewController::selectPageAt(int x)
{
    // On a 375-wide page, x below 187.5 checks "订单", and x from just above 187.5 to below 562.5
    // checks "更多".
    const double page = m_scrollView->width();
    const double half = page * 0.5;
    if (x < half) {
        m_button1->setChecked(true);
        m_button3->setChecked(false);
    } else if (x > half && x < page * 1.5) {
        m_button3->setChecked(true);
        m_button1->setChecked(false);
    }
    // Exactly halfway, or past the last page, says nothing about the page: nothing changes.
}

void PersonViewController::orderRowTapped(int row)
{
    // A row index outside the five order rows does nothing.
    if (row >= 0 && row < int(std::size(OrderRows)))
        loginOrNO(QString::fromUtf8(OrderRows[row].screen));
}

void PersonViewController::moreRowTapped(int row)
{
    switch (row) {
    // Sharing needs no login.
    case Share:
        // Installed targets are read again, so the sheet lists apps installed since the screen
        // loaded.
        isInstallApp();
        InviteShareSheet::show(this, m_appArray);
        return;
    case About:
    case ExitRow:
        // The logout row opens "关于我们" too, from its margin around the button (the button
        // itself logs out, and so do Enter, Space and assistive technology's press on the row).
        LoginGate::push(this, Screens::create(QString::fromUtf8(MoreRows[About].screen)));
        return;
    case BecomeVip:
    case ChangePhone:
    case ChangePassword:
    case Advice:
        loginOrNO(QString::fromUtf8(MoreRows[row].screen));
        return;
    // Any other index does nothing.
    default:
        return;
    }
}

void PersonViewController::loginOrNO(const QString &screen)
{
    // While logged out, the target is not created at all; the login screen is pushed instead.
    if (!IsLogin::sharedManager()->isLog) {
        LoginGate::pushLogin(this);
        return;
    }
    LoginGate::push(this, Screens::create(screen));
}

void PersonViewController::nameLabelClick()
{
    // The header enables this button only while logged out.
    LoginGate::pushLogin(this);
}

void PersonViewController::isInstallApp()
{
    m_appArray = InviteShareSheet::installedTargets();
}

void PersonViewController::exitButtonClick()
{
    // Logged out, the row reads "未登录" and a press does nothing.
    if (!IsLogin::sharedManager()->isLog)
        return;
    AlertController *alert = AlertController::alert(QString(), QStringLiteral("确定要退出登录吗?"));
    QPointer<PersonViewController> self(this);
    alert->addAction(QStringLiteral("确定"), AlertController::ActionStyle::Default, [self] {
        if (self)
            self->logout();
    });
    alert->addAction(QStringLiteral("取消"));
    alert->present(this);
}

void PersonViewController::logout()
{
    Session::logOut();
    // refresh resets the header and the exit row and asks "user_info" again. With the session
    // ended, that reply fails the isLog test and is dropped.
    refresh();
}

void PersonViewController::forgetUser()
{
    m_collCountArray.clear();
    // Before the view loads there are no counter widgets to blank.
    if (isViewLoaded())
        showCounters();
}

void PersonViewController::changeHeadImage()
{
    // While logged out, no picture is asked for.
    if (!IsLogin::sharedManager()->isLog)
        return;
    QPointer<PersonViewController> self(this);
    PhotoSourceSheet::present(this, true, [self](const QImage &picture) {
        if (self)
            self->headImagePicked(picture);
    });
}

void PersonViewController::headImagePicked(const QImage &picture)
{
    // The picture is shown as it is stored, once it is safely stored; otherwise the earlier
    // one stays.
    const QImage avatar = HeadImageFile::sized(picture);
    if (!HeadImageFile::write(avatar)) {
        ReplyTip::show(this, QStringLiteral("头像保存失败，请重试"));
        return;
    }
    // The header shows the resized picture that was written, not the one picked.
    m_header->setAvatar(avatar);
}
