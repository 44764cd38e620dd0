#include "MyTokeitViewController.h"

#include "platform/RefreshFooter.h"
#include "platform/TableView.h"

MyTokeitViewController::MyTokeitViewController(QWidget *parent)
    : ViewController(parent),
      m_rows(BaoYangQuan::createModel(this)),
      m_pages(new PagedAction(QStringLiteral("get_djq_list"), this, [this](const QJsonArray &entries, bool firstPage) {
          // The records are read with the rows, a batch at a time, so that they always
          // match the rows shown.
          const auto read = [this](const QJsonValue &entry) {
              m_dataArray.append(TokeitModel::fromJson(entry));
              return VoucherRow::fromRecord(m_dataArray.last());
          };
          if (firstPage) {
              m_dataArray.clear();
              m_rows->setObjects(entries, read);
          } else {
              m_rows->appendObjects(entries, read);
          }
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
