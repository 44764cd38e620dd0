/*
 * Places views inside a QLineEdit at its left and right edges and keeps the text clear of them.
 * One helper object per field, found among the field's children, holds both views and lays them
 * out again whenever the field is resized or shown. The two public functions parent a view to the
 * field and hand it to that helper.
 */
#include "TextFieldViews.h"

#include "platform/Image.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPointer>

namespace {

// Keeps a field's side views in place whenever the field changes size.
class SideViewKeeper : public QObject
{
public:
    explicit SideViewKeeper(QLineEdit *field) : QObject(field), m_field(field)
    {
        field->installEventFilter(this);
    }

    // Searching the children first means repeated calls on one field share a single keeper and a
    // single event filter.
    static SideViewKeeper *of(QLineEdit *field)
    {
        for (QObject *child : field->children())
            if (auto *keeper = dynamic_cast<SideViewKeeper *>(child))
                return keeper;
        return new SideViewKeeper(field);
    }

    void setLeft(QWidget *view) { m_left = view; place(); }
    void setRight(QWidget *view) { m_right = view; place(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            place();
        // Returning false lets the field still handle its own resize and show events.
        return false;
    }

private:
    void place()
    {
        // Example: in a 300 x 50 field, a 30 x 30 picture goes to (0, 10) and an 80 x 30 button to
        // (220, 10), leaving text margins of 32 and 80. A side with no live view keeps a zero
        // margin.
        QMargins margins;
        const int height = m_field->height();
        if (m_left) {
            m_left->move(0, (height - m_left->height()) / 2);
            margins.setLeft(m_left->width() + 2);
        }
        if (m_right) {
            m_right->move(m_field->width() - m_right->width(), (height - m_right->height()) / 2);
            margins.setRight(m_right->width());
        }
        m_field->setTextMargins(margins);
    }

    QLineEdit *m_field;
    QPointer<QWidget> m_left;
    QPointer<QWidget> m_right;
};

} // namespace

void TextFieldViews::setLeftImage(QLineEdit *field, const QString &imageName)
{
    auto *image = new QLabel(field);
    image->setFixedSize(30, 30);
    image->setScaledContents(true);
    image->setPixmap(Image::named(imageName));
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->show();
    SideViewKeeper::of(field)->setLeft(image);
}

void TextFieldViews::setRightView(QLineEdit *field, QWidget *view)
{
    // Reparenting hides a widget in Qt, so it has to be shown again.
    view->setParent(field);
    view->show();
    SideViewKeeper::of(field)->setRight(view);
}

