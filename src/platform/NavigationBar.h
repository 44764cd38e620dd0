#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class NavigationItem;
class QLabel;
class QPushButton;

// The bar at the top of a navigation stack: a background picture, a bar style that sets the
// title colour, an item colour, the top screen's title and items, and a back button.
class NavigationBar : public QWidget
{
    Q_OBJECT
public:
    enum class Style { Default, Black };
    static constexpr int Height = 44;

    explicit NavigationBar(QWidget *parent = nullptr);

    void setBackgroundImage(const QString &imageName);
    QString backgroundImageName() const { return m_backgroundName; }

    void setBarStyle(Style style);
    Style barStyle() const { return m_style; }

    void setTintColor(const QColor &color);
    QColor tintColor() const { return m_tint; }

    void setShadowHidden(bool hidden);
    bool isShadowHidden() const { return m_shadowHidden; }

    // Shows the given item; backTitle empty means no back button (the root screen).
    void showItem(NavigationItem *item, const QString &backTitle, bool showBack);

    QPushButton *backButton() const { return m_back; }
    QLabel *titleLabel() const { return m_title; }

signals:
    void backTapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void layoutItems();
    void returnToStash(QWidget *widget);

    QString m_backgroundName;
    Style m_style = Style::Default;
    QColor m_tint;
    bool m_shadowHidden = false;

    QPointer<NavigationItem> m_item;
    QPointer<QWidget> m_left;
    QPointer<QWidget> m_right;
    QPointer<QWidget> m_titleView;
    QLabel *m_title;
    QPushButton *m_back;
};
