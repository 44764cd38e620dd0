#pragma once

#include "platform/ViewController.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class PersonCollCell;
class PersonHeaderView;
class QLabel;
class QPushButton;
class QStandardItemModel;
class ScrollView;
class TableView;

// "个人", the root of the third tab: the header (avatar and phone number, or "请登录"), the
// four counters of "user_info" ("余额", "代金券", "车辆", "收藏"), and two pages the user
// switches between with "订单" and "更多" or by swiping: the five order lists, and the account
// functions ending in the logout button. Everything but "荐者有礼" and "关于我们" needs a login.
//
// The avatar is a picture the user picks; it stays on this device (HeadImageFile) and is shown
// whatever the login state, as it is kept on logout. When the session ends the counters are
// forgotten, so the next user never sees them.
class PersonViewController : public ViewController
{
    Q_OBJECT
public:
    // The rows of the "更多" page before the logout row, and the logout row's index.
    static constexpr int MoreRowCount = 6;
    static constexpr int ExitRow = MoreRowCount;

    explicit PersonViewController(QWidget *parent = nullptr);

    PersonHeaderView *headerView() const { return m_header; }
    PersonCollCell *counter(int index) const { return m_counters.value(index); }
    QPushButton *button1() const { return m_button1; }
    QPushButton *button3() const { return m_button3; }
    ScrollView *scrollView() const { return m_scrollView; }
    TableView *tableView1() const { return m_tableView1; }
    TableView *tableView3() const { return m_tableView3; }
    // The logout button, on screen in the last row of "更多".
    QPushButton *exitButton() const;

    QStringList collArray() const { return m_collArray; }
    // The counters of the last accepted "user_info" answer; empty before one, and after the
    // session ended.
    QStringList collCountArray() const { return m_collCountArray; }
    QList<QVariantMap> dataArray1() const { return m_dataArray1; }
    QList<QVariantMap> dataArray3() const { return m_dataArray3; }
    QString imagePath() const { return m_imagePath; }
    QStringList appArray() const { return m_appArray; }

    void button1Click();
    void button3Click();
    // The pager came to rest: the page it shows selects its button.
    void scrollViewDidEndDecelerating();
    void nameLabelClick();
    void changeHeadImage();
    void exitButtonClick();
    void isInstallApp();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void getDocuments();
    void getData();
    void initUI();
    QWidget *createCollectView();
    QWidget *createButton();
    void createTableView();
    TableView *makeTable(const QString &name, QStandardItemModel *rows);

    // Header, logout row and counters, as each appearance shows them.
    void refresh();
    // Header and logout row as the session is now.
    void showSession();
    void loadPersonMsg();
    void showCounters();
    // Selects the page button of the page at content offset x.
    void selectPageAt(int x);
    void counterTapped(int index);
    void orderRowTapped(int row);
    void moreRowTapped(int row);
    void loginOrNO(const QString &screen);
    void logout();
    void headImagePicked(const QImage &picture);
    // The session ended: the user's counters go.
    void forgetUser();
    // The header's ground under the see-through bar, while this screen is shown.
    void showGroundUnderBar(bool shown);

    PersonHeaderView *m_header = nullptr;
    QPointer<QLabel> m_barGround;
    QList<PersonCollCell *> m_counters;
    QPushButton *m_button1 = nullptr;
    QPushButton *m_button3 = nullptr;
    ScrollView *m_scrollView = nullptr;
    QWidget *m_pages = nullptr;
    TableView *m_tableView1 = nullptr;
    TableView *m_tableView3 = nullptr;
    QStandardItemModel *m_orderRows = nullptr;
    QStandardItemModel *m_moreRows = nullptr;

    QStringList m_collArray;
    QStringList m_collCountArray;
    QList<QVariantMap> m_dataArray1;
    QList<QVariantMap> m_dataArray3;
    QString m_imagePath;
    QStringList m_appArray;
};
