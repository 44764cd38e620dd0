/*
 * Holds the quote form's state: a fixed table of ten kinds, a string map of all their keys, the
 * chosen company and rebate, and row sets of the chosen covers and waivers. Each kind has a cover
 * key and may have a waiver key and an amount key; every map value starts at "0". Row actions turn
 * a table row into its key and set it to "1" or "0". params merges the holder's fields, the
 * session token and city, and every key's value into the request.
 */
#include "NsuranceForm.h"

#include "shell/IsLogin.h"

const QList<NsuranceForm::Kind> &NsuranceForm::kinds()
{
    // The rows passed to the add, delete and amount methods index this table; an empty waiver or
    // amount key means the kind offers none.
    static const QList<Kind> table{
        {QStringLiteral("xian_jqx"), {}, {}},
        {QStringLiteral("xian_dszzrx"), QStringLiteral("xian_dszzrx_pei"), QStringLiteral("xian_dszzrx_price")},
        {QStringLiteral("xian_clssx"), QStringLiteral("xian_clssx_pei"), {}},
        {QStringLiteral("xian_qcdqx"), QStringLiteral("xian_qcdqx_pei"), {}},
        {QStringLiteral("xian_sjzwzrx"), {}, QStringLiteral("xian_sjzwzrx_price")},
        {QStringLiteral("xian_ckzwzrx"), QStringLiteral("xian_ckzwzrx_pei"), QStringLiteral("xian_ckzwzrx_price")},
        {QStringLiteral("xian_blddpsx"), {}, QStringLiteral("xian_blddpsx_chandi")},
        {QStringLiteral("xian_ssx"), QStringLiteral("xian_ssx_pei"), {}},
        {QStringLiteral("xian_cshhx"), QStringLiteral("xian_cshhx_pei"), QStringLiteral("xian_cshhx_price")},
        {QStringLiteral("xian_zrssx"), {}, {}},
    };
    return table;
}

NsuranceForm::NsuranceForm()
{
    for (const Kind &kind : kinds())
        for (const QString &key : {kind.cover, kind.waiver, kind.amount})
            if (!key.isEmpty())
                m_values.insert(key, QStringLiteral("0"));
}

void NsuranceForm::chooseCompany(int item, const QString &gsId)
{
    m_currentItem = item;
    m_gsId = gsId;
}

void NsuranceForm::typeOtherCompany()
{
    // The company choice is cleared and gs_id is sent as "0", leaving the holder's otherCompany to
    // name it.
    m_currentItem = NoCompany;
    m_gsId = QStringLiteral("0");
}

void NsuranceForm::setFlag(const QString &key, bool on)
{
    if (!key.isEmpty())
        m_values.insert(key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void NsuranceForm::addBaoXian(int row)
{
    // Rows outside the table change no key but are still recorded in m_covers.
    if (row >= 0 && row < kinds().size())
        setFlag(kinds().at(row).cover, true);
    m_covers.insert(row);
}

void NsuranceForm::delBaoXian(int row)
{
    if (row >= 0 && row < kinds().size())
        setFlag(kinds().at(row).cover, false);
    m_covers.remove(row);
}

void NsuranceForm::addMianpei(int row)
{
    if (row >= 0 && row < kinds().size())
        setFlag(kinds().at(row).waiver, true);
    m_waivers.insert(row);
}

void NsuranceForm::delMianpei(int row)
{
    if (row >= 0 && row < kinds().size())
        setFlag(kinds().at(row).waiver, false);
    m_waivers.remove(row);
}

void NsuranceForm::chooseAmount(int row, const QString &option)
{
    // The title is kept for any row, but the value is stored only for kinds with an amount key:
    // row 2 keeps its title and sends nothing.
    m_amountTitles.insert(row, option);
    if (row >= 0 && row < kinds().size() && !kinds().at(row).amount.isEmpty())
        m_values.insert(kinds().at(row).amount, option);
}

QString NsuranceForm::amountTitle(int row) const
{
    return m_amountTitles.value(row, QStringLiteral("额度>"));
}

Params NsuranceForm::params(const Holder &holder) const
{
    const IsLogin *session = IsLogin::sharedManager();
    Params params{
        {QStringLiteral("token"), session->username},
        {QStringLiteral("gs_id"), m_gsId},
        {QStringLiteral("other_company_name"), holder.otherCompany},
        {QStringLiteral("xingming"), holder.name},
        {QStringLiteral("shoujihao"), holder.phone},
        {QStringLiteral("sfz_no"), holder.idNumber},
        {QStringLiteral("cx_end_time"), holder.expiryDay},
        {QStringLiteral("select_fan"), m_fanli},
        {QStringLiteral("city_id"), session->cityid},
    };
    // Every cover, waiver and amount key is sent, as "0" if it was never set.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        params.insert(it.key(), it.value());
    return params;
}
