/*
 * Shows the signed-in user's maintenance vouchers from the second server in a full-screen list
 * and, in picking mode, hands a tapped voucher back. The constructor makes the row model, owned by
 * this screen. viewDidLoad builds the table on that model and asks for the list. loadData replaces
 * every row with the reply's, and choose reads the same model, so a tap only sees rows that the
 * last accepted answer put there.
 */
#include "BaoYangQuanVC.h"

#include "platform/NavigationController.h"
#include "shell/Api2.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/ReplyTip.h"

#include <QJsonArray>

BaoYangQuanVC::BaoYangQuanVC(QWidget *parent) : ViewController(parent), m_rows(BaoYangQuan::createModel(this))
{
    setObjectName(QStringLiteral("BaoYangQuanVC"));
    setTitle(QStringLiteral("保养代金券"));
}

void BaoYangQuanVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    m_tableView = BaoYangQuan::fillScreen(this, m_rows, [this](int row) { choose(row); });
    loadData();
}

// The second server answers a bare array of vouchers; anything else leaves the list as it is.
void BaoYangQuanVC::loadData()
{
    IsLogin *session = IsLogin::sharedManager();
    const Params params{{QStringLiteral("username"), session->username}, {QStringLiteral("uuid"), session->UUID}};
    HttpRequest::post(Api2::url(QStringLiteral("baoyang_djq"), QStringLiteral("get_djq_list")), this, params,
                      [this](const QJsonValue &reply) {
                          if (!reply.isArray())
                              return;
                          // Clearing before appending makes each answer replace the list, so
                          // loading again shows no duplicates.
                          m_rows->clear();
                          m_rows->appendObjects(reply.toArray(), VoucherRow::fromSecondServer);
                      },
                      ReplyTip::silent());
}

void BaoYangQuanVC::choose(int row)
{
    // A tap does nothing unless picking mode is on, a block is set and the row number lies inside
    // the current model.
    if (!m_isBlock || !m_block || row < 0 || row >= m_rows->rowCount())
        return;
    m_block(m_rows->recordAt(row).voucher);
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
