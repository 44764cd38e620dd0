#pragma once

#include "shell/ListPaging.h"
#include "KWInputBar.h"
#include "WriteModel.h"

#include "platform/ViewController.h"

class RefreshFooter;
class TableView;
class WritingListModel;

// One forum post with its numbered replies under it, page by page from the pull-up footer,
// and the comment bar that sends a new reply. A reply needs a logged-in user and 15 to 140
// characters; once the server takes it, the replies are asked for again from page 1, and a
// refused one comes back into the bar; an empty bar sends nothing and says nothing. The list
// always ends above the bar, also while the keyboard lifts it, and only the person scrolling
// it puts the keyboard away.
class WritingDetail : public ViewController, public KWInputBarDelegate
{
    Q_OBJECT
public:
    static constexpr int MinReplyLength = 15;   // UTF-16 code units
    static constexpr int MaxReplyLength = 140;

    explicit WritingDetail(QWidget *parent = nullptr);

    // The post, set by the opener before the push.
    QString idStr;
    QString username;
    QString titleText;
    QString time;
    QString info;

    TableView *tableView() const { return m_tableView; }
    KWInputBar *inputBar() const { return m_inputBar; }
    const QList<WriteModel> &dataArray() const;
    const ListPaging &paging() const { return m_paging; }

    bool inputBar(KWInputBar *bar, QAbstractButton *sendBtn, const QString &inputString) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createTableView();
    void createInput();
    void loadData(const ListPaging::Load &load);
    void repliesArrived(const ListPaging::Load &load, const QJsonValue &reply);
    void sendReply(const QString &text);
    void replyRefused(const QString &text);
    void layoutViews();
    void fitListAboveBar();

    TableView *m_tableView = nullptr;
    WritingListModel *m_model;
    RefreshFooter *m_footer = nullptr;
    KWInputBar *m_inputBar = nullptr;
    ListPaging m_paging;
};
