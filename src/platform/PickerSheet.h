#pragma once

#include "SlidingPanel.h"

class QLabel;
class QPushButton;

// A picker as the platform shows one: a sheet that slides up from the bottom of its screen,
// with a bar on top ("取消" when the sheet has one, the title of the row it fills, "完成") and
// the sheet's own content below it, which takes the keyboard first; Tab goes on to the bar's
// buttons and round. "完成" or Enter finishes the sheet (finished); left any other way ("取消",
// Esc, a click outside, its screen going) it reports the cancel. Assistive technology meets it
// as a dialog named by its title.
class PickerSheet : public SlidingPanel
{
    Q_OBJECT
public:
    enum class Buttons { CancelAndDone, DoneOnly };

    PickerSheet(QWidget *screen, Buttons buttons);

    // Lays content below the bar; first is the control inside it that takes the keyboard.
    void setContent(QWidget *content, QWidget *first);

    // Slides up for the row of this title, with the content's first control in hand.
    void open(const QString &title);
    QString title() const;

    QPushButton *cancelButton() const { return m_cancel; }   // none for DoneOnly
    QPushButton *doneButton() const { return m_done; }

signals:
    void finished();
    void cancelled();

protected:
    void finish() override;

private:
    QPushButton *m_cancel = nullptr;
    QLabel *m_title;
    QPushButton *m_done;
    QWidget *m_first = nullptr;
    bool m_finishing = false;
};
