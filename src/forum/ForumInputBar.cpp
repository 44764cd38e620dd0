/*
 * Creates the forum's KWInputBar as a 44-high strip along the bottom of the given view, and puts
 * it back there when the view changes size.
 */
#include "ForumInputBar.h"

#include "KWInputBar.h"

#include "platform/NavigationBar.h"

#include <QRandomGenerator>

KWInputBar *ForumInputBar::create(QWidget *view, KWInputBarDelegate *delegate)
{
    auto *bar = new KWInputBar(QRect(0, view->height() - Height, view->width(), Height), view);
    // bounded(255) gives 0 to 254 for each of the three channels.
    const auto channel = [] { return QRandomGenerator::global()->bounded(255); };
    QPalette colour = bar->palette();
    colour.setColor(QPalette::Window, QColor(channel(), channel(), channel()));
    bar->setPalette(colour);
    bar->setDelegate(delegate);
    // The screen's view starts right under the navigation bar.
    bar->moveHeight = NavigationBar::Height;
    bar->clearInputWhenSend = true;
    bar->resignFirstResponderWhenSend = true;
    // Raised so the bar draws above the view's other children, including any added before it.
    bar->raise();
    return bar;
}

void ForumInputBar::place(KWInputBar *bar, QWidget *view)
{
    // The same rectangle as in create(), worked out again from the view's current size.
    bar->setFrame(QRect(0, view->height() - Height, view->width(), Height));
}
