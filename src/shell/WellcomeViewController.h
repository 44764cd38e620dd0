#pragma once

#include "platform/ViewController.h"

class PageControl;
class PictureButton;
class ScrollView;

// The welcome pages of the very first start: makes the device id, then pages through three
// pictures; a tap on the third enters the application. Besides dragging, the pages move on
// with a click on one of the first two, with the mouse wheel and with the arrow keys. The
// picture in view has the keyboard: Enter or Space acts as a tap on it.
class WellcomeViewController : public ViewController
{
    Q_OBJECT
public:
    explicit WellcomeViewController(QWidget *parent = nullptr);

    ScrollView *scrollView() const { return m_scrollView; }
    PageControl *page() const { return m_page; }

    // A new device id (upper-case UUID text), stored as the user default "UUID" and in the
    // session.
    static QString makeDeviceId();

    void getUUID();
    void scrollViewDidEndDecelerating();
    void imClick();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void layoutPages();
    void pageTapped(int index);

    ScrollView *m_scrollView = nullptr;
    PageControl *m_page = nullptr;
    QList<PictureButton *> m_pages;
    int m_wheelTurn = 0;
};
