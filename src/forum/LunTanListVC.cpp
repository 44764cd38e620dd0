/*
 * A paged post list. ListPaging decides which page to ask for, and loadData posts the request with
 * the subclass's extra parameters. pageArrived hands a page to the model only when the paging
 * accepts it. Page 1 replaces the rows and a later page is appended; a tap passes the row's post
 * to the block.
 */
#include "LunTanListVC.h"

#include "LunTanCell.h"
#include "LunTanListModel.h"

#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/TableView.h"
#include "shell/Json.h"

#include <QJsonArray>
#include <QVBoxLayout>

LunTanListVC::LunTanListVC(ForumApi::Request request, QWidget *parent)
    : ViewController(parent), m_request(request), m_model(new LunTanListModel(this))
{
}

const QList<LunTanModel> &LunTanListVC::dataArray() const
{
    return m_model->posts();
}

void LunTanListVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    createTableView();
    reloadData();
}

void LunTanListVC::createTableView()
{
    m_tableView = new TableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    // This id must match the cell id that LunTanListModel gives its rows.
    m_tableView->registerCell(QStringLiteral("LUNTAN_CELL"), LunTanCell::RowHeight, [] { return new LunTanCell; });
    m_tableView->setModel(m_model);
    m_footer = new RefreshFooter(m_tableView);
    m_tableView->setTableFooterView(m_footer);
    m_header = new RefreshHeader(m_tableView);
    connect(m_footer, &RefreshFooter::refreshRequested, this, [this] {
        loadMore();
        // The footer stops right after the request goes out, not when the reply comes back.
        m_footer->endRefreshing();
    });
    connect(m_header, &RefreshHeader::refreshRequested, this, [this] {
        reloadData();
        m_header->endRefreshing();
    });
    connect(m_tableView, &TableView::rowTapped, this, [this](const QModelIndex &index) {
        // A tap with no block set, or on a row no longer in the model, does nothing.
        if (m_block && index.row() < m_model->rowCount())
            m_block(m_model->postAt(index.row()));
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

void LunTanListVC::reloadData()
{
    loadData(m_paging.reload());
}

void LunTanListVC::loadMore()
{
    // When the paging gives no next load, no request is made.
    if (const std::optional<ListPaging::Load> load = m_paging.next())
        loadData(*load);
}

void LunTanListVC::loadData(const ListPaging::Load &load)
{
    Params params = extraParams();
    params.insert(QStringLiteral("nowpage"), QString::number(load.page));
    HttpRequest::post(
        ForumApi::url(m_request), this, params,
        [this, load](const QJsonValue &reply) { pageArrived(load, reply); },
        [this, load](const HttpError &) { m_paging.failed(load); });
}

// A list is a bare array of posts; anything else counts as a failed page. Entries that are
// not objects are skipped.
void LunTanListVC::pageArrived(const ListPaging::Load &load, const QJsonValue &reply)
{
    if (!reply.isArray()) {
        m_paging.failed(load);
        return;
    }
    // A page the paging refuses is dropped, and the rows stay as they are.
    if (!m_paging.arrived(load))
        return;
    if (load.page == 1)
        m_model->setObjects(reply.toArray(), LunTanModel::fromJson);
    else
        m_model->appendObjects(reply.toArray(), LunTanModel::fromJson);
}
