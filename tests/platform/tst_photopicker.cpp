#include "support/AppHarness.h"
#include "support/BusyWorkers.h"
#include "support/PictureFiles.h"

#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/PhotoFile.h"
#include "platform/PhotoPicker.h"
#include "platform/PhotoSourceSheet.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// A screen whose button asks for a photo for its current slot and keeps the last one picked,
// and the last one of each slot.
class PhotoScreen : public ViewController
{
public:
    explicit PhotoScreen(bool allowsEditing)
    {
        setTitle(QStringLiteral("照片"));
        button = new QPushButton(QStringLiteral("选择照片"), this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, allowsEditing] {
            const int asked = slot;
            PhotoSourceSheet::present(
                this, allowsEditing,
                [this, asked](const QImage &photo) {
                    this->photo = photo;
                    photos[asked] = photo;
                    ++picks;
                },
                asked);
        });
    }

    QPushButton *button;
    int slot = 0;
    QImage photo;
    QMap<int, QImage> photos;
    int picks = 0;
};

// The home and settings folders of the desktop moved to a folder of the test's while it lasts.
class HomeFolder
{
public:
    explicit HomeFolder(const QString &path)
        : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")),
          m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(path));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path + QStringLiteral("/.config")));
    }
    ~HomeFolder()
    {
        qputenv("HOME", m_home);
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_config);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

private:
    QByteArray m_home;
    QByteArray m_config;
    bool m_hadConfig;
};
} // namespace

// Choosing a photo: the source sheet, the picker over the window, the picture handed back
// (squared when editing is allowed), and every way of not choosing one leaving the screen's
// photo as it was.
class TestPhotoPicker : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    std::unique_ptr<Window> m_window;
    PhotoScreen *m_screen = nullptr;
    QTemporaryDir m_files;

    void showScreen(bool allowsEditing)
    {
        m_window = std::make_unique<Window>();
        m_screen = new PhotoScreen(allowsEditing);
        m_window->setRootViewController(new NavigationController(m_screen));
        m_window->makeKeyAndVisible();
    }

    // A 40 x 20 picture whose left half is red and right half blue, saved in this format.
    QString picture(const QString &name, const char *format)
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = 0; y < 20; ++y)
            for (int x = 20; x < 40; ++x)
                image.setPixel(x, y, qRgb(0, 0, 255));
        const QString path = m_files.filePath(name);
        image.save(path, format);
        return path;
    }

    // A photo as a 48 MP phone camera takes it: 8000 x 6000, in PhoneColour.
    static inline const QColor PhoneColour = QColor(200, 60, 40);
    QString phonePhoto()
    {
        const QString path = m_files.filePath(QStringLiteral("phone.jpg"));
        return PictureFiles::save(path, PictureFiles::flatJpeg(QSize(8000, 6000), PhoneColour)) ? path : QString();
    }

    // Opens the sheet with the screen's button, chooses "相册" and picks the file.
    void pick(const QString &path)
    {
        openSheetAndTap(QStringLiteral("相册"));
        QVERIFY(AppHarness::pickPhoto(path));
    }

    // The picker on the photo library while it is open: its file dialog, shown.
    static QFileDialog *shownPicker()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

    void openSheetAndTap(const QString &action)
    {
        QTest::mouseClick(m_screen->button, Qt::LeftButton);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->style(), AlertController::Style::ActionSheet);
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), QString());
        QCOMPARE(m_app->alert()->actionTitles(),
                 (QStringList{QStringLiteral("相册"), QStringLiteral("相机"), QStringLiteral("取消")}));
        m_app->tapAlert(action);
    }

private slots:
    void init() { m_app = std::make_unique<AppHarness>(); }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }

    void picksFromTheLibrary_data()
    {
        QTest::addColumn<bool>("allowsEditing");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("JPEG as taken") << false << QStringLiteral("bill.jpg") << QSize(40, 20);
        QTest::newRow("PNG as taken") << false << QStringLiteral("bill.png") << QSize(40, 20);
        QTest::newRow("edited: the centred square") << true << QStringLiteral("face.jpg") << QSize(20, 20);
    }
    void picksFromTheLibrary()
    {
        QFETCH(bool, allowsEditing);
        QFETCH(QString, file);
        QFETCH(QSize, size);
        showScreen(allowsEditing);
        const QString path = picture(file, file.endsWith(QLatin1String("png")) ? "PNG" : "JPEG");

        openSheetAndTap(QStringLiteral("相册"));
        QVERIFY(AppHarness::pickPhoto(path));
        QVERIFY(AppHarness::waitFor([this] { return m_screen->picks == 1; }));
        QCOMPARE(m_screen->photo.size(), size);
        if (allowsEditing) {
            // The square straddles the middle: red on its left, blue on its right.
            QVERIFY(qRed(m_screen->photo.pixel(2, 10)) > 200);
            QVERIFY(qBlue(m_screen->photo.pixel(17, 10)) > 200);
        }
    }

    // A photo of any current phone camera comes at the size the screens use, turned upright:
    // as taken, its long side at most 2048 pixels; edited, a 640-pixel square.
    void phonePhotosComeAtTheSizeUsed_data()
    {
        QTest::addColumn<QString>("file");   // "phone": 48 MP; "turned": 40 x 20, red | blue, to turn a quarter right
        QTest::addColumn<bool>("allowsEditing");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("top");
        QTest::addColumn<QColor>("bottom");
        QTest::newRow("48 MP JPEG as taken") << QStringLiteral("phone") << false << QSize(2048, 1536) << PhoneColour
                                             << PhoneColour;
        QTest::newRow("48 MP JPEG edited") << QStringLiteral("phone") << true << QSize(640, 640) << PhoneColour
                                           << PhoneColour;
        QTest::newRow("turned upright as taken") << QStringLiteral("turned") << false << QSize(20, 40)
                                                 << QColor(Qt::red) << QColor(Qt::blue);
        QTest::newRow("turned upright, edited") << QStringLiteral("turned") << true << QSize(20, 20) << QColor(Qt::red)
                                                << QColor(Qt::blue);
    }
    void phonePhotosComeAtTheSizeUsed()
    {
        QFETCH(QString, file);
        QFETCH(bool, allowsEditing);
        QFETCH(QSize, size);
        QFETCH(QColor, top);
        QFETCH(QColor, bottom);
        QString path = phonePhoto();
        if (file == QLatin1String("turned")) {
            QFile taken(picture(QStringLiteral("turned.jpg"), "JPEG"));
            QVERIFY(taken.open(QIODevice::ReadOnly));
            path = m_files.filePath(QStringLiteral("upright.jpg"));
            QVERIFY(PictureFiles::save(path, PictureFiles::withOrientation(taken.readAll(), 6)));
        }
        showScreen(allowsEditing);
        pick(path);
        QVERIFY(AppHarness::waitFor([this] { return m_screen->picks == 1; }));
        const QImage photo = m_screen->photo;
        QCOMPARE(photo.size(), size);
        QVERIFY2(PictureFiles::nearColour(photo.pixelColor(size.width() / 2, size.height() / 5), top), "top");
        QVERIFY2(PictureFiles::nearColour(photo.pixelColor(size.width() / 2, size.height() * 4 / 5), bottom), "bottom");
    }

    // The photo is read away from the window's thread: while the workers are kept busy the
    // chosen photo waits, and the window goes on all the same (its timers fire, its button
    // opens the sheet again); the photo comes once they are free.
    void theWindowGoesOnWhileThePhotoIsRead()
    {
        showScreen(true);
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        BusyWorkers busy;
        pick(phonePhoto());
        QTRY_VERIFY(m_window->isActiveWindow());

        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start(1);
        QVERIFY(AppHarness::waitFor([&ticks] { return ticks >= 3; }));
        QPushButton *button = m_screen->button;
        AppHarness::clickAt(m_window.get(), button->mapTo(m_window.get(), button->rect().center()));
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("取消"));
        QVERIFY(AppHarness::waitFor([] { return !AlertController::top(); }));
        QCOMPARE(m_screen->picks, 0);

        busy.letGo();
        QVERIFY(AppHarness::waitFor([this] { return m_screen->picks == 1; }));
        QCOMPARE(m_screen->photo.size(), QSize(PhotoFile::EditedSide, PhotoFile::EditedSide));
    }

    // A photo chosen while an earlier one is still being read for the same slot replaces it:
    // only the last one chosen comes, even when the earlier one, larger, would be read last.
    // For another slot both come.
    void aSecondPickWhileOneIsRead_data()
    {
        QTest::addColumn<int>("secondSlot");
        QTest::addColumn<int>("picks");
        QTest::newRow("same slot") << 0 << 1;
        QTest::newRow("another slot") << 1 << 2;
    }
    void aSecondPickWhileOneIsRead()
    {
        QFETCH(int, secondSlot);
        QFETCH(int, picks);
        showScreen(false);
        QImage blue(30, 20, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        const QString second = m_files.filePath(QStringLiteral("second.png"));
        QVERIFY(blue.save(second));

        BusyWorkers busy;
        pick(phonePhoto());
        m_screen->slot = secondSlot;
        pick(second);
        busy.letGo();
        QVERIFY(AppHarness::waitFor([this, picks] { return m_screen->picks >= picks && BusyWorkers::idle(); }));
        QCoreApplication::processEvents();
        QCOMPARE(m_screen->picks, picks);
        QCOMPARE(m_screen->photos.value(secondSlot).size(), QSize(30, 20));
        if (secondSlot != 0)
            QCOMPARE(m_screen->photos.value(0).size(), QSize(2048, 1536));
        QVERIFY(!AlertController::top());
    }

    // A screen left while its photo is read gets nothing and says nothing.
    void leavingWhileThePhotoIsRead()
    {
        m_window = std::make_unique<Window>();
        auto *root = new ViewController;
        auto *navigation = new NavigationController(root);
        m_window->setRootViewController(navigation);
        m_window->makeKeyAndVisible();
        m_screen = new PhotoScreen(false);
        navigation->pushViewController(m_screen, false);
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        const QPointer<PhotoScreen> screen(m_screen);

        BusyWorkers busy;
        pick(phonePhoto());
        QTRY_VERIFY(m_window->isActiveWindow());
        AppHarness::pressKey(m_window.get(), Qt::Key_Escape);
        QVERIFY(AppHarness::waitFor([&screen] { return screen.isNull(); }));
        m_screen = nullptr;
        QCOMPARE(navigation->topViewController(), root);

        busy.letGo();
        QVERIFY(AppHarness::waitFor(&BusyWorkers::idle));
        QCoreApplication::processEvents();
        QVERIFY(!AlertController::top());
        QCOMPARE(navigation->topViewController(), root);
    }

    // The picker opens on the pictures folder, or on the home folder when there is none, with
    // nothing typed into its name field.
    void thePickerOpensOnAFolder_data()
    {
        QTest::addColumn<bool>("picturesFolder");
        QTest::newRow("pictures folder") << true;
        QTest::newRow("no pictures folder") << false;
    }
    void thePickerOpensOnAFolder()
    {
        QFETCH(bool, picturesFolder);
        QTemporaryDir home;
        const HomeFolder moved(home.path());
        if (picturesFolder)
            QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Pictures")));
        showScreen(false);
        openSheetAndTap(QStringLiteral("相册"));
        QVERIFY(AppHarness::waitFor([] { return shownPicker() != nullptr; }));
        QFileDialog *dialog = shownPicker();
        const QString folder = picturesFolder ? home.filePath(QStringLiteral("Pictures")) : home.path();
        QCOMPARE(dialog->directory().absolutePath(), QDir(folder).absolutePath());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QCOMPARE(name->text(), QString());
        QVERIFY(AppHarness::cancelPhotoPicker());
    }

    // The picker is Qt's own file dialog, and it speaks Chinese as the application does: no
    // button or caption of it is in English.
    void pickerSpeaksChinese()
    {
        showScreen(false);
        openSheetAndTap(QStringLiteral("相册"));
        QFileDialog *dialog = nullptr;
        QVERIFY(AppHarness::waitFor([&dialog] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *shown = qobject_cast<QFileDialog *>(widget); shown && shown->isVisible())
                    dialog = shown;
            return dialog != nullptr;
        }));
        QStringList texts;
        for (QAbstractButton *button : dialog->findChildren<QPushButton *>())
            if (button->isVisible() && !button->text().isEmpty())
                texts << button->text();
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        QVERIFY2(texts.size() >= 4, qPrintable(texts.join(QLatin1Char('|'))));
        const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
        for (const QString &text : std::as_const(texts))
            QVERIFY2(!english.match(text).hasMatch(), qPrintable(text));
        QVERIFY(AppHarness::cancelPhotoPicker());
    }

    void notChoosingKeepsThePhoto_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("sheet cancelled") << QStringLiteral("取消");
        QTest::newRow("picker closed") << QStringLiteral("Esc");
        QTest::newRow("not a picture") << QStringLiteral("text");
        QTest::newRow("more pixels than any camera") << QStringLiteral("huge");
        QTest::newRow("camera missing") << QStringLiteral("相机");
    }
    void notChoosingKeepsThePhoto()
    {
        QFETCH(QString, way);
        if (way == QStringLiteral("相机") && PhotoPicker::isSourceTypeAvailable(PhotoPicker::SourceType::Camera))
            QSKIP("This desktop has a camera.");
        showScreen(false);
        const QImage before(8, 8, QImage::Format_RGB32);
        m_screen->photo = before;

        if (way == QStringLiteral("取消")) {
            openSheetAndTap(way);
            QVERIFY(!m_app->alert());
        } else if (way == QLatin1String("Esc")) {
            openSheetAndTap(QStringLiteral("相册"));
            QVERIFY(AppHarness::cancelPhotoPicker());
        } else if (way == QLatin1String("text") || way == QLatin1String("huge")) {
            const QString path = m_files.filePath(QStringLiteral("%1.jpg").arg(way));
            QVERIFY(PictureFiles::save(path, way == QLatin1String("text")
                                                 ? QByteArray("not a picture")
                                                 : PictureFiles::flatJpeg(QSize(20000, 14000), Qt::red)));
            openSheetAndTap(QStringLiteral("相册"));
            QVERIFY(AppHarness::pickPhoto(path));
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->message(), QStringLiteral("无法读取这张图片"));
            m_app->tapAlert(QStringLiteral("确定"));
        } else {
            openSheetAndTap(way);
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->title(), QString());
            QCOMPARE(m_app->alert()->message(), QStringLiteral("相机不可用"));
            QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
            m_app->tapAlert(QStringLiteral("确定"));
        }
        QVERIFY(AppHarness::waitFor([] { return !AlertController::top(); }));
        QCoreApplication::processEvents();
        QCOMPARE(m_screen->picks, 0);
        QCOMPARE(m_screen->photo.size(), before.size());
    }

    // While the picker is up the window behind it takes no click and no key (neither opens a
    // second sheet); however the picker goes, the window is in front again with the focus on
    // the button that asked for the photo.
    void theWindowIsBackInFrontAfterThePicker_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("picks");
        QTest::newRow("picked") << QStringLiteral("pick") << 1;
        QTest::newRow("Esc") << QStringLiteral("Esc") << 0;
        QTest::newRow("window closed") << QStringLiteral("close") << 0;
    }
    void theWindowIsBackInFrontAfterThePicker()
    {
        QFETCH(QString, way);
        QFETCH(int, picks);
        showScreen(false);
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QWindow *window = m_window->windowHandle();
        QPushButton *button = m_screen->button;
        QCoreApplication::processEvents();
        const QPoint onButton = button->mapTo(m_window.get(), button->rect().center());
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, onButton);
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("相册"));
        QVERIFY(AppHarness::waitFor([] { return shownPicker() != nullptr; }));
        QFileDialog *dialog = shownPicker();
        QWindow *dialogWindow = dialog->windowHandle();
        QCOMPARE(QGuiApplication::modalWindow(), dialogWindow);
        QTRY_COMPARE(QGuiApplication::focusWindow(), dialogWindow);
        // A dialog of the window, which a window manager keeps in front of it; a modal dialog
        // to assistive technology.
        QCOMPARE(dialogWindow->type(), Qt::Dialog);
        QCOMPARE(dialogWindow->transientParent(), window);
        QAccessibleInterface *described = QAccessible::queryAccessibleInterface(dialog);
        QVERIFY(described);
        QCOMPARE(described->role(), QAccessible::Dialog);
        QVERIFY(described->state().modal);

        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, onButton);
        QTest::keyClick(window, Qt::Key_Return);
        QTest::qWait(50);
        QVERIFY(!m_app->alert());

        if (way == QLatin1String("pick"))
            QVERIFY(AppHarness::pickPhoto(picture(QStringLiteral("bill.png"), "PNG")));
        else if (way == QLatin1String("Esc"))
            QTest::keyClick(dialogWindow, Qt::Key_Escape);
        else
            QVERIFY(dialogWindow->close());
        QTRY_VERIFY(!shownPicker());
        QTRY_VERIFY(m_window->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), m_screen->button);
        QVERIFY(!QGuiApplication::modalWindow());
        QTRY_COMPARE(m_screen->picks, picks);
    }

    // A window that goes while its picker is open takes the picker with it.
    void windowGoneWhilePicking()
    {
        showScreen(false);
        openSheetAndTap(QStringLiteral("相册"));
        QPointer<QFileDialog> dialog;
        QVERIFY(AppHarness::waitFor([&dialog] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *found = qobject_cast<QFileDialog *>(widget); found && found->isVisible())
                    dialog = found;
            return !dialog.isNull();
        }));
        m_screen = nullptr;
        m_window.reset();
        QVERIFY(AppHarness::waitFor([&dialog] { return dialog.isNull(); }));
    }
};

QTEST_MAIN(TestPhotoPicker)
#include "tst_photopicker.moc"
