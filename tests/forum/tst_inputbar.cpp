#include "support/AppHarness.h"

#include "forum/JiShuDetail.h"
#include "forum/KWInputBar.h"
#include "platform/AlertController.h"
#include "platform/Keyboard.h"
#include "platform/NotificationCenter.h"
#include "shell/LoginGate.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Remembers what the bar handed over.
struct Recorder : KWInputBarDelegate
{
    QStringList texts;
    bool take = true;
    bool inputBar(KWInputBar *, QAbstractButton *, const QString &inputString) override
    {
        texts.append(inputString);
        return take;
    }
};
} // namespace

// The comment bar on the technique detail, the simplest screen that holds one: what "发送"
// hands over, what it refuses, and how the bar follows the keyboard.
class TestInputBar : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    JiShuDetail *m_screen = nullptr;
    Recorder m_recorder;

    KWInputBar *bar() const { return m_screen->inputBar(); }

    // The bar's bottom edge in window coordinates.
    int barBottom() const { return bar()->mapTo(m_app->window(), QPoint(0, bar()->height())).y(); }

    void focusText()
    {
        QTest::mouseClick(bar()->textField()->viewport(), Qt::LeftButton);
        QTRY_VERIFY(bar()->textField()->hasFocus());
    }

private slots:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->launchToTabBar();
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
        m_screen = new JiShuDetail;
        LoginGate::push(m_app->topScreen(), m_screen);
        QTRY_COMPARE(m_app->topScreen(), m_screen);
        // Pushed with the tab bar hidden, the screen reaches the bottom of the window.
        QTRY_COMPARE(m_screen->mapTo(m_app->window(), QPoint(0, m_screen->height())).y(), m_app->window()->height());
        m_recorder = Recorder();
        bar()->setDelegate(&m_recorder);
    }

    void cleanup() { m_app.reset(); }

    void setUpAsTheForumUsesIt()
    {
        QCOMPARE(bar()->placeLabel()->text(), QStringLiteral("我也说一句..."));
        QVERIFY(bar()->placeLabel()->isVisibleTo(bar()));
        QCOMPARE(bar()->sendBtn()->text(), QStringLiteral("发送"));
        QCOMPARE(barBottom(), m_app->window()->height());
        QVERIFY(bar()->clearInputWhenSend);
        QVERIFY(bar()->resignFirstResponderWhenSend);
    }

    void sendLimit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("200") << QString(200, QLatin1Char('a')) << true;
        QTest::newRow("201") << QString(201, QLatin1Char('a')) << false;
        QTest::newRow("100 emoji are 200 units") << QString::fromUtf8("😀").repeated(100) << true;
        QTest::newRow("101 emoji") << QString::fromUtf8("😀").repeated(101) << false;
    }
    void sendLimit()
    {
        QFETCH(QString, text);
        QFETCH(bool, handedOver);
        focusText();
        bar()->setText(text);
        QTest::mouseClick(bar()->sendBtn(), Qt::LeftButton);
        if (handedOver) {
            QCOMPARE(m_recorder.texts, QStringList{text});
            QCOMPARE(bar()->text(), QString());
            QVERIFY(bar()->placeLabel()->isVisibleTo(bar()));
            QVERIFY(!bar()->textField()->hasFocus());
            QVERIFY(!m_app->alert());
        } else {
            // Refused with a short message; the text stays for the user to shorten.
            QVERIFY(m_recorder.texts.isEmpty());
            QCOMPARE(bar()->text(), text);
            QVERIFY(m_app->waitForAlert());
            QVERIFY(m_app->alert()->message().contains(QStringLiteral("200")));
            m_app->tapAlert(QStringLiteral("确定"));
        }
    }

    void typingHidesThePlaceholder()
    {
        focusText();
        QTest::keyClicks(bar()->textField(), QStringLiteral("ab"));
        QVERIFY(!bar()->placeLabel()->isVisibleTo(bar()));
        QTest::keyClick(bar()->textField(), Qt::Key_Backspace);
        QTest::keyClick(bar()->textField(), Qt::Key_Backspace);
        QVERIFY(bar()->placeLabel()->isVisibleTo(bar()));
    }

    void refusedTextStaysWithTheKeyboard()
    {
        m_recorder.take = false;
        focusText();
        QTest::keyClicks(bar()->textField(), QStringLiteral("keep me"));
        QTest::mouseClick(bar()->sendBtn(), Qt::LeftButton);
        QCOMPARE(m_recorder.texts, QStringList{QStringLiteral("keep me")});
        QCOMPARE(bar()->text(), QStringLiteral("keep me"));
    }

    void withoutDelegateStillClears()
    {
        bar()->setDelegate(nullptr);
        bar()->setText(QStringLiteral("gone"));
        QTest::mouseClick(bar()->sendBtn(), Qt::LeftButton);
        QCOMPARE(bar()->text(), QString());
    }

    // Focus in the text field brings up the phone's keyboard: the bar rises until its bottom
    // meets the keyboard's top, follows a keyboard that changes height, and goes back down
    // when the keyboard goes.
    void followsTheKeyboard()
    {
        const QRect rest = bar()->geometry();
        const QSize window = m_app->window()->size();
        focusText();
        QTRY_COMPARE(barBottom(), window.height() - Keyboard::Height);

        const QRect taller(0, window.height() - 258, window.width(), 258);
        NotificationCenter::defaultCenter().post(Keyboard::WillShowNotification, taller);
        QCOMPARE(barBottom(), taller.y());   // at once: the bar was already up

        QTest::keyClicks(bar()->textField(), QString(20, QLatin1Char('x')));
        QTest::mouseClick(bar()->sendBtn(), Qt::LeftButton);   // gives up the keyboard
        QTRY_COMPARE(bar()->geometry(), rest);
        QCOMPARE(bar()->originalFrame(), rest);
    }
};

QTEST_MAIN(TestInputBar)
#include "tst_inputbar.moc"
