#pragma once

#include "platform/ViewController.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

// The form for a new post ("发布"): a title of 1 to 30 characters and a text of 1 to 200.
// "完成" sends it for the logged-in user; the form closes once the server takes the post,
// and stays as it was when the server refuses it ("发布失败").
class FaTieVC : public ViewController
{
    Q_OBJECT
public:
    static constexpr int MaxTitleLength = 30;    // UTF-16 code units
    static constexpr int MaxContentLength = 200;
    // The view height under which editing the text scrolls the form up, so the keyboard
    // leaves the text in sight.
    static constexpr int KeyboardClearance = 491;

    explicit FaTieVC(QWidget *parent = nullptr);

    // Whether a title and a text may be sent.
    static bool isValid(const QString &title, const QString &content);
    // The form's scroll offset when the keyboard shows: 0 while the title is edited, enough
    // to keep the text in sight on a short view while the text is edited, else unchanged.
    static std::optional<int> keyboardOffset(bool editingContent, int viewHeight);

    QScrollArea *tableView() const { return m_tableView; }
    QLineEdit *titleField() const { return m_titleField; }
    QPlainTextEdit *infoView() const { return m_infoView; }
    QLabel *placeLabel() const { return m_placeLabel; }
    QPushButton *doneButton() const { return m_doneButton; }

    void buttonClick();

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createNavi();
    void createTableView();
    void textViewDidChange();
    void keyboardWasShown();
    void keyboardWillBeHidden();
    void publish(const QString &title, const QString &content);

    QScrollArea *m_tableView = nullptr;
    QLineEdit *m_titleField = nullptr;
    QPlainTextEdit *m_infoView = nullptr;
    QLabel *m_placeLabel = nullptr;
    QPushButton *m_doneButton = nullptr;
};
