#pragma once

#include "platform/ViewController.h"

#include <QHash>
#include <QStringList>

class QLabel;
class ScrollView;

// The picture viewer: a black screen paging through remote pictures, each fitted whole into
// the screen. The bar's back button closes it. The opener sets imageArray (picture URLs)
// before the push; the viewer reads it once, when it is first shown. It takes the keyboard
// (the arrow keys page) and then wears the focus ring around the pictures.
//
// Only the page in view and its neighbours have a picture view, so a long list costs no more
// than a short one.
class ShowImageView : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(QStringList imageArray MEMBER imageArray)
public:
    explicit ShowImageView(QWidget *parent = nullptr);

    QStringList imageArray;

    ScrollView *scrollView() const { return m_scrollView; }
    // The picture views laid out now, by page; a view whose picture has come has the property
    // "loaded" set.
    QHash<int, QLabel *> pictures() const { return m_pictures; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void layoutPictures();
    void showPicture(QLabel *view, const QPixmap &picture);

    QStringList m_urls;
    ScrollView *m_scrollView = nullptr;
    QHash<int, QLabel *> m_pictures;
};
