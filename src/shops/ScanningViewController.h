#pragma once

#include "platform/CodeScanner.h"
#include "platform/ViewController.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class RepeatingTimer;
class VideoPreview;

// The "扫描" screen: the camera's picture filling the view (cropped, never stretched) with a
// square scan frame in the middle, the area around it shaded, and a scan line sweeping down and up the frame. The first code read stops
// the camera: a code holding a referral code ("…&id=CODE") closes the screen and hands the
// code to `block`; any other code says "此二维码无法识别" and closes the screen. A code is read
// when its middle lies in the frame, however large it is. Without a camera the screen says so
// under the frame.
class ScanningViewController : public ViewController
{
    Q_OBJECT
public:
    explicit ScanningViewController(QWidget *parent = nullptr);
    ~ScanningViewController() override;

    // Takes the referral code; set by the opener before the screen is shown.
    std::function<void(const QString &code)> block;

    // The side of the scan frame on a view this wide: half the width plus 30.
    static double frameSide(double viewWidth) { return viewWidth / 2 + 30; }
    // The scan line's steps from the top of the frame to the bottom.
    static int sweepTicks(double side) { return int((side - 10) / 2); }
    // The reader's rectangle for the frame on a view of this size, normalised and sideways as
    // the code reader takes it.
    static QRectF rectOfInterestByScanViewRect(const QRectF &frame, const QSizeF &view);
    // The referral code in a code's text: the value of its "id" parameter. None when the text
    // holds no "&id=".
    static std::optional<QString> referralCode(const QString &text);

    CodeScanner *scanner() const { return m_scanner; }
    RepeatingTimer *timer() const { return m_timer; }
    QLabel *line() const { return m_line; }
    QLabel *imageView() const { return m_imageView; }
    QList<QWidget *> shades() const { return m_shades; }
    QLabel *unavailableLabel() const { return m_unavailable; }
    VideoPreview *preview() const { return m_preview; }
    int num() const { return m_num; }
    bool upOrdown() const { return m_upOrdown; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect frameRect() const;
    void setupCamera();
    void setOverView();
    void layoutParts();
    void updateReadingArea();
    void placeLine();
    void animation1();
    void codesRead(const QList<ScannedCode> &codes);

    CodeScanner *m_scanner = nullptr;
    VideoPreview *m_preview = nullptr;
    QLabel *m_hint = nullptr;
    QLabel *m_imageView = nullptr;
    QLabel *m_line = nullptr;
    QLabel *m_unavailable = nullptr;
    QList<QWidget *> m_shades;
    RepeatingTimer *m_timer = nullptr;
    bool m_upOrdown = false;
    qint32 m_num = 0;
    bool m_done = false;
};
