#pragma once

#include "platform/ViewController.h"

#include <optional>

class MeLunTanVC;
struct LunTanModel;
class QPushButton;
class ScrollView;
class TalkVC;

// The forum: the tabs "所有" (all threads) and "我的" (the user's own posts) over a pager
// of two pages holding the two lists, and a bar button that opens the new-post form. A tap on
// a post in either list opens the post with its replies.
class ScrollewVC : public ViewController
{
    Q_OBJECT
public:
    enum Tab { All = 0, Mine = 1 };
    static constexpr int TabHeight = 34;
    static constexpr int TabAnimationMs = 300;

    explicit ScrollewVC(QWidget *parent = nullptr);

    // Which tab a pager offset x selects for pages of width w: below half a page "所有",
    // between half a page and one and a half pages "我的"; anywhere else (exactly half a page
    // included) the tabs stay as they are.
    static std::optional<Tab> tabForOffset(int x, int w);

    ScrollView *scrollView() const { return m_scrollView; }
    QPushButton *button1() const { return m_button1; }
    QPushButton *button3() const { return m_button3; }
    TalkVC *talk() const { return m_talk; }
    MeLunTanVC *mine() const { return m_mine; }

    // The tab rule applied to a resting pager at offset x.
    void scrollViewDidEndDecelerating(int x);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createNavi();
    void createButton();
    void createScrollView();
    void layoutPages();
    void postClick();
    void showTab(Tab tab);
    void openPost(const LunTanModel &post);

    ScrollView *m_scrollView = nullptr;
    QPushButton *m_button1 = nullptr;
    QPushButton *m_button3 = nullptr;
    TalkVC *m_talk = nullptr;
    MeLunTanVC *m_mine = nullptr;
};
