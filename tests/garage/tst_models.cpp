/*
 * Checks that MyCarListModel shows the cars parsed by MyCarModel::fromJson as list rows, without
 * opening a window. QAbstractItemModelTester watches the model during the test and reports any
 * break of the item-model rules as a QtTest failure.
 */
#include "garage/MyCarListModel.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The garage's cars as list rows, checked without a window.
class TestGarageModels : public QObject
{
    Q_OBJECT

private slots:
    void carRows()
    {
        MyCarListModel rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The two cars give ids, flags and names in different forms. The first has a string id and
        // the flag "1". The second has a numeric id, the flag 0 and no car_name.
        const QJsonDocument reply = QJsonDocument::fromJson(R"([
            {"car_id":"7","car_name":"大众 朗逸","car_no":"鲁A12345","is_default":"1"},
            {"car_id":8,"car_no":"鲁B6K789","is_default":0}])");
        QList<MyCarModel> cars;
        for (const QJsonValue &car : reply.array())
            cars.append(MyCarModel::fromJson(car));
        rows.setCars(cars);

        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.index(0).data().toString(), QStringLiteral("鲁A12345"));
        // The description joins the car name with "默认车辆" only for the car whose is_default is "1".
        // The second car has neither a name nor that flag, so its description is empty.
        QCOMPARE(rows.index(0).data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("大众 朗逸 默认车辆"));
        QCOMPARE(rows.index(1).data(Qt::AccessibleDescriptionRole).toString(), QString());
        QCOMPARE(rows.index(1).data(MyCarListModel::CarRole).value<MyCarModel>().car_id, QStringLiteral("8"));

        // Setting an empty list must empty the model under the tester's checks.
        rows.setCars({});
        QCOMPARE(rows.rowCount(), 0);
    }
};

QTEST_MAIN(TestGarageModels)
#include "tst_models.moc"
