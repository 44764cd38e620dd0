#pragma once

#include "CarChoice.h"

#include "platform/ViewController.h"
#include "shell/HttpRequest.h"

#include <QStringList>

class CarPickerList;

// What the three car model pickers share: the title "请选择", one list that fills the screen,
// a request sent once when the screen loads, and the way back: a choice pops the picker and
// hands the answer to the opener's block.
class CarPickerViewController : public ViewController
{
    Q_OBJECT
public:
    void setBlock(CarChoiceBlock block) { m_block = std::move(block); }
    CarPickerList *tableView1() const { return m_tableView1; }

    virtual void loadData() = 0;
    virtual void didSelectRow(int row) = 0;

protected:
    CarPickerViewController(const QString &className, bool backItemForNext, QWidget *parent);

    void viewDidLoad() override;

    // Posts action and fills ids and names with idKey and nameKey of each entry of "data".
    void requestList(const QString &action, const Params &params, const QString &idKey,
                     const QString &nameKey, QStringList *ids, QStringList *names);
    // Pops this picker and then hands choice to the opener.
    void finish(const CarChoice &choice, bool animated);

private:
    bool m_backItemForNext;
    CarChoiceBlock m_block;
    CarPickerList *m_tableView1 = nullptr;
};
