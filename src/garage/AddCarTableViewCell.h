#pragma once

#include <QAbstractButton>
#include <QVariantMap>

class QLabel;

// A labelled form row: a small picture and a title on the left; the form puts its own
// controls to the right. The row is a button: a tap outside those controls, the keyboard or
// assistive technology presses it (clicked), and its text is the title. A row the form keeps
// off the keyboard (it holds controls of its own) is a group around them to assistive
// technology, not a button.
class AddCarTableViewCell : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 50;

    explicit AddCarTableViewCell(QWidget *parent = nullptr);

    QLabel *iconImageView() const { return m_iconImageView; }
    QLabel *titleLabel() const { return m_titleLabel; }

    // "image": the name of a bundled picture; "title": the row's title.
    void loadDataFromDict(const QVariantMap &dict);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_iconImageView;
    QLabel *m_titleLabel;
};
