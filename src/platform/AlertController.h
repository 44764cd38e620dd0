#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class FocusTrap;
class QPushButton;
class QVBoxLayout;

// An alert or action sheet presented over the window. It never blocks: present() returns at
// once and the chosen action's handler runs when a button is tapped, after the alert is gone.
// While it is shown it holds the keyboard: the screen behind gets no key and no click, Enter
// presses the focused action (the preferred one to begin with), Esc the cancel action, and
// the focus goes back where it was once the alert is gone. Assistive technology finds it as an
// alert named by its title and message, its actions inside it; an action sheet as a dialog,
// named the same way, or "选择操作" when it has neither.
//
// Its texts come from servers too, so an alert shows at most a screenful of them: the title
// and the message are cut (with "…") beyond a bound of characters and of lines.
class AlertController : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxTitleCharacters = 60;
    static constexpr int MaxTitleLines = 2;
    static constexpr int MaxMessageCharacters = 300;
    static constexpr int MaxMessageLines = 16;

    // The text as far as it fits the bounds, with "…" when something was cut.
    static QString bounded(const QString &text, int maxCharacters, int maxLines);

    enum class Style { Alert, ActionSheet };
    enum class ActionStyle { Default, Cancel, Destructive };
    using Handler = std::function<void()>;

    static AlertController *alert(const QString &title, const QString &message);
    static AlertController *actionSheet(const QString &title, const QString &message);

    // The usual reply alert: an optional title, a message and the one action "确定".
    static AlertController *show(QWidget *over, const QString &title, const QString &message,
                                 Handler onConfirm = nullptr);

    void addAction(const QString &title, ActionStyle style = ActionStyle::Default, Handler handler = nullptr);
    void present(QWidget *over = nullptr);

    Style style() const { return m_style; }
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QStringList actionTitles() const;

    // Taps the action with this title, as a person would. False when there is none.
    bool tapAction(const QString &title);

    // The action Enter runs when the alert appears: the first plain action, else the first
    // one that is not a cancel action. -1 when there is none.
    int preferredActionIndex() const;
    // The action Esc runs: the cancel action, else the action titled "取消", else the only
    // action of a one-action alert.
    int cancelActionIndex() const;
    static inline const QString CancelTitle = QStringLiteral("取消");
    // What assistive technology calls an action sheet with neither title nor message.
    static inline const QString ActionSheetName = QStringLiteral("选择操作");

    // The alerts on screen, oldest first.
    static QList<AlertController *> presented();
    static AlertController *top();
    // The top alert over this window, if any.
    static AlertController *topIn(const QWidget *window);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AlertController(Style style, const QString &title, const QString &message);
    void build();
    void placeBox();
    void finish(int actionIndex);

    struct Action
    {
        QString title;
        ActionStyle style;
        Handler handler;
    };
    Style m_style;
    QString m_title;
    QString m_message;
    QList<Action> m_actions;
    QWidget *m_box = nullptr;
    QList<QPushButton *> m_buttons;
    FocusTrap *m_focusTrap;
    bool m_finished = false;
};
