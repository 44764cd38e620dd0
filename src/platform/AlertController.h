#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QVBoxLayout;

// An alert or action sheet presented over the window. It never blocks: present() returns at
// once and the chosen action's handler runs when a button is tapped, after the alert is gone.
class AlertController : public QWidget
{
    Q_OBJECT
public:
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

    // The alerts on screen, oldest first.
    static QList<AlertController *> presented();
    static AlertController *top();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AlertController(Style style, const QString &title, const QString &message);
    void build();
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
    bool m_finished = false;
};
