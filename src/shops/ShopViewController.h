#pragma once

#include "platform/ViewController.h"

class QWebEngineView;

// The mall page ("商城"): the second server's shop page in an embedded web view. While the
// page is on screen, each report that the network is back reloads it once.
class ShopViewController : public ViewController
{
    Q_OBJECT
public:
    explicit ShopViewController(QWidget *parent = nullptr);

    QWebEngineView *webView() const { return m_webView; }

    // The address of the mall page.
    static QString mallUrl();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void notice();

    QWebEngineView *m_webView = nullptr;
};
