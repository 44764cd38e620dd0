#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "ViewController.h"

// The application's one window: phone sized, showing a root screen, with screens and alerts
// presented over it.
class Window : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Width = 375;
    static constexpr int Height = 667;

    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    // The window that was last made key (the application's window).
    static Window *keyWindow();
    // The window a widget is shown in.
    static Window *of(const QWidget *widget);

    void setRootViewController(ViewController *root);
    ViewController *rootViewController() const { return m_root; }
    void makeKeyAndVisible();

    void present(ViewController *screen, bool animated);
    void dismiss(ViewController *screen, bool animated);
    ViewController *presentedViewController() const;

    // What a person would see at the top: the presented screen, else the root.
    ViewController *topScreen() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<ViewController> m_root;
    QList<QPointer<ViewController>> m_presented;
};
