/*
 * Keeps the rows of a payment table and the state every cell reads: the chosen method, the typed
 * address and whether the pay button is enabled. Each setter stores its value and emits
 * dataChanged only on a real change, and only for the rows of the affected kind and role. data
 * answers the layout roles (kind, method, reuse identifier, height) for every row before it looks
 * at WeChat, so the blank WeChat row still gets a method cell and a height.
 */
#include "PayMethodListModel.h"

#include "platform/TableView.h"

#include <QSize>

namespace {
struct MethodTexts
{
    const char *picture;
    QString title;
    QString detail;
};

// Any value other than WeChatPay gets the Alipay texts.
MethodTexts methodTexts(int method)
{
    if (method == PayMethodListModel::WeChatPay)
        return {"wxPay40", QStringLiteral("微信支付"), QStringLiteral("推荐微信用户使用")};
    return {"aliPay40", QStringLiteral("支付宝"), QStringLiteral("推荐支付宝用户使用")};
}

// These names must match those that PayMethodTable registers cells and delegates under.
QString identifier(PayMethodListModel::Kind kind)
{
    switch (kind) {
    case PayMethodListModel::SectionTitle:
        return QStringLiteral("title");
    case PayMethodListModel::Address:
        return QStringLiteral("address");
    case PayMethodListModel::MethodRow:
        return QStringLiteral("method");
    case PayMethodListModel::PayButtonRow:
        return QStringLiteral("button");
    }
    return QString();
}
} // namespace

PayMethodListModel::PayMethodListModel(bool withAddress, QObject *parent)
    : QAbstractListModel(parent), m_withAddress(withAddress)
{
    // Called with the row list still empty, so it builds the rows. With an address that gives
    // title 0, address 1, Alipay 2, WeChat 3, button 4. Without one it gives Alipay 0, WeChat 1,
    // button 2.
    setWeChatOffered(false);
}

void PayMethodListModel::setWeChatOffered(bool offered)
{
    // After the first build, repeating the current value does nothing.
    if (!m_rows.isEmpty() && offered == m_weChatOffered)
        return;
    if (m_rows.isEmpty()) {
        beginResetModel();
        if (m_withAddress)
            m_rows << Row{SectionTitle, -1} << Row{Address, -1};
        m_rows << Row{MethodRow, Alipay} << Row{MethodRow, WeChatPay} << Row{PayButtonRow, -1};
        m_weChatOffered = offered;
        endResetModel();
        return;
    }
    // The WeChat row keeps its place either way; it only shows its texts and takes taps while
    // WeChat is there to pay.
    m_weChatOffered = offered;
    // If WeChat disappears while it is chosen, the choice falls back to Alipay, and both method
    // rows repaint their checkmark.
    if (!offered && m_currentRow == WeChatPay) {
        m_currentRow = Alipay;
        changed(MethodRow, Qt::CheckStateRole);
    }
    const QModelIndex weChat = index(rowOf(MethodRow, WeChatPay));
    // No roles are named, so the WeChat row refreshes all of its texts, its picture and its flags.
    emit dataChanged(weChat, weChat);
}

void PayMethodListModel::setCurrentRow(int method)
{
    // Ignores a repeat, a WeChat choice while WeChat is not offered, and any number other than 0
    // or 1.
    if (method == m_currentRow || (method == WeChatPay && !m_weChatOffered) || (method != Alipay && method != WeChatPay))
        return;
    m_currentRow = method;
    changed(MethodRow, Qt::CheckStateRole);
}

void PayMethodListModel::setAddress(const QString &address)
{
    if (address == m_address)
        return;
    m_address = address;
    changed(Address, AddressRole);
}

void PayMethodListModel::setButtonEnabled(bool enabled)
{
    if (enabled == m_buttonEnabled)
        return;
    m_buttonEnabled = enabled;
    changed(PayButtonRow, ButtonEnabledRole);
}

void PayMethodListModel::changed(Kind kind, int role)
{
    // Every row of the kind is signalled. For MethodRow that means both method rows, so the old
    // checkmark clears and the new one shows.
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row).kind == kind)
            emit dataChanged(index(row), index(row), {role});
}

int PayMethodListModel::rowOf(Kind kind, int method) const
{
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row).kind == kind && (method < 0 || m_rows.at(row).method == method))
            return row;
    return -1;
}

int PayMethodListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PayMethodListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        return row.kind;
    case MethodRole:
        return row.method;
    case TableView::ReuseIdentifierRole:
        return identifier(row.kind);
    case AddressRole:
        return m_address;
    case ButtonEnabledRole:
        return m_buttonEnabled;
    case Qt::SizeHintRole:
        // These heights, 36, 80 and 60, match the heights the table registers for the title,
        // address and other cells.
        return QSize(0, row.kind == SectionTitle ? 36 : row.kind == Address ? 80 : 60);
    default:
        break;
    }
    // Without WeChat its row stays in the table and shows nothing.
    if (row.kind == MethodRow && row.method == WeChatPay && !m_weChatOffered)
        return {};
    if (row.kind == MethodRow) {
        const MethodTexts texts = methodTexts(row.method);
        if (role == Qt::DisplayRole)
            return texts.title;
        if (role == DetailRole || role == Qt::AccessibleDescriptionRole)
            return texts.detail;
        if (role == PictureRole)
            return QString::fromLatin1(texts.picture);
        if (role == Qt::CheckStateRole)
            return row.method == m_currentRow ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::DisplayRole && row.kind == SectionTitle)
        return AddressTitle;
    if (role == Qt::DisplayRole && row.kind == PayButtonRow)
        return QStringLiteral("立即支付");
    if (role == Qt::DisplayRole && row.kind == Address)
        return AddressTitle;
    return {};
}

// Returns no flags for the section title and the blank WeChat row. Every other row is enabled but
// not selectable.
Qt::ItemFlags PayMethodListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return Qt::NoItemFlags;
    // The section title is not a row anyone taps, nor is the blank WeChat row.
    const Row &row = m_rows.at(index.row());
    const bool blank = row.kind == MethodRow && row.method == WeChatPay && !m_weChatOffered;
    return row.kind == SectionTitle || blank ? Qt::NoItemFlags : Qt::ItemIsEnabled;
}
