#pragma once

#include "InsuranceFixtures.h"

#include "support/AppHarness.h"

#include "insurance/DetailNsuranceCell.h"
#include "insurance/NsuranceViewController.h"
#include "platform/DatePicker.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Steps on the insurance quote form that the suites share.
namespace QuoteFormSteps {

// Turns the day one on from the day shown and takes it with "完成".
inline void pickDate(AppHarness &app, NsuranceViewController *form)
{
    app.click(form->dateRow());
    QTRY_VERIFY(form->isDatePanelUp());
    form->datePicker()->wheels()->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(form->datePicker()->wheels(), Qt::Key_Up);
    app.click(form->datePicker()->doneButton());
}

// Takes a picture file made in folder as the licence photo, through "相册".
inline void pickPhoto(AppHarness &app, NsuranceViewController *form, const QString &folder,
                      const QSize &size = QSize(64, 48))
{
    const QString path = InsuranceFixtures::photoFile(folder, QStringLiteral("licence.jpg"), size, Qt::darkBlue);
    app.click(form->cardRow());
    QVERIFY(app.waitForAlert());
    app.tapAlert(QStringLiteral("相册"));
    QVERIFY(app.pickPhoto(path));
    QTRY_VERIFY(!form->cardImage().isNull());
}

// What a quote needs at the least: the holder's name, one cover, the expiry day and the
// licence photo.
inline void fillMinimalQuote(AppHarness &app, NsuranceViewController *form, const QString &photoFolder)
{
    app.type(form->nameFiled(), QStringLiteral("李四"));
    app.click(form->kindCells().at(1)->addNsurance());
    pickDate(app, form);
    pickPhoto(app, form, photoFolder);
}

} // namespace QuoteFormSteps
