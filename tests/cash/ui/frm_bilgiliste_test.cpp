// The field value picker hands back the value the user found or chose.
#include "cash/ui/frm_bilgiliste.h"
#include "core/data_modules.h"
#include "platform/db/dataset.h"
#include "support/company_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Opens the picker over a list of distinct descriptions and compares what it holds after accept or
// cancel. SetUp stores four texts and opens SQL_SUZGECX before the window is first shown; pick()
// then types and ends the window, giving an empty string when BilgiListeDrm is false. One window
// and one dataset serve the whole test, so the current row carries over between picks.
class FieldValuePicker : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        int sn = 0;
        for (const char *text : {"Kira", "Elektrik", "AİDAT", "kırtasiye"})
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, ACIKLAMA) VALUES (?, '2024-03-10', ?)"),
                             {++sn, QString::fromUtf8(text)}));
        list = module.ds(QStringLiteral("SQL_SUZGECX"));
        list->setSql(QStringLiteral("SELECT DISTINCT ACIKLAMA AS GORUNENLER FROM Kasam ORDER BY 1"));
        ASSERT_TRUE(list->open());
    }
    QString pick(const QString &typed, bool accept)
    {
        window.show();
        window.Edit1->setText(typed);
        // setText() does not emit textEdited(), so the signal that starts the search is sent by
        // hand.
        emit window.Edit1->textEdited(typed);
        if (accept)
            window.accept();
        else
            QTest::keyClick(&window, Qt::Key_F12);
        return window.BilgiListeDrm ? window.value : QString();
    }
    TGlobalDataMod module;
    db::Dataset *list = nullptr;
    Tfrm_bilgiliste window;
};

TEST_F(FieldValuePicker, ReturnsTheFoundOrFirstValueAndNothingOnCancel)
{
    EXPECT_EQ(pick(QString(), true), QStringLiteral("AİDAT"));
    EXPECT_EQ(pick(QStringLiteral("e"), true), QStringLiteral("Elektrik"));
    EXPECT_EQ(pick(QStringLiteral("zzz"), true), QStringLiteral("Elektrik")); // no match: the row stays
    EXPECT_EQ(pick(QStringLiteral("KI"), true), QStringLiteral("kırtasiye"));
    EXPECT_EQ(pick(QStringLiteral("ki"), false), QString());
}

} // namespace
