#include "FocusTrap.h"

#include "EarlyKeys.h"
#include "FocusChain.h"
#include "FocusReturn.h"

#include <QApplication>
#include <QWidget>

namespace {
QList<QPointer<FocusTrap>> &holdingTraps()
{
    static QList<QPointer<FocusTrap>> traps;
    return traps;
}
} // namespace

FocusTrap::FocusTrap(QWidget *layer) : QObject(layer), m_layer(layer)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { keep(now); });
}

FocusTrap::~FocusTrap()
{
    holdingTraps().removeAll(this);
}

FocusTrap *FocusTrap::holdingIn(const QWidget *window)
{
    const QList<QPointer<FocusTrap>> &traps = holdingTraps();
    for (auto it = traps.crbegin(); it != traps.crend(); ++it)
        if (*it && (*it)->m_layer->window() == window)
            return *it;
    return nullptr;
}

void FocusTrap::hold(QWidget *first)
{
    if (!m_holding) {
        // The layer takes no key pressed before it came.
        EarlyKeys::cameInFront(m_layer);
        m_returnFocus = FocusReturn::focusIn(m_layer) ? nullptr : m_layer->window()->focusWidget();
        m_holding = true;
        holdingTraps().append(this);
    }
    m_lastInside = first;
    focusInside();
}

void FocusTrap::release()
{
    if (!m_holding)
        return;
    m_holding = false;
    holdingTraps().removeAll(this);
    // A focus already gone on into a layer above this one stays there.
    if (m_layer->window()->focusWidget() && !FocusReturn::focusIn(m_layer))
        return;
    if (FocusReturn::canTake(m_returnFocus))
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    else if (QWidget *focused = FocusReturn::focusIn(m_layer))
        focused->clearFocus();
}

// The control that last had the focus inside the layer, else its first control, else the
// layer itself.
void FocusTrap::focusInside()
{
    QWidget *target = m_lastInside;
    if (!FocusReturn::canTake(target) || !(target == m_layer || m_layer->isAncestorOf(target))) {
        target = FocusChain::firstStopIn(m_layer);
        if (!target)
            target = m_layer;
    }
    target->setFocus(Qt::OtherFocusReason);
}

// The focus gone elsewhere in the window while the layer holds it (a click or a reply behind
// the layer reaching for it) comes straight back.
void FocusTrap::keep(QWidget *now)
{
    if (!m_holding || !now || now->window() != m_layer->window())
        return;
    if (now == m_layer || m_layer->isAncestorOf(now)) {
        m_lastInside = now;
        return;
    }
    if (holdingIn(m_layer->window()) == this)
        focusInside();
}

bool FocusTrap::cycle(bool next)
{
    const QList<QWidget *> stops = FocusChain::stopsIn(m_layer);
    if (stops.isEmpty())
        return true;
    int current = -1;
    QWidget *focused = m_layer->window()->focusWidget();
    for (int i = 0; i < stops.size(); ++i)
        if (stops.at(i) == focused || stops.at(i)->isAncestorOf(focused))
            current = i;
    const int count = int(stops.size());
    const int target = current < 0 ? (next ? 0 : count - 1) : (current + (next ? 1 : count - 1)) % count;
    stops.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
