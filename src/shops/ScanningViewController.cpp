#include "ScanningViewController.h"

#include "platform/AlertController.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/RepeatingTimer.h"
#include "platform/Theme.h"
#include "platform/VideoPreview.h"

#include <QLabel>
#include <QPointer>
#include <QUrlQuery>

namespace {
constexpr int LineTickMs = 20;
constexpr int LineInset = 5;
constexpr int LineStep = 2;
constexpr int HintMargin = 10;   // kept clear on the hint's right
} // namespace

ScanningViewController::ScanningViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("ScanningViewController"));
    setTitle(QStringLiteral("扫描"));
}

ScanningViewController::~ScanningViewController() = default;

QRectF ScanningViewController::rectOfInterestByScanViewRect(const QRectF &frame, const QSizeF &view)
{
    const double width = view.width();
    const double height = view.height();
    if (width <= 0 || height <= 0)
        return {};
    return QRectF(((height - frame.height()) / 2) / height, ((width - frame.width()) / 2) / width,
                  frame.height() / height, frame.width() / width);
}

std::optional<QString> ScanningViewController::referralCode(const QString &text)
{
    if (!text.contains(QLatin1String("&id=")))
        return std::nullopt;
    // The parameters after the "?" of an address, else the whole text.
    const qsizetype question = text.indexOf(QLatin1Char('?'));
    const QUrlQuery query(question >= 0 ? text.mid(question + 1) : text);
    return query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
}

QRect ScanningViewController::frameRect() const
{
    // A square of whole pixels, centred on the view.
    const int side = qRound(frameSide(width()));
    return QRect((width() - side) / 2, (height() - side) / 2, side, side);
}

void ScanningViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);

    // The camera's picture lies under everything else.
    m_preview = new VideoPreview(this);
    m_preview->setObjectName(QStringLiteral("preview"));

    m_hint = new QLabel(QStringLiteral("将条码二维码放入框中就能自动扫描"), this);
    m_hint->setObjectName(QStringLiteral("hintLabel"));
    Theme::setRole(m_hint, "lightTitle");
    m_hint->setWordWrap(true);

    m_imageView = new QLabel(this);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setScaledContents(true);
    m_line = new QLabel(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setScaledContents(true);

    m_unavailable = new QLabel(QStringLiteral("相机不可用"), this);
    m_unavailable->setObjectName(QStringLiteral("cameraUnavailable"));
    Theme::setRole(m_unavailable, "lightTitle");
    m_unavailable->setAlignment(Qt::AlignCenter);
    m_unavailable->hide();

    m_upOrdown = false;
    m_num = 0;
    m_timer = new RepeatingTimer(LineTickMs, [this] { animation1(); }, this);
    m_timer->start();
    layoutParts();
}

void ScanningViewController::viewWillAppear(bool)
{
    setupCamera();
    if (m_timer->isPaused())
        m_timer->start();
}

// Leaving the screen stops the camera and the scan line.
void ScanningViewController::viewWillDisappear(bool)
{
    if (m_scanner)
        m_scanner->stopRunning();
    m_timer->stop();
}

void ScanningViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (isViewLoaded())
        layoutParts();
}

// A new capture set-up on every appearance, until a code has been read.
void ScanningViewController::setupCamera()
{
    if (m_done)
        return;
    delete m_scanner;
    m_scanner = new CodeScanner(this);
    const bool camera = m_scanner->addCameraInput();
    m_scanner->setCodeTypes({ScannedCode::Type::EAN13, ScannedCode::Type::EAN8, ScannedCode::Type::Code128,
                             ScannedCode::Type::QR});
    updateReadingArea();
    // Each picture first goes to the preview and moves the reading area onto it, then is read.
    connect(m_scanner, &CodeScanner::frameChanged, this, [this](const QImage &picture) {
        m_preview->setPicture(picture);
        updateReadingArea();
    });
    connect(m_scanner, &CodeScanner::codesRead, this, &ScanningViewController::codesRead);
    // No camera: the frame and the line stay over an empty picture, and the user is told why.
    m_unavailable->setVisible(!camera);
    setOverView();
    m_imageView->raise();
    m_line->raise();
    m_hint->raise();
    m_unavailable->raise();
    m_scanner->startRunning();
}

// The shade around the frame: four grey, half-transparent panels.
void ScanningViewController::setOverView()
{
    while (m_shades.size() < 4) {
        auto *shade = new QWidget(this);
        shade->setObjectName(QStringLiteral("shade%1").arg(m_shades.size()));
        Theme::setRole(shade, "scanShade");
        shade->setAttribute(Qt::WA_StyledBackground);
        shade->show();
        m_shades.append(shade);
    }
    const QRect frame = m_imageView->geometry();
    const int a = frame.x();
    const int b = frame.y();
    const int w = width();
    const int h = height();
    m_shades.at(0)->setGeometry(0, 0, w, b);                                            // above
    m_shades.at(1)->setGeometry(0, b, a, frame.height());                               // left
    m_shades.at(2)->setGeometry(0, b + frame.height(), w, h - b - frame.height());      // below
    m_shades.at(3)->setGeometry(a + frame.width(), b, w - a - frame.width(), frame.height());   // right
}

void ScanningViewController::layoutParts()
{
    m_preview->setGeometry(rect());
    m_preview->lower();
    // 290 wide, less on a view too narrow for it (the text then takes its second line).
    m_hint->setGeometry(60, 50, qMin(290, width() - 60 - HintMargin), 50);
    const QRect frame = frameRect();
    m_imageView->setGeometry(frame);
    m_imageView->setPixmap(Image::named(QStringLiteral("scanscanBg.png"), frame.size()));
    const QSize lineSize(frame.width() - 2 * LineInset, 1);
    m_line->setPixmap(Image::named(QStringLiteral("scanLine@2x.png"), lineSize));
    placeLine();
    m_unavailable->setGeometry(0, frame.bottom() + 16, width(), 30);
    if (!m_shades.isEmpty())
        setOverView();
    updateReadingArea();
}

// The code is read where the frame shows it: the frame's place on the camera's picture, which
// the preview shows cropped to the view. Before the first picture the frame's place on the
// view stands in.
void ScanningViewController::updateReadingArea()
{
    if (!m_scanner)
        return;
    const QRect frame = m_imageView->geometry();
    const QSize picture = m_preview->picture().size();
    if (picture.isEmpty()) {
        m_scanner->setRectOfInterest(rectOfInterestByScanViewRect(frame, size()));
        return;
    }
    const QRectF area = VideoPreview::pictureArea(frame.translated(-m_preview->pos()), picture, m_preview->size());
    // The reader takes its rectangle sideways.
    m_scanner->setRectOfInterest(QRectF(area.y(), area.x(), area.height(), area.width()));
}

void ScanningViewController::placeLine()
{
    const QRect frame = m_imageView->geometry();
    m_line->setGeometry(frame.x() + LineInset, frame.y() + LineInset + LineStep * m_num,
                        frame.width() - 2 * LineInset, 1);
}

// One tick of the scan line: 2 points down each tick to the bottom of the frame, then back up.
void ScanningViewController::animation1()
{
    const int bottom = sweepTicks(frameSide(width()));
    if (!m_upOrdown) {
        ++m_num;
        if (m_num >= bottom)
            m_upOrdown = true;
    } else {
        --m_num;
        if (m_num <= 0)
            m_upOrdown = false;
    }
    placeLine();
}

void ScanningViewController::codesRead(const QList<ScannedCode> &codes)
{
    // The first report ends the scanning, whatever it holds.
    if (m_done)
        return;
    m_done = true;
    m_scanner->stopRunning();
    const QString text = codes.isEmpty() ? QString() : codes.first().text;
    const std::optional<QString> code = referralCode(text);
    QPointer<ScanningViewController> self(this);
    if (!code) {
        AlertController *alert = AlertController::alert(QString(), QStringLiteral("此二维码无法识别"));
        alert->addAction(QStringLiteral("确定"), AlertController::ActionStyle::Cancel, [self] {
            if (self && self->navigationController())
                self->navigationController()->popViewController(true);
        });
        alert->present(this);
        return;
    }
    // The screen goes first; the code then opens what the opener wants.
    const auto result = block;
    if (navigationController())
        navigationController()->popViewController(false);
    if (result)
        result(*code);
}
