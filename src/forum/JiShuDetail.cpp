/*
 * The technique detail screen: a comment bar made on load and kept at the bottom of the view on
 * every resize.
 */
#include "JiShuDetail.h"

#include "ForumInputBar.h"

JiShuDetail::JiShuDetail(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("JiShuDetail"));
}

void JiShuDetail::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    m_inputBar = ForumInputBar::create(this, this);
}

void JiShuDetail::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has made the bar, hence the null check.
    if (m_inputBar)
        ForumInputBar::place(m_inputBar, this);
}
