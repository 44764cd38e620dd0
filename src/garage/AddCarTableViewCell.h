#pragma once

#include <QVariantMap>
#include <QWidget>

class QLabel;

// A labelled form row: a small picture and a title on the left; the form puts its own
// controls to the right. A tap on the row outside those controls reports the row.
class AddCarTableViewCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 50;

    explicit AddCarTableViewCell(QWidget *parent = nullptr);

    QLabel *iconImageView() const { return m_iconImageView; }
    QLabel *titleLabel() const { return m_titleLabel; }

    // "image": the name of a bundled picture; "title": the row's title.
    void loadDataFromDict(const QVariantMap &dict);

signals:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_iconImageView;
    QLabel *m_titleLabel;
};
