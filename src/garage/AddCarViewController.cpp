/*
 * Builds the add-car form and sends it. viewDidLoad fills the four row descriptions and stacks six
 * rows in a scrolling page, with the fields parented to the labelled rows and placed by width in
 * layoutRows; it then adds the two-column plate picker and the tab order. A tap on either model
 * row opens the car chooser, whose block fills both model fields and m_carID, and the picker fills
 * m_place and m_letter. Scrolling ends editing and lowers the picker, and tip turns the server's
 * answer to addCarClick into an alert.
 */
#include "AddCarViewController.h"

#include "AddCarTableViewCell.h"
#include "ChooseCarViewController.h"
#include "PickerView.h"

#include "platform/AlertController.h"
#include "platform/ChoiceName.h"
#include "platform/FocusChain.h"
#include "platform/FormScrollArea.h"
#include "platform/NavigationController.h"
#include "platform/Theme.h"
#include "shell/ApiReply.h"
#include "shell/ReplyTip.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/NavigationStyle.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int CarFormRowHeight = 50;
// The plate row's title, which also names its prefix button and the prefix picker.
const QString PlateTitle = QStringLiteral("车牌号");
} // namespace

AddCarViewController::AddCarViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("AddCarViewController"));
    setTitle(QStringLiteral("添加车辆"));
}

QStringList AddCarViewController::placeArr()
{
    // Entry 0 is a blank for no province yet, followed by the 31 provinces, so picker row n is
    // entry n.
    QStringList places{QStringLiteral(" ")};
    const QString provinces = QStringLiteral("京津冀沪渝豫云辽黑湘皖鲁新苏浙赣鄂桂甘晋蒙陕吉闽贵粤青藏川宁琼");
    for (const QChar province : provinces)
        places.append(QString(province));
    return places;
}

QStringList AddCarViewController::letterArr()
{
    // Likewise a blank at 0, then A to Z: 27 entries in all.
    QStringList letters{QStringLiteral(" ")};
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        letters.append(QString(QLatin1Char(letter)));
    return letters;
}

void AddCarViewController::viewDidLoad()
{
    NavigationStyle::setBackItem(this);
    // Both start as the blank at index 0 of their picker lists.
    m_place = QStringLiteral(" ");
    m_letter = QStringLiteral(" ");
    // loadData comes first because createTableView reads its four entries by row; chainFocus comes
    // last because it needs the rows, fields and buttons already made.
    loadData();
    createTableView();
    createPickerView();
    chainFocus();
}

void AddCarViewController::loadData()
{
    const char *rows[][2] = {
        {"chexi", "品牌车系"}, {"chexing", "具体车型"}, {"chepai", "车牌号"}, {"chejiahao", "车架号"}};
    for (const auto &row : rows)
        m_dataArray.append({{QStringLiteral("image"), QString::fromLatin1(row[0])},
                            {QStringLiteral("title"), QString::fromUtf8(row[1])}});
}

void AddCarViewController::createTableView()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("formPage"));
    Theme::setRole(page, "greyPanel");
    page->setAttribute(Qt::WA_StyledBackground);
    auto *rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 10, 0, 10);
    rows->setSpacing(1);

    auto makeField = [](QWidget *parent, const char *name, const QString &placeholder) {
        auto *field = new QLineEdit(parent);
        field->setObjectName(QString::fromLatin1(name));
        field->setFrame(false);
        field->setPlaceholderText(placeholder);
        field->setAccessibleName(placeholder);
        Theme::setRole(field, "cellField");
        return field;
    };

    QList<AddCarTableViewCell *> cells;
    for (int row = 0; row < 4; ++row) {
        auto *cell = new AddCarTableViewCell(page);
        cell->setFixedHeight(CarFormRowHeight);
        cell->loadDataFromDict(m_dataArray.at(row));
        connect(cell, &QAbstractButton::clicked, this, [this, row] { didSelectRow(row); });
        rows->addWidget(cell);
        cells.append(cell);
        m_rows.append(cell);
    }
    // The fields are children of their rows, placed by hand in layoutRows rather than by the
    // layout.
    m_carType = makeField(cells.at(0), "carType", QStringLiteral("点击选择品牌"));
    m_carType2 = makeField(cells.at(1), "carType2", QStringLiteral("点击选择车型"));
    // The model fields only show the choice; a tap on them is a tap on their row, which says
    // the choice with its title.
    for (QLineEdit *field : {m_carType, m_carType2}) {
        field->setEnabled(false);
        field->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    for (int row : {0, 1})
        ChoiceName::follow(cells.at(row), cells.at(row)->text(), row == 0 ? m_carType : m_carType2);

    m_chooseButton = new QPushButton(QStringLiteral("选择>"), cells.at(2));
    m_chooseButton->setObjectName(QStringLiteral("chooseButton"));
    // Named by the plate it begins, then the province and letter chosen.
    m_chooseButton->setAccessibleName(PlateTitle);
    m_chooseButton->setAccessibleDescription(QStringLiteral("车牌号的省份和字母"));
    m_chooseButton->setFlat(true);
    Theme::setRole(m_chooseButton, "cellButton");
    connect(m_chooseButton, &QPushButton::clicked, this, &AddCarViewController::chooseButtonClick);
    m_carCardNumber = makeField(cells.at(2), "carCardNumber", QStringLiteral("输入车牌号"));
    m_carNumber = makeField(cells.at(3), "carNumber", QStringLiteral("车架号后六位"));

    auto *notice = new QLabel(QStringLiteral("车辆未通过审核请联系客服"), page);
    notice->setObjectName(QStringLiteral("noticeLabel"));
    notice->setFixedHeight(CarFormRowHeight);
    notice->setAutoFillBackground(true);
    notice->setIndent(15);
    Theme::setRole(notice, "notice");
    rows->addWidget(notice);
    m_rows.append(notice);

    auto *buttonRow = new QWidget(page);
    buttonRow->setFixedHeight(CarFormRowHeight);
    Theme::setRole(buttonRow, "whitePanel");
    buttonRow->setAttribute(Qt::WA_StyledBackground);
    m_addCar = new QPushButton(QStringLiteral("认证车辆"), buttonRow);
    m_addCar->setObjectName(QStringLiteral("addCar"));
    Theme::setRole(m_addCar, "roundedBarPicture");
    connect(m_addCar, &QPushButton::clicked, this, &AddCarViewController::addCarClick);
    rows->addWidget(buttonRow);
    m_rows.append(buttonRow);
    // The stretch keeps the rows at the top when the page is taller than they are.
    rows->addStretch(1);

    m_tableView = new FormScrollArea(page, this);
    connect(m_tableView, &FormScrollArea::scrolled, this, &AddCarViewController::scrollViewDidScroll);
    // A drag or a wheel turn on the form counts as scrolling even when everything fits.
    m_tableView->viewport()->installEventFilter(this);
    layoutRows();
}

void AddCarViewController::createPickerView()
{
    m_carPicker = new PickerView({placeArr(), letterArr()}, this);
    m_carPicker->setObjectName(QStringLiteral("carPicker"));
    m_carPicker->setAccessibleName(PlateTitle);
    m_carPicker->setColumnName(0, QStringLiteral("车牌省份"));
    m_carPicker->setColumnName(1, QStringLiteral("车牌字母"));
    connect(m_carPicker, &PickerView::didSelectRow, this, &AddCarViewController::pickerDidSelectRow);
}

// Tab goes down the form as it is shown: the two model rows, the plate's prefix and number,
// the VIN and "认证车辆". The plate and VIN rows are passed over for their fields.
void AddCarViewController::chainFocus()
{
    // Rows 2 and 3 leave the tab order so that focus goes straight to their fields.
    for (int row : {2, 3})
        m_rows.at(row)->setFocusPolicy(Qt::NoFocus);
    FocusChain::set({m_rows.at(0), m_rows.at(1), m_chooseButton, m_carCardNumber, m_carNumber, m_addCar});
}

bool AddCarViewController::isPickerUp() const
{
    return m_carPicker && m_carPicker->isUp();
}

void AddCarViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has built the widgets that layoutRows places.
    if (!isViewLoaded() || !m_tableView)
        return;
    layoutRows();
}

void AddCarViewController::layoutRows()
{
    const int w = width();
    // Example at width 375: the model and VIN fields span 150 to 360, the prefix button 150 to
    // 200, the plate field 210 to 365 and the add button 10 to 365, each 40 high with 5 above and
    // below.
    m_tableView->setGeometry(0, 0, w, height());
    m_carType->setGeometry(150, 5, w - 165, 40);
    m_carType2->setGeometry(150, 5, w - 165, 40);
    m_chooseButton->setGeometry(150, 10, 50, 30);
    m_carCardNumber->setGeometry(210, 5, w - 220, 40);
    m_carNumber->setGeometry(150, 5, w - 165, 40);
    m_addCar->setGeometry(10, 5, w - 20, 40);
}

bool AddCarViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (m_tableView && watched == m_tableView->viewport()) {
        if (event->type() == QEvent::Wheel)
            scrollViewDidScroll();
        else if (event->type() == QEvent::MouseMove
                 && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton))
            scrollViewDidScroll();
    }
    // The event is still passed on, so the scroll itself goes ahead as usual.
    return ViewController::eventFilter(watched, event);
}

// The picker takes the keyboard from the field being typed in.
void AddCarViewController::chooseButtonClick()
{
    m_carPicker->open();
}

void AddCarViewController::scrollViewDidScroll()
{
    endEditing();
    m_carPicker->slideDown();
}

void AddCarViewController::pickerDidSelectRow(int row, int component)
{
    // Component 0 is the province column and any other is the letter column; a row outside its
    // list is ignored.
    const QStringList entries = component == 0 ? placeArr() : letterArr();
    if (row < 0 || row >= entries.size())
        return;
    if (component == 0)
        m_place = entries.at(row);
    else
        m_letter = entries.at(row);
    // Example: province row 1 and letter row 1 give "京A"; with only a province chosen, the letter
    // stays a blank, as "京 ".
    m_chooseButton->setText(m_place + m_letter);
    m_chooseButton->setAccessibleName(ChoiceName::of(PlateTitle, m_place + m_letter));
}

void AddCarViewController::didSelectRow(int row)
{
    // A tap on the plate or VIN row is a tap on its field.
    if (row == 2 || row == 3) {
        (row == 2 ? m_carCardNumber : m_carNumber)->setFocus(Qt::MouseFocusReason);
        return;
    }
    // Only the four labelled rows are wired to this method; any other row number does nothing.
    if (row != 0 && row != 1)
        return;
    auto *chooser = new ChooseCarViewController;
    // The chooser may call back after this form is gone; the guarded pointer then turns the block
    // into a no-op.
    QPointer<AddCarViewController> self(this);
    chooser->setBlock([self](const CarChoice &choice) {
        if (self)
            self->chooseModel(choice);
    });
    LoginGate::push(this, chooser);
}

void AddCarViewController::chooseModel(const CarChoice &choice)
{
    m_carType->setText(choice.value(QStringLiteral("brand")));
    m_carType2->setText(choice.value(QStringLiteral("type")));
    // A nonzero id is what later lets addCarClick send.
    m_carID = qint32(Json::integer(QJsonValue(choice.value(QStringLiteral("id")))));
}

void AddCarViewController::addCarClick()
{
    // With no model chosen, nothing is sent and nothing is shown.
    if (m_carID == 0)
        return;
    // The plate goes out as prefix plus typed rest, e.g. "京A" and "12345" as "京A12345"; the token
    // field carries the shared login manager's username.
    HttpRequest::post(MainApi::url(QStringLiteral("add_user_car")), this,
                      {{QStringLiteral("token"), IsLogin::sharedManager()->username},
                       {QStringLiteral("pailiang_id"), QString::number(m_carID)},
                       {QStringLiteral("car_no"), m_place + m_letter + m_carCardNumber->text()},
                       {QStringLiteral("car_vin"), m_carNumber->text()}},
                      [this](const QJsonValue &value) { tip(value); }, ReplyTip::failure(this));
}

void AddCarViewController::tip(const QJsonValue &value)
{
    const ApiReply reply(value);
    // Only an answer that says "code" 0 adds a car; one that cannot be read adds nothing, and
    // the form stays with everything typed in it.
    if (!reply.hasCode()) {
        AlertController::show(this, QString(), QStringLiteral("服务器返回异常，请稍后重试"));
        return;
    }
    // A nonzero code shows the server's message and keeps the form as it is.
    if (reply.code() != 0) {
        AlertController::show(this, QString(), ReplyTip::message(reply));
        return;
    }
    // The alert may be confirmed after the form is gone; the guard then skips both the block and
    // the pop.
    QPointer<AddCarViewController> self(this);
    AlertController::show(this, QString(), ReplyTip::message(reply), [self] {
        if (!self)
            return;
        if (self->m_block)
            self->m_block();
        if (NavigationController *navigation = self->navigationController())
            navigation->popViewController(true);
    });
}
