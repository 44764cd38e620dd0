/*
 * Shows an insurance order's document photos as screen-sized pages stacked in a scroll area that
 * moves one whole page at a time, either by wheel or through scrollToPage. viewDidLoad builds nine
 * sets of picture, button and state label, lays them out, then asks the server which photos it
 * already has. The reply decides how many pages can be reached (nine or five) and loads the known
 * photos into their slots. A button tap stores its tag and opens the photo source sheet; the
 * picked photo replaces the sample and is posted alone, and each answer updates that slot's state
 * text. Each picture's "sample" property tells layoutPages whether it may rescale the sample, so
 * it is cleared before a real photo goes in.
 */
#include "PostImageVC.h"

#include "platform/FittedPicture.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/Labels.h"
#include "platform/NavigationController.h"
#include "platform/PhotoSourceSheet.h"
#include "platform/ProgressHUD.h"
#include "platform/Theme.h"
#include "shell/ApiReply.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// A picture address shorter than this is the server's way of saying "no photo yet".
constexpr int MinimumAddressLength = 6;

// Slots count from 0 and the sample files from 1, so slot 0 gives "baoxian1.jpg" and slot 8 gives
// "baoxian9.jpg".
QString sampleName(int slot)
{
    return QStringLiteral("baoxian%1.jpg").arg(slot + 1);
}

// Turns wheel notches into whole pages, as paging by a swipe does.
class PageWheel : public QObject
{
public:
    PageWheel(PostImageVC *screen, QObject *parent) : QObject(parent), m_screen(screen) {}

protected:
    // Installed on the scroll area's viewport, so it sees wheel events before the area could
    // scroll by pixels.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return QObject::eventFilter(watched, event);
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // Only the sign counts, so any notch or trackpad burst moves exactly one page; a negative
        // delta (wheel turned down) goes to the next page, and scrollToPage clamps the result.
        if (delta != 0)
            m_screen->scrollToPage(m_screen->currentPage() + (delta < 0 ? 1 : -1));
        // Every wheel event is consumed, including horizontal ones with a zero vertical delta, so
        // the area never scrolls freely to a spot between pages.
        return true;
    }

private:
    PostImageVC *m_screen;
};

} // namespace

PostImageVC::PostImageVC(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("PostImageVC"));
    setTitle(QStringLiteral("上传照片"));
}

const QStringList &PostImageVC::imgNameArray()
{
    // Built once on first call and shared afterwards; index i is the upload part name for slot i,
    // for example slot 4 sends "cjh".
    static const QStringList names{QStringLiteral("xsz_z"),
                                   QStringLiteral("xsz_f"),
                                   QStringLiteral("sfz_z"),
                                   QStringLiteral("sfz_f"),
                                   QStringLiteral("cjh"),
                                   QStringLiteral("zhengqianfang"),
                                   QStringLiteral("zhengqianfang_zuoce"),
                                   QStringLiteral("zhengqianfang_youce"),
                                   QStringLiteral("zhenghoufang")};
    return names;
}

void PostImageVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    // Both scroll bars are off and the content is not resizable, so only layoutPages sets the
    // content size and only scrollToPage moves it.
    m_scrollView = new QScrollArea(this);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setWidgetResizable(false);
    // The filter is parented to this screen, so it is destroyed together with it.
    m_scrollView->viewport()->installEventFilter(new PageWheel(this, this));
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("pages"));
    Theme::setRole(m_content, "whitePanel");
    m_content->setAttribute(Qt::WA_StyledBackground);

    for (int slot = 0; slot < SlotCount; ++slot) {
        // Samples and photos alike are shown whole, at their own proportions.
        auto *picture = new FittedPicture(m_content);
        picture->setObjectName(QStringLiteral("picture%1").arg(slot));
        // Pictures are tagged 600 to 608 and buttons 700 to 708; buttonClick gets the button tag,
        // and chooseImage subtracts ButtonTagBase to get the slot back.
        picture->setProperty("tag", PictureTagBase + slot);
        Theme::setRole(picture, "samplePicture");
        picture->setAttribute(Qt::WA_StyledBackground);
        m_pictures.append(picture);

        auto *button = new QPushButton(QStringLiteral("上传照片"), m_content);
        button->setObjectName(QStringLiteral("uploadButton%1").arg(slot));
        button->setProperty("tag", ButtonTagBase + slot);
        button->setAccessibleName(QStringLiteral("上传照片%1").arg(slot + 1));
        Theme::setRole(button, "roundedBarPicture");
        connect(button, &QPushButton::clicked, this, [this, slot] { buttonClick(ButtonTagBase + slot); });
        m_buttons.append(button);

        QLabel *state = Labels::plain(QStringLiteral("uploadState%1").arg(slot), "uploadState", m_content);
        state->setAlignment(Qt::AlignCenter);
        m_states.append(state);
    }
    m_scrollView->setWidget(m_content);
    // Laying out before the request shows the default five pages at once; the reply may later
    // widen this to nine through setSumCount.
    layoutPages();
    loadData();
}

void PostImageVC::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // Resizes can arrive before viewDidLoad has built the scroll area, and layoutPages would
    // dereference it.
    if (m_scrollView)
        layoutPages();
}

// Every page is the screen's size; only the first sumCount pages lie inside the content.
void PostImageVC::layoutPages()
{
    // The page is read before any geometry changes, so a resize keeps the same page on screen
    // instead of a pixel offset that no longer lines up.
    const int page = currentPage();
    m_scrollView->setGeometry(rect());
    const int w = width();
    const int h = height();
    for (int slot = 0; slot < SlotCount; ++slot) {
        // Page slot starts at slot * h. For example, with w 400 and h 800, slot 2's picture sits
        // at y 1610 with size 370 by 666, its button at y 2286 and its state at y 2330.
        m_pictures.at(slot)->setGeometry(15, slot * h + 10, w - 30, h - 134);
        // A sample is reloaded at the new picture size; a real photo, marked by "sample" false, is
        // left as it is.
        if (m_pictures.at(slot)->pixmap().isNull() || m_pictures.at(slot)->property("sample").toBool()) {
            m_pictures.at(slot)->setPixmap(Image::named(sampleName(slot), m_pictures.at(slot)->size(), Qt::KeepAspectRatio));
            m_pictures.at(slot)->setProperty("sample", true);
        }
        m_buttons.at(slot)->setGeometry(15, (slot + 1) * h - 114, w - 30, 40);
        m_states.at(slot)->setGeometry(15, (slot + 1) * h - 70, w - 30, 24);
        // Pages beyond the order's photos cannot be reached, and nothing of them is shown.
        for (QWidget *part : {static_cast<QWidget *>(m_pictures.at(slot)), static_cast<QWidget *>(m_buttons.at(slot)),
                              static_cast<QWidget *>(m_states.at(slot))})
            part->setVisible(slot < m_sumCount);
    }
    // The content is exactly sumCount pages tall, so the scroll range ends at the last reachable
    // page; for five pages of 800 that is 4000.
    m_content->resize(w, m_sumCount * h);
    m_scrollView->verticalScrollBar()->setPageStep(qMax(1, h));
    scrollToPage(page);
}

int PostImageVC::currentPage() const
{
    // The height is floored at 1 so a screen not yet sized cannot divide by zero.
    const int h = qMax(1, height());
    // Adding half a page rounds to the nearest page; with h 800, a value of 1300 gives (1300 +
    // 400) / 800 = 2.
    return m_scrollView ? (m_scrollView->verticalScrollBar()->value() + h / 2) / h : 0;
}

void PostImageVC::scrollToPage(int page)
{
    if (!m_scrollView)
        return;
    const int last = m_sumCount - 1;
    // The page is clamped to 0 through sumCount - 1 before it becomes a pixel offset; with five
    // pages, page 7 becomes 4, that is 4 * height().
    m_scrollView->verticalScrollBar()->setValue(qBound(0, page, last) * height());
}

void PostImageVC::setSumCount(int count)
{
    m_sumCount = count;
    // A new count changes which pages are visible and how tall the content is, so the layout is
    // rebuilt at once.
    layoutPages();
}

void PostImageVC::loadData()
{
    const Params params{{QStringLiteral("token"), IsLogin::sharedManager()->username},
                        {QStringLiteral("baoxian_id"), m_idStr}};
    // The reply goes to infoArrived, and a transport error goes to infoFailed.
    HttpRequest::post(
        MainApi::url(QStringLiteral("baoxian_pic_info")), this, params,
        [this](const QJsonValue &reply) { infoArrived(reply); }, [this](const HttpError &) { infoFailed(); }, this);
}

// Orders with the vehicle damage cover need nine photos, others five. The photos the server
// already has are shown in their slots; a shorter list fills the slots it covers.
void PostImageVC::infoArrived(const QJsonValue &value)
{
    const ApiReply reply(value);
    if (!reply.isObject() || !reply.isSuccess() || !reply.data().isObject()) {
        infoFailed();
        return;
    }
    const QJsonValue data = reply.data();
    // A non-zero "is_xian_clssx" opens all nine pages; zero or a missing value keeps five.
    setSumCount(Json::integer(data, QStringLiteral("is_xian_clssx")) != 0 ? SlotCount : ShortCount);
    const QJsonArray pictures = Json::array(data, QStringLiteral("baoxian_pic"));
    for (int slot = 0; slot < SlotCount && slot < pictures.size(); ++slot) {
        const QString address = Json::text(pictures.at(slot));
        // An address that is too short leaves the sample and an empty state label in that slot.
        if (address.size() < MinimumAddressLength)
            continue;
        // Cleared before loading so later layouts do not overwrite the loaded photo with the
        // sample.
        m_pictures.at(slot)->setProperty("sample", false);
        // The loop runs to SlotCount rather than sumCount, so a photo for a hidden page is still
        // loaded and marked as sent.
        ImageLoader::shared().load(m_pictures.at(slot), address, sampleName(slot));
        m_states.at(slot)->setText(SentText);
    }
}

void PostImageVC::infoFailed()
{
    // Without the server's answer only the first five pages are offered.
    setSumCount(ShortCount);
    ReplyTip::show(this, InfoFailedMessage);
}

void PostImageVC::buttonClick(int tag)
{
    m_cuttentTag = tag;
    chooseImage();
}

void PostImageVC::chooseImage()
{
    // For example, tag 703 gives slot 3.
    const int slot = m_cuttentTag - ButtonTagBase;
    PhotoSourceSheet::present(
        this, false,
        [self = QPointer<PostImageVC>(this), slot](const QImage &photo) {
            // The sheet may return after the screen is gone; the QPointer is then null and the
            // photo is dropped.
            if (self)
                self->upload(slot, photo);
        },
        slot);
}

// The photo shows in its slot at once and goes to the server on its own; several may be on
// their way together.
void PostImageVC::upload(int slot, const QImage &photo)
{
    // An out-of-range slot or an empty image from the sheet changes nothing and sends nothing.
    if (slot < 0 || slot >= SlotCount || photo.isNull())
        return;
    QLabel *picture = m_pictures.at(slot);
    // Cleared before the pixmap is set so that layoutPages keeps the user's photo.
    picture->setProperty("sample", false);
    picture->setPixmap(QPixmap::fromImage(photo));
    m_states.at(slot)->setText(SendingText);
    const Params params{{QStringLiteral("token"), IsLogin::sharedManager()->username},
                        {QStringLiteral("baoxian_id"), m_idStr}};
    ProgressHUD::show(this);
    // The order token and order id go as fields, with one JPEG part named after the slot; slot is
    // captured so each answer updates its own page even when several uploads overlap.
    HttpRequest::postMultipart(
        MainApi::url(QStringLiteral("baoxian_pic_upload")), this, params,
        {HttpRequest::jpegPart(imgNameArray().at(slot), photo)},
        [this, slot](const QJsonValue &reply) { uploadAnswered(slot, reply); },
        [this, slot](const HttpError &) { uploadFailed(slot); }, this);
}

// A photo counts as received only when the server says so; "data" 0 means the order has
// every photo it needs.
void PostImageVC::uploadAnswered(int slot, const QJsonValue &value)
{
    const ApiReply reply(value);
    // A reply that is not an object or has no code is handled like a transport failure, with the
    // generic message.
    if (!reply.isObject() || !reply.hasCode()) {
        uploadFailed(slot);
        return;
    }
    if (!reply.isSuccess()) {
        m_states.at(slot)->setText(NotSentText);
        // The server's own message is preferred, and the generic one is used only when it is
        // empty.
        ReplyTip::show(this, reply.msg().isEmpty() ? UploadFailedMessage : reply.msg());
        return;
    }
    m_states.at(slot)->setText(SentText);
    // Only the "data" field of the reply decides whether the all-sent tip appears.
    tip(reply.object().value(QLatin1String("data")));
}

void PostImageVC::uploadFailed(int slot)
{
    m_states.at(slot)->setText(NotSentText);
    ReplyTip::show(this, UploadFailedMessage);
}

void PostImageVC::tip(const QJsonValue &data)
{
    // The tip appears only when "data" is present, non-null, non-empty as text and equal to 0; any
    // other count means photos are still missing.
    if (data.isUndefined() || data.isNull() || Json::text(data).isEmpty() || Json::integer(data) != 0)
        return;
    ReplyTip::show(this, AllSentMessage, [self = QPointer<PostImageVC>(this)] {
        if (!self)
            return;
        // The callback is copied to a local first, so running it does not depend on the screen
        // still existing after the pop.
        const std::function<void()> done = self->m_allPostBlock;
        if (self->navigationController())
            self->navigationController()->popViewController();
        if (done)
            done();
    });
}
