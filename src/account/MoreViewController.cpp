/*
 * Builds the "更多" menu. loadData fills m_dataArray with four records, each a picture name and a
 * title. createTableView turns them into a one-column model drawn with a disclosure chevron, and
 * didSelectRow maps a tapped row's index to its action. Rows are told apart only by index, so the
 * order in loadData and the cases in didSelectRow must change together.
 */
#include "MoreViewController.h"

#include "AboutUSViewController.h"
#include "AdviceViewController.h"
#include "HelpViewController.h"

#include "platform/AlertController.h"
#include "platform/DisclosureDelegate.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TableView.h"
#include "platform/Theme.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/Session.h"

#include <QPointer>
#include <QStandardItemModel>
#include <QVBoxLayout>

MoreViewController::MoreViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("MoreViewController"));
}

void MoreViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    navigationItem()->setBackTitle(QStringLiteral("返回"));
    // loadData runs first because createTableView builds its rows from m_dataArray.
    loadData();
    createTableView();
}

void MoreViewController::loadData()
{
    // A second call leaves the four rows as they are instead of appending four more.
    if (!m_dataArray.isEmpty())
        return;
    // Each pair is (picture name, title), and the title is what the row shows: row 0 reads "投诉建议"
    // and row 2 reads "退出登录".
    const QList<QPair<QString, QString>> rows{{QStringLiteral("投诉"), QStringLiteral("投诉建议")},
                                              {QStringLiteral("帮助"), QStringLiteral("帮助中心")},
                                              {QStringLiteral("注销"), QStringLiteral("退出登录")},
                                              {QStringLiteral("关于我们"), QStringLiteral("关于我们")}};
    for (const auto &[image, title] : rows)
        m_dataArray.append({{QStringLiteral("image"), image}, {QStringLiteral("title"), title}});
}

void MoreViewController::createTableView()
{
    m_rows = new QStandardItemModel(this);
    for (const QVariantMap &record : std::as_const(m_dataArray)) {
        auto *item = new QStandardItem(record.value(QStringLiteral("title")).toString());
        item->setIcon(Image::named(record.value(QStringLiteral("image")).toString(), QSize(24, 24)));
        item->setEditable(false);
        m_rows->appendRow(item);
    }
    m_tableView = new TableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setIconSize(QSize(24, 24));
    // The rows carry no reuse identifier, so this delegate, registered under the empty one, draws
    // every row at RowHeight with the chevron.
    m_tableView->registerDelegate(QString(), new DisclosureDelegate(RowHeight, m_tableView));
    m_tableView->setUniformItemSizes(true);
    Theme::setRole(m_tableView, "menuList");
    m_tableView->setModel(m_rows);
    connect(m_tableView, &TableView::rowTapped, this, [this](const QModelIndex &index) { didSelectRow(index.row()); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

void MoreViewController::didSelectRow(int row)
{
    // The indexes follow the order of rows in loadData: 0 is complaint, 1 is help, 2 is logout and
    // 3 is about.
    switch (row) {
    case 0:
        loginOrNO(new AdviceViewController);
        break;
    case 1:
        if (NavigationController *navigation = navigationController())
            navigation->pushViewController(new HelpViewController, true);
        break;
    case 2:
        logout();
        break;
    default:
        if (NavigationController *navigation = navigationController())
            navigation->pushViewController(new AboutUSViewController, true);
        break;
    }
}

void MoreViewController::logout()
{
    if (!IsLogin::sharedManager()->isLog)
        return;
    AlertController *alert = AlertController::alert(QString(), QStringLiteral("确定要退出登录吗?"));
    // The alert can outlive the screen, and the guarded pointer lets the confirm action see
    // whether the screen still exists.
    QPointer<MoreViewController> self(this);
    alert->addAction(QStringLiteral("确定"), AlertController::ActionStyle::Default, [self] {
        // The session ends even if the screen has gone; only the pop back needs the screen and its
        // navigation controller.
        Session::logOut();
        if (self && self->navigationController())
            self->navigationController()->popViewController(true);
    });
    alert->addAction(QStringLiteral("取消"));
    alert->present(this);
}

void MoreViewController::loginOrNO(ViewController *target)
{
    LoginGate::loginOrNO(this, target);
}
