#pragma once

#include "platform/ViewController.h"

#include <QStringList>

class QStandardItemModel;
class TableView;
class WithdrawCell;

// The invitation and withdrawal page: the invitation card with its running notice and share
// button, and the big "提现" button that asks the server for a withdrawal pass code. The code
// is shown on the button and can be copied. The page keeps the last code only while it lives.
class WithdrawViewController : public ViewController
{
    Q_OBJECT
public:
    explicit WithdrawViewController(QWidget *parent = nullptr);

    TableView *tableView() const { return m_tableView; }
    WithdrawCell *cell() const;
    // The pass code of the last accepted request; "提现" after a refused one when no code was
    // ever received; null at first.
    QString password() const { return m_password; }
    // The share targets, rebuilt before each share.
    QStringList appArray() const { return m_appArray; }

    // Asks for a pass code ("user_tixian"); the button waits for the reply, so one tap mints
    // one code. A code that comes after the page was left is shown over whatever screen is on
    // top, with the offer to copy it.
    void httpRequest();
    void WithdrawBtnAction();
    void noticeBtnAction();
    void fuzhiBtnAction();
    void isInstallApp();

protected:
    void viewDidLoad() override;

private:
    // A "user_tixian" reply as the page reads it.
    struct PassCodeReply
    {
        bool answered = false;   // an object with a "code", and a code in "data" when that is 0
        QString passCode;        // set for an accepted answer
        QString message;         // what the user is told
        bool hasPassCode() const { return !passCode.isEmpty(); }
        static PassCodeReply read(const QJsonValue &value);
    };

    void replied(const PassCodeReply &reply);
    static void showLeftBehind(const QString &passCode);
    // Puts the code on the pasteboard and shows it under "复制成功" (over the window when
    // over is null).
    static void copyPassCode(QWidget *over, const QString &passCode);
    // Shows the label, the copy button and the button's state in the row.
    void reloadData();

    TableView *m_tableView = nullptr;
    QStandardItemModel *m_rows = nullptr;
    QString m_password;
    bool m_hasPassCode = false;
    bool m_busy = false;
    QStringList m_appArray;
};
