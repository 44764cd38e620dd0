/*
 * Draws five stars in a row of fixed size and turns clicks and keys into a rating held between 1
 * and 5. Every change goes through setRating, which clamps the value, repaints, reports the new
 * name and value to assistive technology and emits ratingChanged. An accessibility factory is
 * installed once per process, when the first control is made. It gives each RatingControl a slider
 * interface whose value and actions also go through setRating.
 */
#include "RatingControl.h"

#include "platform/FocusRingStyle.h"
#include "platform/Image.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// A star's picture is 30 px, centred in its 36 px square, which leaves a 3 px inset on each side.
constexpr int StarCell = 36;        // a star's square
constexpr int StarSide = 30;
constexpr int StarSpacing = 8;
constexpr int StarRingRoom = 4;     // around the stars, where the focus ring is drawn

// For example, rating 3 gives "评分 3 / 5".
QString ratingName(int rating)
{
    return QStringLiteral("评分 %1 / %2").arg(rating).arg(RatingControl::StarCount);
}

// What assistive technology sees: a slider with the rating as its value, raised and lowered
// by one star per action.
class RatingAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit RatingAccessible(RatingControl *control) : QAccessibleWidget(control, QAccessible::Slider) {}

    // The static cast holds because ratingFactory only makes this interface for a RatingControl.
    RatingControl *control() const { return static_cast<RatingControl *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return ratingName(control()->rating());
        if (t == QAccessible::Value)
            return QString::number(control()->rating());
        return QAccessibleWidget::text(t);
    }

    // Handing out the value interface is what lets assistive technology read and set the rating as
    // a value.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return control()->rating(); }
    // This goes through setRating, so 9 becomes 5, and a value that does not convert to a number
    // gives 0, which becomes 1.
    void setCurrentValue(const QVariant &value) override { control()->setRating(value.toInt()); }
    QVariant maximumValue() const override { return RatingControl::StarCount; }
    QVariant minimumValue() const override { return 1; }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &actionName) override
    {
        // The clamp in setRating means raising at 5 or lowering at 1 changes nothing.
        if (actionName == increaseAction())
            control()->setRating(control()->rating() + 1);
        else if (actionName == decreaseAction())
            control()->setRating(control()->rating() - 1);
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface *ratingFactory(const QString &className, QObject *object)
{
    // QAccessible asks the factory with the object's class name, so only this class gets the
    // interface.
    if (className == QLatin1String("RatingControl") && object && object->isWidgetType())
        return new RatingAccessible(static_cast<RatingControl *>(object));
    return nullptr;
}
} // namespace

RatingControl::RatingControl(QWidget *parent)
    : QWidget(parent), m_hollow(Image::named(QStringLiteral("pingstar"), QSize(StarSide, StarSide))),
      m_filled(Image::named(QStringLiteral("pingstarFill"), QSize(StarSide, StarSide)))
{
    // A function-local static runs the install once, for the first control made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(ratingFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled)
    setObjectName(QStringLiteral("rating"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Fixed at 5×36 + 4×8 + 2×4 = 220 px wide and 36 + 8 = 44 px high.
    setFixedSize(sizeHint());
}

QSize RatingControl::sizeHint() const
{
    return {StarCount * StarCell + (StarCount - 1) * StarSpacing + 2 * StarRingRoom, StarCell + 2 * StarRingRoom};
}

QRect RatingControl::starRect(int number) const
{
    // Each star advances by 44 px, so star 3 starts at x 4 + 2×44 = 92.
    return {StarRingRoom + (number - 1) * (StarCell + StarSpacing), StarRingRoom, StarCell, StarCell};
}

void RatingControl::setRating(int rating)
{
    rating = qBound(1, rating, StarCount);
    // An unchanged rating, such as Right at 5, causes no repaint, no accessibility events and no
    // signal.
    if (rating == m_rating)
        return;
    m_rating = rating;
    update();
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleValueChangeEvent valued(this, rating);
    QAccessible::updateAccessibility(&valued);
    emit ratingChanged(rating);
}

void RatingControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int inset = (StarCell - StarSide) / 2;
    for (int number = 1; number <= StarCount; ++number) {
        const QRect star = starRect(number).adjusted(inset, inset, -inset, -inset);
        // Stars numbered up to the rating are filled, the rest hollow.
        painter.drawPixmap(star, number <= m_rating ? m_filled : m_hollow);
    }
    // The ring is drawn over the whole rect, in the StarRingRoom margin left around the stars.
    FocusRingStyle::drawFocusOf(this, &painter, rect());
}

void RatingControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // x minus 4, divided by 44, plus 1: a click at x 100 gives 96/44 = 2, so star 3. A click in
    // the gap after a star counts as that star, and clicks past the end clamp to 5.
    setRating((event->position().toPoint().x() - StarRingRoom) / (StarCell + StarSpacing) + 1);
    event->accept();
}

void RatingControl::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Only the digits 1 to 5 with no modifier other than keypad count; key minus Key_0 is the
    // digit, so Ctrl+3 is passed on.
    if (key >= Qt::Key_1 && key < Qt::Key_1 + StarCount && !(event->modifiers() & ~Qt::KeypadModifier)) {
        setRating(key - Qt::Key_0);
    } else if (key == Qt::Key_Left || key == Qt::Key_Down) {
        setRating(m_rating - 1);
    } else if (key == Qt::Key_Right || key == Qt::Key_Up) {
        setRating(m_rating + 1);
    } else if (key == Qt::Key_Home) {
        setRating(1);
    } else if (key == Qt::Key_End) {
        setRating(StarCount);
    } else {
        // Unhandled keys go to the base class so Tab and others still work; the return skips the
        // accept.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
