#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class NavigationController;
class NavigationItem;
class TabBarController;

// The picture and title a screen shows in the tab bar when it is a tab's root.
struct TabBarItem
{
    QString title;
    QString imageName;
    QString selectedImageName;
};

// A screen. It builds its view once (viewDidLoad) the first time it is shown and is told when
// it comes on screen and goes (viewWillAppear / viewWillDisappear). Those two are driven by
// navigation and tab switching only, never by the window being minimised or covered.
class ViewController : public QWidget
{
    Q_OBJECT
public:
    explicit ViewController(QWidget *parent = nullptr);
    ~ViewController() override;

    // The screen's background colour (the whole view is filled with it).
    void setBackgroundColor(const QColor &color);

    QString title() const;
    void setTitle(const QString &title);
    NavigationItem *navigationItem() const { return m_navigationItem; }

    TabBarItem tabBarItem() const { return m_tabBarItem; }
    void setTabBarItem(const TabBarItem &item) { m_tabBarItem = item; }

    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBar = hides; }

    // A screen whose view starts at the top of its navigation stack, under the bar (a see-through
    // bar then shows the screen's top through it), rather than below the bar.
    bool extendsUnderNavigationBar() const { return m_extendsUnderBar; }
    void setExtendsUnderNavigationBar(bool extends) { m_extendsUnderBar = extends; }

    // The stack this screen is on (none for a root shown on its own).
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;

    // Ends editing: the focused field inside this screen gives up the focus, so the keyboard
    // goes away.
    void endEditing();
    // Forms: a tap on the screen's background, outside its controls, ends editing.
    void setEndsEditingOnBackgroundTap(bool ends) { m_endsEditingOnTap = ends; }

    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_viewLoaded; }
    bool isAppeared() const { return m_appeared; }

    // Shows another screen over the whole window; dismiss takes it away again.
    void presentViewController(ViewController *screen, bool animated = true);
    void dismissViewController(bool animated = true);

    // Called by the containers (navigation stack, tab bar, window) only.
    void beginAppearance(bool animated);
    void endAppearance(bool animated);

protected:
    void mousePressEvent(QMouseEvent *event) override;

    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated) }

    // Containers forward the appearance to the screens they show.
    virtual void forwardAppearance(bool appearing, bool animated)
    {
        Q_UNUSED(appearing)
        Q_UNUSED(animated)
    }

private:
    NavigationItem *m_navigationItem;
    TabBarItem m_tabBarItem;
    bool m_hidesBottomBar = false;
    bool m_extendsUnderBar = false;
    bool m_viewLoaded = false;
    bool m_appeared = false;
    bool m_endsEditingOnTap = false;
};
