#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// What a screen shows in the navigation bar while it is on top: a title (or a title view),
// optional left and right items, and the title of the back button that the screens pushed
// from it show. The item owns its widgets; the bar only borrows them.
class NavigationItem : public QObject
{
    Q_OBJECT
public:
    explicit NavigationItem(QObject *parent = nullptr);
    ~NavigationItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    QWidget *titleView() const { return m_titleView; }
    void setTitleView(QWidget *view);

    QWidget *leftItem() const { return m_leftItem; }
    void setLeftItem(QWidget *item);

    QWidget *rightItem() const { return m_rightItem; }
    void setRightItem(QWidget *item);

    // The back item: the title of the back button of the screens pushed above this one.
    QString backTitle() const { return m_backTitle; }
    void setBackTitle(const QString &title);

    // Where the item's widgets wait while the bar does not show them.
    QWidget *stash();

signals:
    void changed();

private:
    void adopt(QPointer<QWidget> &slot, QWidget *widget);

    QString m_title;
    QString m_backTitle;
    QPointer<QWidget> m_titleView;
    QPointer<QWidget> m_leftItem;
    QPointer<QWidget> m_rightItem;
    QWidget *m_stash = nullptr;
};
