#include "WritingDetail.h"

#include "ForumApi.h"
#include "ForumInputBar.h"
#include "HuiFuCell.h"
#include "WriteCell.h"
#include "WritingListModel.h"

#include "platform/RefreshFooter.h"
#include "platform/TableView.h"
#include "platform/WaitingControl.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/LoginGate.h"
#include "shell/ReplyTip.h"

#include <QAbstractButton>
#include <QEvent>
#include <QJsonArray>
#include <QPushButton>
#include <QScrollBar>

WritingDetail::WritingDetail(QWidget *parent) : ViewController(parent), m_model(new WritingListModel(this))
{
    setObjectName(QStringLiteral("WritingDetail"));
}

const QList<WriteModel> &WritingDetail::dataArray() const
{
    return m_model->replies();
}

void WritingDetail::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    m_model->setPost({info, idStr, time, titleText, username});
    createTableView();
    createInput();
    loadData(m_paging.reload());
}

void WritingDetail::createTableView()
{
    m_tableView = new TableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->registerCell(QStringLiteral("WRITE_CELL"), 150, [] { return new WriteCell; });
    m_tableView->registerCell(QStringLiteral("HUIFU_CELL"), 100, [] { return new HuiFuCell; });
    m_tableView->setModel(m_model);
    // The rows' heights follow the width their text wraps at.
    m_tableView->viewport()->installEventFilter(this);
    m_footer = new RefreshFooter(m_tableView);
    m_tableView->setTableFooterView(m_footer);
    connect(m_footer, &RefreshFooter::refreshRequested, this, [this] {
        if (const std::optional<ListPaging::Load> load = m_paging.next())
            loadData(*load);
        m_footer->endRefreshing();
    });
    // The person scrolling the replies puts the keyboard away. The list also moves its scroll
    // bar when it is fitted above the rising bar or lays its rows out again; that is no scroll
    // of the person's and leaves the keyboard where it is.
    connect(m_tableView, &TableView::userScrolled, this, [this] {
        if (m_inputBar)
            m_inputBar->resignFirstResponder();
    });
}

void WritingDetail::createInput()
{
    m_inputBar = ForumInputBar::create(this, this);
    connect(m_inputBar, &KWInputBar::translationChanged, this, &WritingDetail::fitListAboveBar);
    layoutViews();
}

void WritingDetail::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutViews();
}

// The comment bar lies at the bottom of the view and the list fills the view above it; the
// rows follow its width.
void WritingDetail::layoutViews()
{
    if (!m_tableView || !m_inputBar)
        return;
    ForumInputBar::place(m_inputBar, this);
    fitListAboveBar();
}

// The list ends where the comment bar begins, also while the keyboard holds the bar up, so no
// reply lies under the bar. The rows at the list's bottom move with the bar and stay in sight.
void WritingDetail::fitListAboveBar()
{
    if (!m_tableView || !m_inputBar)
        return;
    const int listHeight = qMax(0, m_inputBar->y());
    const int shrink = m_tableView->height() - listHeight;
    QScrollBar *scroll = m_tableView->verticalScrollBar();
    const int offset = scroll->value();
    m_tableView->setGeometry(0, 0, width(), listHeight);
    if (shrink != 0)
        scroll->setValue(offset + shrink);
}

bool WritingDetail::eventFilter(QObject *watched, QEvent *event)
{
    if (m_tableView && watched == m_tableView->viewport() && event->type() == QEvent::Resize)
        m_model->setListWidth(m_tableView->viewport()->width());
    return ViewController::eventFilter(watched, event);
}

void WritingDetail::loadData(const ListPaging::Load &load)
{
    HttpRequest::post(
        ForumApi::url(ForumApi::Request::Replies), this,
        {{QStringLiteral("nowpage"), QString::number(load.page)}, {QStringLiteral("id"), idStr}},
        [this, load](const QJsonValue &reply) { repliesArrived(load, reply); },
        [this, load](const HttpError &) { m_paging.failed(load); });
}

// The replies come as the "huifu" array of an object; an object without one is a page with
// no replies, anything else a failed page that leaves the list as it was.
void WritingDetail::repliesArrived(const ListPaging::Load &load, const QJsonValue &reply)
{
    if (!reply.isObject()) {
        m_paging.failed(load);
        return;
    }
    if (!m_paging.arrived(load))
        return;
    QList<WriteModel> replies;
    for (const QJsonValue &entry : Json::array(reply, QStringLiteral("huifu"))) {
        if (entry.isObject())
            replies.append(WriteModel::fromJson(entry));
    }
    if (load.page == 1)
        m_model->setReplies(replies);
    else
        m_model->appendReplies(replies);
}

bool WritingDetail::inputBar(KWInputBar *bar, QAbstractButton *sendBtn, const QString &inputString)
{
    Q_UNUSED(bar)
    Q_UNUSED(sendBtn)
    // An empty bar sends nothing and says nothing: there is nothing to lose, and the second
    // click of a double-click lands here once the first has sent the reply and emptied the bar.
    if (inputString.isEmpty())
        return true;
    if (!IsLogin::sharedManager()->isLog) {
        LoginGate::pushLogin(this);
        return false;
    }
    if (inputString.size() < MinReplyLength || inputString.size() > MaxReplyLength) {
        ReplyTip::show(this, QStringLiteral("回复内容需在%1到%2字之间").arg(MinReplyLength).arg(MaxReplyLength));
        return false;
    }
    sendReply(inputString);
    return true;
}

// The send button stays disabled until the server answers. A reply the server takes makes
// the list start again from page 1; a refused one comes back into the bar.
void WritingDetail::sendReply(const QString &text)
{
    WaitingControl::wait(m_inputBar->sendBtn());
    HttpRequest::post(
        ForumApi::url(ForumApi::Request::SendReply), this,
        {{QStringLiteral("username"), IsLogin::sharedManager()->username},
         {QStringLiteral("post_id"), idStr},
         {QStringLiteral("content"), text}},
        [this, text](const QJsonValue &reply) {
            WaitingControl::stop(m_inputBar->sendBtn());
            if (ForumApi::isCoreSuccess(reply))
                loadData(m_paging.reload());
            else
                replyRefused(text);
        },
        [this, text](const HttpError &) {
            WaitingControl::stop(m_inputBar->sendBtn());
            replyRefused(text);
        });
}

// The refused reply comes back into the bar, in front of anything typed since.
void WritingDetail::replyRefused(const QString &text)
{
    m_inputBar->restoreText(text);
    ReplyTip::show(this, QStringLiteral("回复失败"));
}
