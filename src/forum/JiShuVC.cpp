/*
 * Shows the technique board. It posts once for the list, keeps the returned array, and feeds one
 * record per entry to a RecordListModel shown in a TableView. Tapping a row passes that entry, as
 * an object, to m_block when one is set.
 */
#include "JiShuVC.h"

#include "ForumApi.h"
#include "JiShuCell.h"

#include "platform/RecordListModel.h"
#include "shell/HttpRequest.h"
#include "shell/Json.h"

#include <QVBoxLayout>

JiShuVC::JiShuVC(QWidget *parent)
    : ViewController(parent),
      m_model(new RecordListModel<QJsonValue>(
          QStringLiteral("JISHU_CELL"), [](const QJsonValue &topic) { return Json::text(topic, QStringLiteral("type")); },
          this))
{
    setObjectName(QStringLiteral("JiShuVC"));
}

void JiShuVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    createTableView();
    loadData();
}

void JiShuVC::createTableView()
{
    m_tableView = new TableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    // The key and row height here must match the model's "JISHU_CELL" so that the rows use
    // JiShuCell.
    m_tableView->registerCell(QStringLiteral("JISHU_CELL"), JiShuCell::RowHeight, [] { return new JiShuCell; });
    m_tableView->setModel(m_model);
    connect(m_tableView, &TableView::rowTapped, this, [this](const QModelIndex &index) {
        // There may be no block, and a tap is checked against the array's size before the entry is
        // read.
        if (m_block && index.row() < m_dataArray.size())
            m_block(Json::object(m_dataArray.at(index.row())));
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

// The list takes no parameters; a non-empty array replaces the rows.
void JiShuVC::loadData()
{
    HttpRequest::post(
        ForumApi::url(ForumApi::Request::JiShuList), this, {},
        [this](const QJsonValue &reply) {
            const QJsonArray topics = Json::array(reply);
            // An empty list leaves the rows already shown in place.
            if (topics.isEmpty())
                return;
            m_dataArray = topics;
            showRows();
        },
        [](const HttpError &) {});
}

// One row per entry of the array, so that a row's number is its entry's.
void JiShuVC::showRows()
{
    // The whole array is copied into a list on each load, replacing every earlier row.
    m_model->setRecords(QList<QJsonValue>(m_dataArray.begin(), m_dataArray.end()));
}
