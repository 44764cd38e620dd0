#include "support/AppHarness.h"

#include "platform/AlertController.h"
#include "platform/NavigationController.h"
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
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// A screen whose button asks for a photo and keeps the last one picked.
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
            PhotoSourceSheet::present(this, allowsEditing, [this](const QImage &photo) {
                this->photo = photo;
                ++picks;
            });
        });
    }

    QPushButton *button;
    QImage photo;
    int picks = 0;
};

// The home and settings folders of the desktop moved to a folder of the test's while it lasts.
class HomeFolder
{
public:
    explicit HomeFolder(const QString &path)
        : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")), m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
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
        } else if (way == QLatin1String("text")) {
            QFile notes(m_files.filePath(QStringLiteral("notes.jpg")));
            QVERIFY(notes.open(QIODevice::WriteOnly));
            notes.write("not a picture");
            notes.close();
            openSheetAndTap(QStringLiteral("相册"));
            QVERIFY(AppHarness::pickPhoto(notes.fileName()));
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
        QCOMPARE(m_screen->picks, picks);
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
