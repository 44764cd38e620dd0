/*
 * Builds the screen each car model picker shares: viewDidLoad lays out one CarPickerList over the
 * whole screen, sends its row taps to the subclass's didSelectRow and then calls loadData.
 * Subclasses fill the list through requestList, whose reply appends ids and names in step, so a
 * row index points at both. finish ends the picker and then hands the choice to the opener's
 * block.
 */
#include "CarPickerViewController.h"

#include "CarPickerList.h"

#include "platform/NavigationController.h"
#include "shell/Json.h"
#include "shell/MainApi.h"
#include "shell/NavigationStyle.h"
#include "shell/ReplyTip.h"

#include <QVBoxLayout>

CarPickerViewController::CarPickerViewController(const QString &className, bool backItemForNext,
                                                 QWidget *parent)
    : ViewController(parent), m_backItemForNext(backItemForNext)
{
    setObjectName(className);
    setTitle(QStringLiteral("请选择"));
}

void CarPickerViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    // Only pickers built with backItemForNext set get NavigationStyle's back item.
    if (m_backItemForNext)
        NavigationStyle::setBackItem(this);

    m_tableView1 = new CarPickerList(this);
    connect(m_tableView1, &TableView::rowTapped, this, [this](const QModelIndex &index) { didSelectRow(index.row()); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView1);

    // loadData comes last because its reply writes into m_tableView1, which must exist by then.
    loadData();
}

void CarPickerViewController::requestList(const QString &action, const Params &params,
                                          const QString &idKey, const QString &nameKey,
                                          QStringList *ids, QStringList *names)
{
    // Both lists are emptied before the request, so until a reply fills them didSelectRow's bounds
    // check ignores every tap, and a reply that is not an object leaves them empty.
    ids->clear();
    names->clear();
    HttpRequest::post(
        MainApi::url(action), this, params,
        [this, idKey, nameKey, ids, names](const QJsonValue &reply) {
            if (!reply.isObject())
                return;
            const QJsonArray data = Json::array(reply, QStringLiteral("data"));
            for (const QJsonValue &entry : data) {
                ids->append(Json::text(entry, idKey));
                names->append(Json::text(entry, nameKey));
            }
            m_tableView1->setEntries(*names);
        },
        ReplyTip::silent());
}

void CarPickerViewController::finish(const CarChoice &choice, bool animated)
{
    // The block outlives this screen, which goes with the pop.
    const CarChoiceBlock block = m_block;
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(animated);
    if (block)
        block(choice);
}
