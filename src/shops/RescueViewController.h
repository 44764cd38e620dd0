#pragma once

#include "platform/ViewController.h"

#include <QString>
#include <optional>

class Geocoder;
class QLineEdit;
class QPropertyAnimation;
class QPushButton;
class UserMap;
struct Location;

// The "道路救援" screen: the user's position on a full-screen map, the "救援" bar button that
// offers to call the rescue hot-line, and a rescue form (the problem and the position) that
// sends a rescue report with the phone's position to the second server. The form lies hidden
// above the map until showForm() brings it down; no control of the screen does, so it is
// reached through the application's URL scheme.
class RescueViewController : public ViewController
{
    Q_OBJECT
public:
    explicit RescueViewController(QWidget *parent = nullptr);

    // The hot-line number as the alert shows it: eleven digits grouped 3-4-4 with hyphens;
    // any other number as it is.
    static QString hotlineDisplay(const QString &number);
    // A coordinate as the report sends it: "%f" (six decimals, no locale) of its value at
    // single precision.
    static QString coordinateText(double degrees);

    UserMap *map() const { return m_map; }
    // The address of the first position, empty until the geocoder answered.
    QString nowLocationText() const { return m_nowLocationText; }
    QWidget *bgView() const { return m_bgView; }
    QLineEdit *textField1() const { return m_textField1; }
    QLineEdit *textField2() const { return m_textField2; }
    QPushButton *naviButton() const { return m_naviButton; }
    bool isFormShown() const;

public slots:
    // Brings the form down over the map, with the address of the first position (when known)
    // as the position; hideForm() moves it back up and empties it.
    void showForm();
    void hideForm();
    void buttonClick();
    void postHelpClick();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createBGView();
    void placeForm(bool shown);
    void locationUpdated(const Location &location);
    void reported(bool sent);

    UserMap *m_map = nullptr;
    Geocoder *m_searcher = nullptr;
    bool m_isFirst = false;
    bool m_geocoding = false;
    QString m_nowLocationText;
    QWidget *m_bgView = nullptr;
    QLineEdit *m_textField1 = nullptr;
    QLineEdit *m_textField2 = nullptr;
    QPushButton *m_sendButton = nullptr;
    QPushButton *m_naviButton = nullptr;
    QPropertyAnimation *m_slide = nullptr;
};
