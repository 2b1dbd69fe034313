// The company every stock test starts from: a logged-in user with every
// right, the data modules and the stock windows made as at start-up, and
// two cards to collide with (1 "VİDA" "VİDA M5", 2 "SOMUN" "SOMUN M5").
#pragma once

#include "core/data_modules.h"
#include "core/window_registry.h"
#include "stock/stock.h"
#include "stock/ui/stock_windows.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <functional>

class StockTest : public CompanyTest {
protected:
    StockTest() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}

    void SetUp() override
    {
        CompanyTest::SetUp();
        exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, GRUBU, AF_KDV_DAHIL, SF_KDV_DAHIL) "
             "VALUES (1, 'VİDA', 'VİDA M5', 'ADET', 'BAĞLANTI', 1, 1), "
             "(2, 'SOMUN', 'SOMUN M5', 'KG', 'BAĞLANTI ; HIRDAVAT', 1, 0)");
        exec("UPDATE ref_anastokgirisi SET REC_ID = 2");
        registerCore();
        registerStock();
        registerStockWindows();
        WindowRegistry::instance().createAutoCreated();
        ASSERT_NE(DATA_TABLOLAR, nullptr);
    }

    int count(const QString &table, const QString &where = QStringLiteral("1=1")) const
    {
        return value("SELECT COUNT(*) FROM " + table + " WHERE " + where).toInt();
    }

    template <class Contract>
    static Contract *autoCreated(WindowKey<Contract> key)
    {
        return WindowRegistry::instance().autoCreated(key);
    }
};

// Runs fn on the next modal dialog once it is up.
inline void whenModal(std::function<void(QWidget *)> fn)
{
    QTimer::singleShot(0, [fn] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        fn(w);
    });
}

// QTest::keyClicks knows only ASCII: Turkish letters come as key presses
// carrying their text.
inline void type(QLineEdit *edit, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}
