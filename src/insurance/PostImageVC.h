#pragma once

#include "platform/ViewController.h"

#include <QList>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

// "上传照片": the document photos of an insurance order, one page per photo, paged from top
// to bottom. Each page shows a sample of what to photograph and "上传照片"; a picked photo
// takes the sample's place and is sent at once ("baoxian_pic_upload"). Orders with the
// vehicle damage cover need all nine photos, others the first five ("baoxian_pic_info"
// tells which). When the server has them all, "已全部上传" and its "确定" run allPostBlock
// and return.
class PostImageVC : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(QString idStr READ idStr WRITE setIdStr)
public:
    static constexpr int SlotCount = 9;
    static constexpr int ShortCount = 5;
    static constexpr int PictureTagBase = 600;
    static constexpr int ButtonTagBase = 700;
    static inline const QString AllSentMessage = QStringLiteral("已全部上传");
    static inline const QString InfoFailedMessage = QStringLiteral("未能获取照片信息，暂只显示前5项，请稍后重试");
    static inline const QString UploadFailedMessage = QStringLiteral("照片上传失败，请重新选择该照片上传");
    static inline const QString SentText = QStringLiteral("已上传");
    static inline const QString SendingText = QStringLiteral("上传中...");
    static inline const QString NotSentText = QStringLiteral("上传失败，请重新上传");

    explicit PostImageVC(QWidget *parent = nullptr);

    QString idStr() const { return m_idStr; }
    void setIdStr(const QString &idStr) { m_idStr = idStr; }
    void setAllPostBlock(std::function<void()> block) { m_allPostBlock = std::move(block); }

    // The file part names of the nine photos, in page order.
    static const QStringList &imgNameArray();

    int sumCount() const { return m_sumCount; }
    QScrollArea *scrollView() const { return m_scrollView; }
    QLabel *pictureView(int slot) const { return m_pictures.value(slot); }
    QPushButton *uploadButton(int slot) const { return m_buttons.value(slot); }
    QLabel *stateLabel(int slot) const { return m_states.value(slot); }
    // The page shown now (0 for the first).
    int currentPage() const;
    // Scrolls to a page, as paging through would; pages beyond sumCount() cannot be reached.
    void scrollToPage(int page);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPages();
    void loadData();
    void infoArrived(const QJsonValue &reply);
    void infoFailed();
    void setSumCount(int count);
    void buttonClick(int tag);
    void chooseImage();
    void upload(int slot, const QImage &photo);
    void uploadAnswered(int slot, const QJsonValue &reply);
    void uploadFailed(int slot);
    void tip(const QJsonValue &data);

    QString m_idStr;
    std::function<void()> m_allPostBlock;
    int m_sumCount = ShortCount;
    int m_cuttentTag = 0;
    QScrollArea *m_scrollView = nullptr;
    QWidget *m_content = nullptr;
    QList<QLabel *> m_pictures;
    QList<QPushButton *> m_buttons;
    QList<QLabel *> m_states;
};
