#pragma once

#include "NsuranceModel.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// A row of the quote form's kinds: the cover tick, the kind's name and description, the
// deductible-waiver button (only for kinds that offer one) and the "额度>" amount button
// (only for kinds with amount options).
//
// Ticking the cover also chooses its waiver, and unticking removes both; the waiver can be
// chosen on its own. The row reports each change through its four actions, with its row.
class DetailNsuranceCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 60;
    static constexpr int AmountTagBase = 500;

    explicit DetailNsuranceCell(QWidget *parent = nullptr);

    using RowAction = std::function<void(int row)>;
    RowAction addBaoXianBlock;
    RowAction delBaoXianBlock;
    RowAction addMianpeiBlock;
    RowAction delMianpeiBlock;

    int currentRow = 0;
    bool addOrNo = false;
    bool mainPeiOrNo = false;

    void loadDataFromModel(const NsuranceModel &model);
    // Shows title on the amount button, which says the chosen option (none before a choice)
    // with its own title.
    void showAmount(const QString &title, const QString &chosen);

    QPushButton *addNsurance() const { return m_addNsurance; }
    QPushButton *isBuJiMianPei() const { return m_isBuJiMianPei; }
    QPushButton *amountButton() const { return m_amountButton; }
    QLabel *nsuranceLabel() const { return m_nsuranceLabel; }
    QLabel *howManyPerson() const { return m_howManyPerson; }

private:
    void addNsuranceClick();
    void isBuJiMianPeiClick();
    static void run(const RowAction &action, int row);

    QPushButton *m_addNsurance;
    QLabel *m_nsuranceLabel;
    QLabel *m_howManyPerson;
    QPushButton *m_isBuJiMianPei;
    QPushButton *m_amountButton;
    QString m_kindName;
    QString m_amountChosen;
    bool m_settingUp = false;
};
