/*
 * Lists the tips of one type. viewDidLoad builds the model and the table, then posts the type to
 * the tip list address, and the reply fills the model. A tap on a row opens a TipInfo with that
 * tip's text and title through LoginGate.
 */
#include "TipSecVC.h"

#include "TipInfo.h"
#include "TipListModel.h"

#include "platform/TableView.h"
#include "shell/AppConfig.h"
#include "shell/HttpRequest.h"
#include "shell/LoginGate.h"
#include "shell/ReplyTip.h"

#include <QVBoxLayout>

TipSecVC::TipSecVC(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("TipSecVC"));
}

QJsonArray TipSecVC::dataArray() const
{
    // Before viewDidLoad no model exists, so this answers an empty array.
    return m_model ? m_model->tips() : QJsonArray();
}

void TipSecVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    createTableView();
    loadData();
}

void TipSecVC::createTableView()
{
    // The model is built before loadData runs, so the reply callback always has a model to fill.
    m_model = new TipListModel(this);
    m_tableView = new TableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setDefaultRowHeight(RowHeight);
    m_tableView->setModel(m_model);
    connect(m_tableView, &TableView::rowTapped, this, [this](const QModelIndex &row) { didSelectRow(row.row()); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

void TipSecVC::loadData()
{
    // type is read when the request is made and sent as decimal text (3 becomes "3"), so it must
    // be set before the page loads.
    HttpRequest::post(AppConfig::tipListUrl(), this, {{QStringLiteral("type"), QString::number(type)}},
                      [this](const QJsonValue &reply) {
                          // An empty body leaves the list as it is; anything but an array empties it.
                          if (!reply.isUndefined() && !reply.isNull())
                              m_model->setReply(reply);
                      },
                      ReplyTip::silent());
}

void TipSecVC::didSelectRow(int row)
{
    // info is set before the push because TipInfo reads it only in its viewDidLoad.
    auto *tip = new TipInfo;
    tip->info = m_model->textAt(row);
    tip->setTitle(m_model->titleAt(row));
    LoginGate::push(this, tip);
}
