// The stock subsystem's registration: callable as main calls it, and every
// class it adds can be made.
#include "stock/stock.h"
#include "stock/ui/stock_windows.h"
#include "support/registration_check.h"

// Hands the stock registration to the shared registration checks, which go over the windows it
// adds. The two calls stand in the order used throughout, registerStock and then
// registerStockWindows, and are passed as a function so that the check decides when to run them.
// Most checks need nothing else; the drag check takes a table of handles and the entry grid check
// a scripted entry.
TEST(StockRegister, EveryRegisteredClassCanBeMade)
{
    expectEveryRegisteredClassCanBeMade([] {
        registerStock();
        registerStockWindows();
    });
}

using StockWindowKeys = RegisteredWindowsTest;

TEST_F(StockWindowKeys, EnterMovesOnInEveryWindow)
{
    expectEnterMovesOnInEveryRegisteredWindow([] {
        registerStock();
        registerStockWindows();
    });
}

TEST_F(StockWindowKeys, EveryWindowFitsA1366x768Screen)
{
    expectEveryRegisteredWindowFitsTheSmallScreen([] {
        registerStock();
        registerStockWindows();
    });
}

TEST_F(StockWindowKeys, EveryWindowKeepsTypedWork)
{
    expectEveryRegisteredWindowKeepsTypedWork([] {
        registerStock();
        registerStockWindows();
    });
}

TEST_F(StockWindowKeys, EveryWindowTakesTheKeyboardEachTimeShown)
{
    expectEveryRegisteredWindowTakesTheKeyboard([] {
        registerStock();
        registerStockWindows();
    });
}

TEST_F(StockWindowKeys, TheWindowsThatDragByTheirFreeAreaDo)
{
    // A window is listed by class name, followed by the names of the handles it is to be dragged
    // by.
    expectRegisteredWindowsDragByTheirHandles(
        [] {
            registerStock();
            registerStockWindows();
        },
        {
            {"Tyeni_stok_karti", {"", "InputPanel"}},
            {"Tyeni_stok_hareketi", {""}},
            {"Tstok_hareketleri", {"", "KayitSayisi", "Bakiye"}},
            {"Tstok_hareket_sorgula", {""}},
            {"Tstok_karti", {"", "StokSayisi"}},
            {"Thizli_stok_cik", {""}},
        });
}

TEST_F(StockWindowKeys, EscClosesEveryWindowOrItSaysWhyNot)
{
    expectEveryRegisteredWindowClosesOnEscape([] {
        registerStock();
        registerStockWindows();
    });
}

TEST_F(StockWindowKeys, EveryKeyTheRightsRefuseSaysSo)
{
    expectEveryRefusedKeySaysSo([] {
        registerStock();
        registerStockWindows();
    });
}

TEST_F(StockWindowKeys, EveryEntryGridSavesTheCellLeftOpen)
{
    // The card that the entry steps below look up by typing =VIDA; without it the line would have
    // no stock.
    exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI) VALUES (1, 'VIDA', 'VİDA M5', 'ADET')");
    TDATAMOD_TMP workTables;  // the movement's lines
    // The 5 typed into MIKTAR is still in the open cell when HareketleriKaydet runs, so the save
    // has to take it along.
    expectEveryEntryGridSavesTheCellLeftOpen(
        [] {
            registerStock();
            registerStockWindows();
        },
        {
            {"Tyeni_hizli_hareket", "MIKTAR", "HareketleriKaydet",
             [](QWidget &) { typeSteps({"F5", "Tab", "=VIDA", "Enter"}); },
             [this](const QString &) {
                 // The quantity may be stored as incoming or outgoing, so either column counts.
                 return value("SELECT COUNT(*) FROM stokhareketi WHERE GIREN = 5 OR CIKAN = 5").toInt();
             },
             "5"},
        });
}
