#pragma once

#include "shell/HttpRequest.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// The choices of the insurance quote form and the text fields of its "baoxian_submit".
//
// A kind is known by its row among the kinds (the server sends ten, basic ones first), and
// each row has its cover flag, and for some rows a waiver flag and an amount key:
//
//   row  cover            waiver              amount
//   0    xian_jqx         -                   -
//   1    xian_dszzrx      xian_dszzrx_pei     xian_dszzrx_price
//   2    xian_clssx       xian_clssx_pei      -
//   3    xian_qcdqx       xian_qcdqx_pei      -
//   4    xian_sjzwzrx     -                   xian_sjzwzrx_price
//   5    xian_ckzwzrx     xian_ckzwzrx_pei    xian_ckzwzrx_price
//   6    xian_blddpsx     -                   xian_blddpsx_chandi
//   7    xian_ssx         xian_ssx_pei        -
//   8    xian_cshhx       xian_cshhx_pei      xian_cshhx_price
//   9    xian_zrssx       -                   -
//
// Every flag and amount starts as "0". Rows beyond the table are only recorded as chosen.
class NsuranceForm
{
public:
    struct Kind
    {
        QString cover;
        QString waiver;   // empty when the row has none
        QString amount;   // empty when the row keeps no amount
    };
    static const QList<Kind> &kinds();

    static constexpr int NoCompany = 100;
    static inline const QString NoRebate = QStringLiteral("velmora");
    static inline const QString FullRebate = QStringLiteral("baoxian_quanfan");

    NsuranceForm();

    // A company of the list chosen (by its place in the list), or another company typed.
    void chooseCompany(int item, const QString &gsId);
    void typeOtherCompany();
    int currentItem() const { return m_currentItem; }
    QString gsId() const { return m_gsId; }

    QString fanli() const { return m_fanli; }
    void setFanli(const QString &fanli) { m_fanli = fanli; }

    void addBaoXian(int row);
    void delBaoXian(int row);
    void addMianpei(int row);
    void delMianpei(int row);
    bool hasCover(int row) const { return m_covers.contains(row); }
    bool hasWaiver(int row) const { return m_waivers.contains(row); }

    // An amount chosen on a row: kept for the rows with an amount key, and reported back so
    // the row's button can show it. Choosing an amount does not choose the cover.
    void chooseAmount(int row, const QString &option);
    // The text the row's amount button shows: the chosen option, or "额度>".
    QString amountTitle(int row) const;
    // The option chosen on the row, or nothing.
    QString chosenAmount(int row) const { return m_amountTitles.value(row); }

    // A flag or amount by its key ("0" unless chosen).
    QString value(const QString &key) const { return m_values.value(key); }

    // What the user typed and picked in the personal rows.
    struct Holder
    {
        QString otherCompany;
        QString name;
        QString phone;
        QString idNumber;
        QString expiryDay;   // yyyy-MM-dd
    };
    // Every text field of "baoxian_submit"; the token and the city come from the session,
    // and a value the form does not have goes as "".
    Params params(const Holder &holder) const;

private:
    void setFlag(const QString &key, bool on);

    QMap<QString, QString> m_values;
    QSet<int> m_covers;
    QSet<int> m_waivers;
    QMap<int, QString> m_amountTitles;
    QString m_gsId = QStringLiteral("0");
    int m_currentItem = NoCompany;
    QString m_fanli = NoRebate;
};
