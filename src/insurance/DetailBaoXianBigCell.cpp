/*
 * Builds the order's last row: four captioned values and a status button, filled from the
 * DetailBaoXianModel in the row's Qt::UserRole. loadDataFromModel keeps the model so that a click
 * can branch on its status. A click in status 2 or 3 runs block, and in status 5 runs
 * postImgblock. After every fill, nameFields renames each value label with its caption so
 * assistive technology reads both together.
 */
#include "DetailBaoXianBigCell.h"

#include "NsuranceForm.h"

#include "platform/ChoiceName.h"
#include "platform/Labels.h"
#include "platform/Theme.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The button's title in a status the detail does not know.
const QString UnknownStatusTitle = QStringLiteral("订单处理中");
} // namespace

DetailBaoXianBigCell::DetailBaoXianBigCell(QWidget *parent) : TableViewCell(parent)
{
    m_FLLabel = Labels::plain(QStringLiteral("FLLabel"), "cellTitle", this);
    m_kuaidi = Labels::plain(QStringLiteral("kuaidi"), "cellTitle", this);
    m_kuaidiHao = Labels::plain(QStringLiteral("kuaidiHao"), "cellTitle", this);
    m_allMoney = Labels::plain(QStringLiteral("allMoney"), "price", this);
    // Starts disabled with the unknown-status title, which is what a row keeps if its order's
    // status is outside 1 to 8.
    m_goToPayButton = new QPushButton(UnknownStatusTitle, this);
    m_goToPayButton->setObjectName(QStringLiteral("goToPayButton"));
    m_goToPayButton->setFixedHeight(40);
    m_goToPayButton->setEnabled(false);
    Theme::setRole(m_goToPayButton, "statusButton");
    connect(m_goToPayButton, &QPushButton::clicked, this, [this] { goToPayClick(); });

    auto *fields = new QFormLayout;
    fields->setVerticalSpacing(12);
    // Must be filled before nameFields runs; its order is the order of the form's rows.
    m_fields = {{QStringLiteral("返利方式"), m_FLLabel},
                {QStringLiteral("快递公司"), m_kuaidi},
                {QStringLiteral("快递单号"), m_kuaidiHao},
                {QStringLiteral("实付金额"), m_allMoney}};
    for (const auto &[field, value] : std::as_const(m_fields)) {
        QLabel *label = Labels::plain(QString(), "caption", this);
        label->setText(field + QLatin1Char(':'));
        label->setBuddy(value);
        fields->addRow(label, value);
    }
    nameFields();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 20);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addWidget(m_goToPayButton);
}

QAbstractButton *DetailBaoXianBigCell::rowControl() const
{
    return m_goToPayButton;
}

void DetailBaoXianBigCell::setRow(const QModelIndex &index)
{
    loadDataFromModel(index.data(Qt::UserRole).value<DetailBaoXianModel>());
}

void DetailBaoXianBigCell::loadDataFromModel(const DetailBaoXianModel &model)
{
    m_myModel = model;
    // Any select_fan other than NoRebate, an empty one included, shows the full-rebate text.
    m_FLLabel->setText(model.select_fan == NsuranceForm::NoRebate ? QStringLiteral("不返利") : QStringLiteral("全返利"));
    m_kuaidi->setText(model.kuaidi_gongsi);
    m_kuaidiHao->setText(model.kuaidi_sn);
    const DetailBaoXianModel::StatusView view = model.statusView();
    if (view.known) {
        m_allMoney->setText(view.amount);
        m_goToPayButton->setText(view.title);
        m_goToPayButton->setEnabled(view.enabled);
    } else {
        // A status this app does not know leaves the amount and the title as they were; the
        // button offers nothing for it.
        m_goToPayButton->setEnabled(false);
    }
    // Runs after the status view, so in status 5 with neither courier field set it replaces only
    // the two empty courier labels with Processing.
    if (model.status() == 5 && model.kuaidi_gongsi.isEmpty() && model.kuaidi_sn.isEmpty()) {
        m_kuaidi->setText(Processing);
        m_kuaidiHao->setText(Processing);
    }
    nameFields();
}

// Each value is heard with its field: "返利方式 不返利", "实付金额 ¥2377.00".
void DetailBaoXianBigCell::nameFields()
{
    for (const auto &[field, value] : std::as_const(m_fields))
        value->setAccessibleName(ChoiceName::of(field, value->text()));
}

void DetailBaoXianBigCell::goToPayClick()
{
    const int status = m_myModel.status();
    // Both callbacks are optional. In any other status, or with the matching callback unset, a
    // click does nothing, which also covers presses that arrive through rowControl.
    if ((status == 2 || status == 3) && block)
        block();
    else if (status == 5 && postImgblock)
        postImgblock();
}
