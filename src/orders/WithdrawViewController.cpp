#include "WithdrawViewController.h"

#include "WithdrawCell.h"

#include "account/InviteShareSheet.h"
#include "platform/AlertController.h"
#include "platform/TableView.h"
#include "platform/Theme.h"
#include "shell/ApiReply.h"
#include "shell/IsLogin.h"
#include "shell/LastingRequest.h"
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
    // The server mints a pass code once and refuses the next request, so a code must reach the
    // user even when the page has been left before the reply.
    LastingRequest::post(
        MainApi::url(QStringLiteral("user_tixian")), this, nullptr,
        {{QStringLiteral("token"), IsLogin::sharedManager()->username}},
        [](const QJsonValue &value, WithdrawViewController *page) {
            const PassCodeReply reply = PassCodeReply::read(value);
            if (page)
                page->replied(reply);
            else if (reply.hasPassCode())
                showLeftBehind(reply.passCode);
        },
        [](const HttpError &error, WithdrawViewController *page) {
            if (!page)
                return;
            // The label and buttons stay as they were.
            page->m_busy = false;
            page->reloadData();
            ReplyTip::failure(page)(error);
        });
}

WithdrawViewController::PassCodeReply WithdrawViewController::PassCodeReply::read(const QJsonValue &value)
{
    const ApiReply reply(value);
    PassCodeReply read;
    // Only an answer with "code" 0 and a code in "data" gives a pass code; an answer with
    // "code" 0 and none is no answer.
    const QString passCode = Json::text(reply.data()).trimmed();
    read.answered = reply.isObject() && reply.hasCode() && !(reply.isSuccess() && passCode.isEmpty());
    if (read.answered && reply.isSuccess())
        read.passCode = passCode;
    read.message = read.answered ? reply.msg() : ReplyTip::malformedMessage();
    return read;
}

void WithdrawViewController::replied(const PassCodeReply &reply)
{
    m_busy = false;
    // Only a new pass code replaces the one shown: a code is money, and the server hands each
    // out once, so a refusal after it (another tap on the button) keeps it on the button with
    // its copy button. Before any code, a refusal leaves "提现" there.
    if (reply.hasPassCode()) {
        m_hasPassCode = true;
        m_password = reply.passCode;
    } else if (!m_hasPassCode) {
        m_password = WithdrawTitle;
    }
    reloadData();
    ReplyTip::show(this, reply.message);
}

void WithdrawViewController::showLeftBehind(const QString &passCode)
{
    AlertController *alert = AlertController::alert(QStringLiteral("提现口令"), passCode);
    alert->addAction(QStringLiteral("复制口令"), AlertController::ActionStyle::Default,
                     [passCode] { copyPassCode(nullptr, passCode); });
    alert->addAction(QStringLiteral("确定"), AlertController::ActionStyle::Cancel);
    alert->present(nullptr);
}

void WithdrawViewController::copyPassCode(QWidget *over, const QString &passCode)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(passCode);
    AlertController::show(over, QStringLiteral("复制成功"), clipboard->text());
}

void WithdrawViewController::fuzhiBtnAction()
{
    if (m_hasPassCode)
        copyPassCode(this, m_password);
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
