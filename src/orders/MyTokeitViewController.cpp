#include "MyTokeitViewController.h"

#include "platform/RefreshFooter.h"
#include "platform/TableView.h"

MyTokeitViewController::MyTokeitViewController(QWidget *parent)
    : ViewController(parent),
      m_rows(BaoYangQuan::createModel(this)),
      m_pages(new PagedAction(QStringLiteral("get_djq_list"), this, [this](const QJsonArray &entries, bool firstPage) {
          if (firstPage)
              m_dataArray.clear();
          QList<VoucherRow> rows;
          for (const QJsonValue &entry : entries) {
              if (!entry.isObject())
                  continue;
              m_dataArray.append(TokeitModel::fromJson(entry));
              rows.append(VoucherRow::fromRecord(m_dataArray.last()));
          }
          if (firstPage)
              m_rows->setRecords(rows);
          else
              m_rows->append(rows);
      }))
{
    setObjectName(QStringLiteral("MyTokeitViewController"));
    setTitle(QStringLiteral("代金券"));
}

void MyTokeitViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    createTableView();
    m_pages->reload();
}

void MyTokeitViewController::createTableView()
{
    // A row only shows its voucher: a tap does nothing.
    m_tableView = BaoYangQuan::fillScreen(this, m_rows, [](int) {});
    m_footer = new RefreshFooter(m_tableView);
    m_tableView->setTableFooterView(m_footer);
    connect(m_footer, &RefreshFooter::refreshRequested, this, [this] {
        m_pages->loadMore();
        m_footer->endRefreshing();
    });
}
