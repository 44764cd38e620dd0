#include "WithdrawViewController.h"

#include "WithdrawCell.h"

#include "account/InviteShareSheet.h"
#include "platform/AlertController.h"
#include "platform/TableView.h"
#include "platform/Theme.h"
#include "shell/ApiReply.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
const QString WithdrawTitle = QStringLiteral("提现");
}

WithdrawViewController::WithdrawViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("WithdrawViewController"));
    setTitle(WithdrawTitle);
}

void WithdrawViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);

    m_rows = new QStandardItemModel(this);
    m_rows->appendRow(new QStandardItem);
    m_tableView = new TableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::setRole(m_tableView, "whitePanel");
    m_tableView->registerCell(QString(), WithdrawCell::RowHeight, [this] {
        auto *cell = new WithdrawCell;
        connect(cell->WithdrawBtn(), &QPushButton::clicked, this, &WithdrawViewController::WithdrawBtnAction);
        connect(cell->shareBtn(), &QPushButton::clicked, this, &WithdrawViewController::noticeBtnAction);
        connect(cell->fuzhiBtn(), &QPushButton::clicked, this, &WithdrawViewController::fuzhiBtnAction);
        return cell;
    });
    reloadData();
    m_tableView->setModel(m_rows);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

WithdrawCell *WithdrawViewController::cell() const
{
    return m_tableView ? qobject_cast<WithdrawCell *>(m_tableView->cellForRow(0)) : nullptr;
}

void WithdrawViewController::reloadData()
{
    QStandardItem *row = m_rows->item(0);
    row->setData(m_password.isNull() ? WithdrawTitle : m_password, Qt::DisplayRole);
    row->setData(m_hasPassCode, WithdrawCell::PassCodeRole);
    row->setData(m_busy, WithdrawCell::BusyRole);
}

void WithdrawViewController::WithdrawBtnAction()
{
    httpRequest();
}

void WithdrawViewController::httpRequest()
{
    if (m_busy)
        return;
    m_busy = true;
    reloadData();
    HttpRequest::post(
        MainApi::url(QStringLiteral("user_tixian")), nullptr,
        {{QStringLiteral("token"), IsLogin::sharedManager()->username}},
        [this](const QJsonValue &value) { replied(value); },
        [this](const HttpError &error) {
            // The label and buttons stay as they were.
            m_busy = false;
            reloadData();
            ReplyTip::failure(this)(error);
        },
        this);
}

void WithdrawViewController::replied(const QJsonValue &value)
{
    m_busy = false;
    const ApiReply reply(value);
    // Only an answer with "code" 0 and a code in "data" gives a pass code; anything else
    // puts "提现" back on the button and hides the copy button.
    const QString passCode = Json::text(reply.data()).trimmed();
    const bool answered =
        reply.isObject() && reply.hasCode() && !(reply.isSuccess() && passCode.isEmpty());
    m_hasPassCode = answered && reply.isSuccess();
    m_password = m_hasPassCode ? passCode : WithdrawTitle;
    reloadData();
    ReplyTip::show(this, answered ? reply.msg() : ReplyTip::malformedMessage());
}

void WithdrawViewController::fuzhiBtnAction()
{
    if (!m_hasPassCode)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(m_password);
    AlertController::show(this, QStringLiteral("复制成功"), clipboard->text());
}

void WithdrawViewController::isInstallApp()
{
    m_appArray = InviteShareSheet::installedTargets();
}

void WithdrawViewController::noticeBtnAction()
{
    isInstallApp();
    InviteShareSheet::show(this, m_appArray);
}
