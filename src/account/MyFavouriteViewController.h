#pragma once

#include "MyFavModel.h"

#include "platform/RecordListModel.h"
#include "platform/ViewController.h"
#include "shell/PagedAction.h"

class RefreshFooter;
class TableView;

// "我的收藏": the shops the user marked as favourites, a page at a time (the pull-up footer
// asks for the next page). A row opens the shop page of the favourite's service, behind the
// login-and-car gate; without a car the only way on is the add-car form, after which the
// list is loaded afresh.
class MyFavouriteViewController : public ViewController
{
    Q_OBJECT
public:
    explicit MyFavouriteViewController(QWidget *parent = nullptr);

    TableView *tableView() const { return m_tableView; }
    const QList<MyFavModel> &dataArray() const { return m_dataArray->records(); }
    const ListPaging &paging() const { return m_pages->paging(); }

protected:
    void viewDidLoad() override;

private:
    void createTableView();
    // Empties the list and asks for page 1.
    void reload();
    void open(int row);
    void addCar();

    TableView *m_tableView = nullptr;
    RefreshFooter *m_footer = nullptr;
    RecordListModel<MyFavModel> *m_dataArray;
    PagedAction *m_pages;
};
