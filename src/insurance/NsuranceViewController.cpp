#include "NsuranceViewController.h"

#include "BXFLCELL.h"
#include "BaoXianCard.h"
#include "DetailNsuranceCell.h"
#include "XZCollCell.h"

#include "platform/ChoiceName.h"
#include "platform/DatePicker.h"
#include "platform/FocusChain.h"
#include "platform/FormScrollArea.h"
#include "platform/Labels.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/PhotoSourceSheet.h"
#include "platform/PickerWheel.h"
#include "platform/ProgressHUD.h"
#include "platform/PickerSheet.h"
#include "platform/Theme.h"
#include "shell/ApiReply.h"
#include "shell/ChinaDay.h"
#include "shell/HttpRequest.h"
#include "shell/Json.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int QuoteRowHeight = 50;
constexpr int PhotoSide = 50;

QLabel *sectionHeader(const QString &title, QWidget *parent)
{
    QLabel *header = Labels::plain(QString(), "insuranceHeader", parent);
    header->setText(title);
    header->setFixedHeight(QuoteRowHeight);
    header->setAttribute(Qt::WA_StyledBackground);
    return header;
}

QLineEdit *holderField(const QString &name, const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setFrame(false);
    field->setFixedHeight(30);
    Theme::setRole(field, "cellField");
    return field;
}

// A white row of the personal section: its title on the left, then its control.
QWidget *holderRow(const QString &title, int titleWidth, QWidget *control, QWidget *row)
{
    row->setFixedHeight(QuoteRowHeight);
    if (!row->property("role").isValid())
        Theme::setRole(row, "whitePanel");
    row->setAttribute(Qt::WA_StyledBackground);
    QLabel *label = Labels::plain(QString(), "cellTitle", row);
    label->setText(title);
    label->setFixedWidth(titleWidth);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The control takes the room left beside the title, up to its own widest, so that the row
    // never asks for more than the narrowest phone gives it.
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 0, 15, 0);
    layout->setSpacing(0);
    layout->addWidget(label);
    layout->addWidget(control, 1, Qt::AlignVCenter);
    layout->addStretch(0);
    if (auto *field = qobject_cast<QLineEdit *>(control))
        field->setAccessibleName(title);
    return row;
}

// A personal row that is tapped rather than typed into (the expiry day, the licence photo).
QPushButton *tappedRow(const QString &name, const QString &title, int titleWidth, QWidget *control, QWidget *parent)
{
    auto *row = new QPushButton(parent);
    row->setObjectName(name);
    row->setAccessibleName(title);
    Theme::setRole(row, "formRow");
    control->setAttribute(Qt::WA_TransparentForMouseEvents);
    holderRow(title, titleWidth, control, row);
    return row;
}

} // namespace

NsuranceViewController::NsuranceViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("NsuranceViewController"));
    setTitle(QStringLiteral("自助车险"));
}

void NsuranceViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    auto *explain = new QPushButton(QStringLiteral("保险说明"));
    explain->setObjectName(QStringLiteral("baoXianCardButton"));
    explain->setFixedSize(60, 30);
    Theme::setRole(explain, "lightBarButton");
    connect(explain, &QPushButton::clicked, this, [this] { buttonClick(); });
    navigationItem()->setRightItem(explain);
    initUI();
    loadData();
}

void NsuranceViewController::initUI()
{
    createTableView();
    createDatePicker();
    createPickerView();
}

void NsuranceViewController::createTableView()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("formPage"));
    Theme::setRole(page, "greyPanel");
    page->setAttribute(Qt::WA_StyledBackground);
    auto *sections = new QVBoxLayout(page);
    sections->setContentsMargins(0, 0, 0, 20);
    sections->setSpacing(0);

    // Companies: the server's list as a grid of two per line, then a field for another one.
    m_companySection = new QWidget(page);
    auto *companies = new QVBoxLayout(m_companySection);
    companies->setContentsMargins(0, 0, 0, 20);
    companies->setSpacing(0);
    companies->addWidget(sectionHeader(QStringLiteral("保险公司"), m_companySection));
    auto *grid = new QWidget(m_companySection);
    grid->setObjectName(QStringLiteral("xzCollView"));
    Theme::setRole(grid, "whitePanel");
    grid->setAttribute(Qt::WA_StyledBackground);
    m_companyGrid = new QGridLayout(grid);
    m_companyGrid->setContentsMargins(0, 0, 0, 0);
    m_companyGrid->setSpacing(0);
    companies->addWidget(grid);
    m_otherBXField = holderField(QStringLiteral("otherBXField"), QStringLiteral("选择其他保险公司"), m_companySection);
    m_otherBXField->setAccessibleName(QStringLiteral("选择其他保险公司"));
    m_otherBXField->installEventFilter(this);
    connect(m_otherBXField, &QLineEdit::textEdited, this, [this] { otherCompanyEditing(); });
    auto *otherRow = new QWidget(m_companySection);
    otherRow->setFixedHeight(QuoteRowHeight);
    Theme::setRole(otherRow, "whitePanel");
    otherRow->setAttribute(Qt::WA_StyledBackground);
    auto *otherLayout = new QHBoxLayout(otherRow);
    otherLayout->setContentsMargins(15, 0, 15, 0);
    otherLayout->addWidget(m_otherBXField);
    companies->addWidget(otherRow);
    m_companySection->hide();
    sections->addWidget(m_companySection);

    // The policy holder.
    sections->addWidget(sectionHeader(QStringLiteral("个人信息"), page));
    auto *personal = new QVBoxLayout;
    personal->setSpacing(1);
    m_nameFiled = holderField(QStringLiteral("nameFiled"), QStringLiteral("请填写投保人姓名"), page);
    m_phoneFiled = holderField(QStringLiteral("phoneFiled"), QStringLiteral("请填写投保人手机号"), page);
    m_phoneFiled->setInputMethodHints(Qt::ImhDigitsOnly);
    m_phoneFiled->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,20}")), m_phoneFiled));
    m_idnoField = holderField(QStringLiteral("idnoField"), QStringLiteral("请填写投保人身份证号"), page);
    for (QLineEdit *field : {m_nameFiled, m_phoneFiled, m_idnoField})
        field->setMaximumWidth(200);
    personal->addWidget(holderRow(QStringLiteral("姓名"), 80, m_nameFiled, new QWidget(page)));
    personal->addWidget(holderRow(QStringLiteral("手机号"), 80, m_phoneFiled, new QWidget(page)));
    personal->addWidget(holderRow(QStringLiteral("身份证号"), 80, m_idnoField, new QWidget(page)));

    m_showDateLabel = Labels::plain(QStringLiteral("showDateLabel"), "cellTitle", page);
    m_showDateLabel->setMaximumWidth(160);
    m_dateRow = tappedRow(QStringLiteral("dateRow"), QStringLiteral("投保到期日"), 120, m_showDateLabel, page);
    connect(m_dateRow, &QPushButton::clicked, this, [this] { openDatePanel(); });
    personal->addWidget(m_dateRow);

    m_showCard = new QLabel(page);
    m_showCard->setObjectName(QStringLiteral("showCard"));
    m_showCard->setFixedSize(PhotoSide, PhotoSide);
    m_showCard->setScaledContents(true);
    m_cardRow = tappedRow(QStringLiteral("cardRow"), QStringLiteral("上传行驶证"), 180, m_showCard, page);
    connect(m_cardRow, &QPushButton::clicked, this, [this] {
        closePanels();
        choosePhoto();
    });
    personal->addWidget(m_cardRow);

    m_rebateRow = new BXFLCELL(page);
    m_rebateRow->setFixedHeight(QuoteRowHeight);
    Theme::setRole(m_rebateRow, "whitePanel");
    m_rebateRow->setAttribute(Qt::WA_StyledBackground);
    m_rebateRow->block = [this](const QString &fanli) {
        closePanels();
        m_form.setFanli(fanli);
    };
    personal->addWidget(m_rebateRow);
    sections->addLayout(personal);
    sections->addSpacing(20);

    // The kinds, then the button that asks for the quote.
    m_kindSection = new QWidget(page);
    auto *kinds = new QVBoxLayout(m_kindSection);
    kinds->setContentsMargins(0, 0, 0, 0);
    kinds->setSpacing(0);
    kinds->addWidget(sectionHeader(QStringLiteral("险种"), m_kindSection));
    m_kindRows = new QVBoxLayout;
    m_kindRows->setSpacing(1);
    kinds->addLayout(m_kindRows);
    auto *buttonRow = new QWidget(m_kindSection);
    buttonRow->setFixedHeight(70);
    Theme::setRole(buttonRow, "whitePanel");
    buttonRow->setAttribute(Qt::WA_StyledBackground);
    m_guJiaButton = new QPushButton(QStringLiteral("确认方案,进行估价"), buttonRow);
    m_guJiaButton->setObjectName(QStringLiteral("guJiaButton"));
    m_guJiaButton->setFixedHeight(40);
    Theme::setRole(m_guJiaButton, "roundedBarPicture");
    connect(m_guJiaButton, &QPushButton::clicked, this, [this] { guJiaClick(); });
    auto *buttonLayout = new QVBoxLayout(buttonRow);
    buttonLayout->setContentsMargins(20, 15, 20, 15);
    buttonLayout->addWidget(m_guJiaButton);
    kinds->addWidget(buttonRow);
    m_kindSection->hide();
    sections->addWidget(m_kindSection);
    sections->addStretch(1);

    m_tableView = new FormScrollArea(page, this);
    m_tableView->setGeometry(rect());
    // Scrolling the form puts the pickers and the keyboard away.
    connect(m_tableView, &FormScrollArea::scrolled, this, [this] {
        closePanels();
        endEditing();
    });
}

void NsuranceViewController::createDatePicker()
{
    m_datePicker = new DatePicker(this);
    // The expiry day is a day in China, from China's today on.
    m_datePicker->setTimeZone(ChinaDay::zone());
    connect(m_datePicker, &DatePicker::dateChanged, this, [this](const QDateTime &date) { dateChanged(date); });
    connect(m_datePicker, &DatePicker::done, this, [this](const QDateTime &date) { dateChanged(date); });
    connect(m_datePicker, &DatePicker::cancelled, this, [this] { datePickCancelled(); });
}

void NsuranceViewController::createPickerView()
{
    // Shown as the other pickers are: a wheel under a bar with the kind's amount as title and
    // "完成". There is no "取消": each choice counts as it is made, so nothing is put back.
    m_amountPanel = new PickerSheet(this, PickerSheet::Buttons::DoneOnly);
    m_amountPanel->setObjectName(QStringLiteral("amountPanel"));
    m_onePickerView = new PickerWheel;
    m_onePickerView->setObjectName(QStringLiteral("onePickerView"));
    m_amountPanel->setContent(m_onePickerView, m_onePickerView);
    // Every choice counts, the one shown first included: a tap, Enter or "完成" on the current
    // row (which then puts the picker away too), the arrows or assistive technology selecting a
    // row.
    connect(m_amountPanel, &PickerSheet::finished, this, [this] { amountChosen(m_onePickerView->currentRow()); });
    connect(m_onePickerView, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { amountChosen(m_onePickerView->row(item)); });
    connect(m_onePickerView, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { amountChosen(m_onePickerView->row(item)); });
    connect(m_onePickerView, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> chosen = m_onePickerView->selectedItems();
        if (!chosen.isEmpty())
            amountChosen(m_onePickerView->row(chosen.first()));
    });
}

bool NsuranceViewController::isDatePanelUp() const
{
    return m_datePicker && m_datePicker->isUp();
}

bool NsuranceViewController::isAmountPanelUp() const
{
    return m_amountPanel && m_amountPanel->isUp();
}

void NsuranceViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (m_tableView)
        m_tableView->setGeometry(rect());
}

void NsuranceViewController::loadData()
{
    HttpRequest::post(
        MainApi::url(QStringLiteral("baoxian_info")), this, {},
        [this](const QJsonValue &reply) { infoArrived(reply); }, ReplyTip::silent(), this);
}

void NsuranceViewController::infoArrived(const QJsonValue &reply)
{
    const QJsonValue data = Json::value(reply, QStringLiteral("data"));
    m_nameArray = Json::array(data, QStringLiteral("bx_company_list"));
    m_dataArray.clear();
    for (const char *group : {"bx_jiben", "bx_shangye"})
        for (const QJsonValue &entry : Json::array(data, QLatin1String(group)))
            if (entry.isObject())
                m_dataArray.append(NsuranceModel::fromJson(entry));
    buildCompanies();
    buildKinds();
    chainFocus();
}

// Tab goes down the form as it is shown: the companies two by two, the other company, the
// holder's rows, the rebate, each kind's cover, waiver and amount, then the submit button.
void NsuranceViewController::chainFocus()
{
    QList<QWidget *> order;
    for (XZCollCell *item : std::as_const(m_companyItems))
        order << item;
    order << m_otherBXField << m_nameFiled << m_phoneFiled << m_idnoField << m_dateRow << m_cardRow
          << m_rebateRow->BFImage() << m_rebateRow->FLImage();
    for (DetailNsuranceCell *cell : std::as_const(m_kindCells))
        order << cell->addNsurance() << cell->isBuJiMianPei() << cell->amountButton();
    order << m_guJiaButton;
    FocusChain::set(order);
}

void NsuranceViewController::buildCompanies()
{
    qDeleteAll(m_companyItems);
    m_companyItems.clear();
    for (int item = 0; item < m_nameArray.size(); ++item) {
        auto *cell = new XZCollCell(Json::text(m_nameArray.at(item), QStringLiteral("gs_name")));
        // A toggle by tap, keyboard or assistive technology chooses; showing the choice does not.
        connect(cell, &QAbstractButton::toggled, this, [this, item] {
            if (!m_showingCompanies)
                chooseCompany(item);
        });
        m_companyGrid->addWidget(cell, item / 2, item % 2);
        m_companyItems.append(cell);
    }
    m_companyGrid->setColumnStretch(0, 1);
    m_companyGrid->setColumnStretch(1, 1);
    m_companySection->setVisible(!m_nameArray.isEmpty());
    reloadCompanies();
}

void NsuranceViewController::reloadCompanies()
{
    const QScopedValueRollback showing(m_showingCompanies, true);
    for (int item = 0; item < m_companyItems.size(); ++item)
        m_companyItems.at(item)->setChecked(item == m_form.currentItem());
}

// A company from the list replaces whatever other company was typed.
void NsuranceViewController::chooseCompany(int item)
{
    closePanels();
    m_otherBXField->clear();
    m_otherBXField->clearFocus();
    m_form.chooseCompany(item, Json::text(m_nameArray.at(item), QStringLiteral("gs_id")));
    reloadCompanies();
}

void NsuranceViewController::buildKinds()
{
    qDeleteAll(m_kindCells);
    m_kindCells.clear();
    for (int row = 0; row < m_dataArray.size(); ++row) {
        auto *cell = new DetailNsuranceCell(m_kindSection);
        cell->currentRow = row;
        cell->addOrNo = m_form.hasCover(row);
        cell->mainPeiOrNo = m_form.hasWaiver(row);
        cell->addBaoXianBlock = [this](int at) { m_form.addBaoXian(at); };
        cell->delBaoXianBlock = [this](int at) { m_form.delBaoXian(at); };
        cell->addMianpeiBlock = [this](int at) { m_form.addMianpei(at); };
        cell->delMianpeiBlock = [this](int at) { m_form.delMianpei(at); };
        cell->loadDataFromModel(m_dataArray.at(row));
        cell->showAmount(m_form.amountTitle(row), m_form.chosenAmount(row));
        cell->amountButton()->setProperty("tag", DetailNsuranceCell::AmountTagBase + row);
        connect(cell->amountButton(), &QPushButton::clicked, this, [this, row] { showMoneyPicker(row); });
        m_kindRows->addWidget(cell);
        m_kindCells.append(cell);
    }
    m_kindSection->setVisible(!m_dataArray.isEmpty());
}

// Editing the other company begins with a tap on the field or with typing in it; the focus
// passing through it changes no choice.
bool NsuranceViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_otherBXField && event->type() == QEvent::MouseButtonPress)
        otherCompanyEditing();
    return ViewController::eventFilter(watched, event);
}

// Another company typed drops the one chosen from the list.
void NsuranceViewController::otherCompanyEditing()
{
    if (m_form.currentItem() == NsuranceForm::NoCompany && m_form.gsId() == QLatin1String("0"))
        return;
    m_form.typeOtherCompany();
    reloadCompanies();
}

void NsuranceViewController::buttonClick()
{
    LoginGate::push(this, new BaoXianCard);
}

void NsuranceViewController::choosePhoto()
{
    PhotoSourceSheet::present(this, false, [self = QPointer<NsuranceViewController>(this)](const QImage &photo) {
        if (!self)
            return;
        self->m_cardImage = photo;
        self->showCardImage();
    });
}

void NsuranceViewController::showCardImage()
{
    m_showCard->setPixmap(QPixmap::fromImage(
        m_cardImage.scaled(QSize(PhotoSide, PhotoSide) * devicePixelRatioF(), Qt::KeepAspectRatio,
                           Qt::SmoothTransformation)));
    m_showCard->setAccessibleName(QStringLiteral("行驶证照片"));
}

// Any day from today on, today as it is in China. The picker starts at the day picked before,
// else at today.
void NsuranceViewController::openDatePanel()
{
    if (m_amountPanel->isUp())
        m_amountPanel->slideDown();
    // Opened again while up, the day turned so far is put back first.
    m_datePicker->slideDown();
    m_expiryTextBeforePick = m_showDateLabel->text();
    m_expiryBeforePick = m_expiryMoment;
    const QDateTime now = QDateTime::currentDateTime();
    m_datePicker->configure(DatePicker::Mode::Date, now, QDateTime(QDate(9999, 12, 31), QTime(23, 55), ChinaDay::zone()));
    m_datePicker->setDateTime(m_expiryMoment.isValid() ? m_expiryMoment : now);
    m_datePicker->open(QStringLiteral("投保到期日"));
}

// The expiry day is a calendar day: the one shown in the picker is the one shown and sent.
void NsuranceViewController::dateChanged(const QDateTime &date)
{
    m_expiryMoment = date;
    showExpiry(ChinaDay::of(date));
}

// The picker left without "完成" ("取消", Esc, a click elsewhere, the form going): the label
// shows again the day it showed before the picker came up, and that is what is sent.
void NsuranceViewController::datePickCancelled()
{
    m_expiryMoment = m_expiryBeforePick;
    showExpiry(m_expiryTextBeforePick);
}

// The row says the day it shows with its title.
void NsuranceViewController::showExpiry(const QString &day)
{
    m_showDateLabel->setText(day);
    m_dateRow->setAccessibleName(ChoiceName::of(QStringLiteral("投保到期日"), day));
}

void NsuranceViewController::showMoneyPicker(int row)
{
    if (m_datePicker->isUp())
        m_datePicker->slideDown();
    m_buttonTag = DetailNsuranceCell::AmountTagBase + row;
    m_onePickerArray = m_dataArray.value(row).optionNames();
    {
        // Showing the options chooses none of them.
        const QSignalBlocker quiet(m_onePickerView);
        m_onePickerView->setRows(m_onePickerArray);
        if (!m_onePickerArray.isEmpty())
            m_onePickerView->setCurrentRow(0);
    }
    const QString title = m_dataArray.value(row).bx_xiang_name + QStringLiteral("额度");
    m_onePickerView->setAccessibleName(title);
    m_amountPanel->open(title);
}

void NsuranceViewController::amountChosen(int pickerRow)
{
    const QString option = m_onePickerArray.value(pickerRow);
    const int row = m_buttonTag - DetailNsuranceCell::AmountTagBase;
    if (option.isEmpty() || row < 0 || row >= m_kindCells.size())
        return;
    m_form.chooseAmount(row, option);
    m_kindCells.at(row)->showAmount(m_form.amountTitle(row), m_form.chosenAmount(row));
}

void NsuranceViewController::closePanels()
{
    if (m_datePicker)
        m_datePicker->slideDown();
    if (m_amountPanel)
        m_amountPanel->slideDown();
}

void NsuranceViewController::guJiaClick()
{
    closePanels();
    if (m_showDateLabel->text().isEmpty()) {
        ReplyTip::show(this, NoDateMessage);
        return;
    }
    if (m_cardImage.isNull()) {
        ReplyTip::show(this, NoPhotoMessage);
        return;
    }
    const Params params = m_form.params({m_otherBXField->text(), m_nameFiled->text(), m_phoneFiled->text(),
                                         m_idnoField->text(), m_showDateLabel->text()});
    // One tap, one request: the button waits for the answer.
    m_guJiaButton->setEnabled(false);
    ProgressHUD::show(this);
    HttpRequest::postMultipart(
        MainApi::url(QStringLiteral("baoxian_submit")), this, params,
        {HttpRequest::jpegPart(QStringLiteral("xsz_img"), m_cardImage)},
        [this](const QJsonValue &reply) {
            m_guJiaButton->setEnabled(true);
            submitAnswered(reply);
        },
        [this, tell = ReplyTip::failure(this)](const HttpError &error) {
            m_guJiaButton->setEnabled(true);
            tell(error);
        },
        this);
}

// Only a reply that says so ends the form; anything else keeps every entry for another try.
void NsuranceViewController::submitAnswered(const QJsonValue &value)
{
    const ApiReply reply(value);
    if (!reply.isObject() || !reply.hasCode()) {
        ReplyTip::show(this, ReplyTip::malformedMessage());
        return;
    }
    ReplyTip::showReply(this, reply, [self = QPointer<NsuranceViewController>(this)] {
        if (self && self->navigationController())
            self->navigationController()->popViewController();
    });
}
