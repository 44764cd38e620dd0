#pragma once

#include "ForumApi.h"
#include "shell/ListPaging.h"
#include "LunTanModel.h"

#include "platform/ViewController.h"
#include "shell/HttpRequest.h"

#include <functional>

class LunTanListModel;
class RefreshFooter;
class RefreshHeader;
class TableView;

// A forum list of posts, page by page: the first page when the screen loads, the next one
// from the pull-up footer, page 1 again from the pull-down header. Page 1 replaces the rows,
// a later page is added under them. A tap on a row runs `block` with the row's post.
class LunTanListVC : public ViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const LunTanModel &)>;

    void setBlock(Block block) { m_block = std::move(block); }

    TableView *tableView() const { return m_tableView; }
    const QList<LunTanModel> &dataArray() const;
    const ListPaging &paging() const { return m_paging; }

    // Asks for page 1 again (the pull-down).
    void reloadData();
    // Asks for the page after the last one shown (the pull-up).
    void loadMore();

protected:
    explicit LunTanListVC(ForumApi::Request request, QWidget *parent = nullptr);

    void viewDidLoad() override;
    // The request's parameters beyond the page number.
    virtual Params extraParams() const { return {}; }

private:
    void createTableView();
    void loadData(const ListPaging::Load &load);
    void pageArrived(const ListPaging::Load &load, const QJsonValue &reply);

    ForumApi::Request m_request;
    TableView *m_tableView = nullptr;
    LunTanListModel *m_model;
    RefreshFooter *m_footer = nullptr;
    RefreshHeader *m_header = nullptr;
    ListPaging m_paging;
    Block m_block;
};
