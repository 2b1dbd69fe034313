// The invoice windows over a real company: the invoices library and its
// windows registered, the data module that holds the line table, the
// company's currency masks, an account and two stock cards.
#pragma once

#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "invoices/invoices.h"
#include "invoices/ui/frm_cari_fatura_kayit_soru.h"
#include "invoices/ui/invoices_windows.h"
#include "support/company_fixture.h"
#include "support/key_steps.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

class InvoiceTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_TRUE(LoadCurrencyFormats(company.dir()));
        registerInvoices();
        registerInvoicesWindows();
        module = std::make_unique<TDATA_TABLOLAR>();
        ASSERT_TRUE(exec(QStringLiteral(
            "INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, ADRES1, IL, ILCE, VERGI_DR, VERGI_NO) VALUES "
            "(3, 'İZMİR-1', 'Ege Kırtasiye', 'Kordon 1', 'İzmir', 'Konak', 'Kordon', '123')")));
        ASSERT_TRUE(exec(QStringLiteral(
            "INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, AFIY1, SFIY1, KDV, ISKONTO) VALUES "
            "(1, 'KALEM', 'Kurşun kalem', 'ADET', 8, 10, 18, 0), (2, 'SİLGİ', 'Silgi', 'ADET', 2, 2.25, 10, 0)")));
        Rights_fatura = ModuleRights{true, true, true, true, true};
        Rights_cari_hareket = ModuleRights{true, true, true, true, true};
    }
    void TearDown() override { module.reset(); }

    // A key on whatever has the focus, as a user presses it.
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *w = focused();
        ASSERT_TRUE(w);
        QTest::keyClick(w, key, mods);
        QCoreApplication::processEvents();
    }

    // F2 in the editor's line grid, the editor brought to the front first.
    static void saveFromGrid(QWidget &editor, QWidget *grid)
    {
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        grid->setFocus();
        press(Qt::Key_F2);
    }
    // A new document's lines KALEM 3 × 10 and SİLGİ 2 × 2 typed from Ctrl+D
    // and saved with F2 and "Kaydet" while its work table refuses to mark a
    // row saved (the engine's refusal told), as it does until the trigger
    // "unmarked" is dropped.
    void saveTwoLinesUnmarked(QWidget &editor, QWidget *grid, const QString &workTable)
    {
        press(Qt::Key_D, Qt::ControlModifier);
        typeSteps({"=KALEM", "Enter", "=3", "Enter", "Enter", "=10", "Enter", "Enter"});
        typeSteps({"=SİLGİ", "Enter", "=2", "Enter", "Enter", "=2", "Enter", "Enter"});
        ASSERT_TRUE(exec(QStringLiteral("CREATE TEMP TRIGGER unmarked BEFORE UPDATE ON work.%1 WHEN NEW.DRM = 0 "
                                        "BEGIN SELECT RAISE(ABORT, 'unmarked'); END")
                             .arg(workTable)));
        whenUp<Tcari_fatura_kayit_soru>([](Tcari_fatura_kayit_soru &q) {
            q.fat_kayit_sonrasi->setCurrentIndex(0);
            q.Kaydet->click();
        });
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        saveFromGrid(editor, grid);
    }

    std::unique_ptr<TDATA_TABLOLAR> module;
};
