#include "support/AppHarness.h"

#include "platform/ImageLoader.h"
#include "shops/RecommendShopListModel.h"

#include <QSignalSpy>
#include <QTest>

// The home list's logos: asked for once while they load, and asked for again when the
// picture memory has let them go.
class TestShopLogos : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

private slots:
    void init()
    {
        ImageLoader::shared().clear();
        m_app = std::make_unique<AppHarness>();
    }
    void cleanup()
    {
        m_app.reset();
        ImageLoader::shared().clear();
    }

    void logoLetGoIsAskedForAgain()
    {
        m_app->server().respond(QStringLiteral("/logo.png"), ScriptedResponse::picture(Qt::green));
        RecommendShopModel shop;
        shop.shop_logo = m_app->server().baseUrl() + QStringLiteral("/logo.png");
        RecommendShopListModel model;
        model.setShops({shop});
        const QModelIndex row = model.index(0);
        QSignalSpy arrived(&model, &QAbstractItemModel::dataChanged);

        QVERIFY(row.data(RecommendShopListModel::LogoRole).isNull());
        QVERIFY(row.data(RecommendShopListModel::LogoRole).isNull());   // still loading: not asked twice
        QVERIFY(arrived.wait());
        QVERIFY(!row.data(RecommendShopListModel::LogoRole).isNull());
        QCOMPARE(m_app->server().count(QStringLiteral("/logo.png")), 1);

        ImageLoader::shared().clear();   // as the memory budget does with pictures not drawn lately
        QVERIFY(row.data(RecommendShopListModel::LogoRole).isNull());
        QVERIFY(arrived.wait());
        QVERIFY(!row.data(RecommendShopListModel::LogoRole).isNull());
        QCOMPARE(m_app->server().count(QStringLiteral("/logo.png")), 2);
    }
};

QTEST_MAIN(TestShopLogos)
#include "tst_shoplogos.moc"
