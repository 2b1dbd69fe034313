// Saving cheques on a real company: the refusal lines, the amounts, the
// customer's bank data, the rights looked at first, the hidden fields and
// the currency item chosen on edit.
#include "cheques/cheque_books.h"
#include "cheques/cheque_entry.h"
#include "cheque_fixture.h"
#include "core/globals.h"
#include "core/rights.h"
#include "support/another_program.h"
#include "support/scripted_prompts.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace cheques;

namespace {

// Saves cheque records through saveCheque and compares the stored rows, messages and return values
// with what is expected. The ChequeEntryChecks tests call plain functions and need no database,
// while the ChequeEntry ones run on the company fixture. There firm() and customer() supply
// records that are complete enough to be saved, and a test alters just the fields it is about. A
// save with NEW__ fills in OTO_SN, which the row checks and a later save with EDIT__ depend on.
// Answers to messages are queued before the save that raises them.
TFirma_Cek firm(double amount)
{
    TFirma_Cek c;
    c.VADE_TARIHI = QDate(2024, 4, 1);
    c.CEK_TUTARI = Money::fromDouble(amount);
    c.CEK_DURUMU = kUnpaid;
    c.PARATURU = QStringLiteral("TL");
    c.CEKI_ALAN = QStringLiteral("TEDARİKÇİ");
    return c;
}

TMusteri_Cek customer(const QString &holder, const QString &bank)
{
    TMusteri_Cek c;
    c.VADE_TARIHI = QDate(2024, 4, 1);
    c.CEK_TUTARI = Money::fromWhole(300);
    c.CEK_DURUM = kInPortfolio;
    c.PARATURU = QStringLiteral("TL");
    c.HESAPSAHIBI = holder;
    c.BANKASI = bank;
    c.SUBESI = QStringLiteral("MERKEZ");
    c.HESAPNO = QStringLiteral("123");
    return c;
}

} // namespace

using ChequeEntry = ChequeTest;

TEST(ChequeEntryChecks, MissingLines)
{
    const QString due = QStringLiteral("-Vade tarihi belirtilmemiş.\r\n");
    const QString amount = QStringLiteral("-Çek Tutarı belirtilmemiş.\r\n");
    const QString state = QStringLiteral("-Çek Durumu belirtilmemiş.\r\n");
    const QDate day(2024, 1, 1);
    // The date line comes before the amount line, and a state that is given adds none.
    EXPECT_EQ(missingLines({}, Money(), QStringLiteral("ÖDENMEDİ")), due + amount);
    EXPECT_EQ(missingLines(day, Money(), {}), amount + state);
    // Only zero counts as a missing amount; -5 is accepted, and so is a state text outside the
    // known ones.
    EXPECT_EQ(missingLines(day, Money::fromWhole(-5), QStringLiteral("X")), QString());
}

TEST(ChequeEntryChecks, EditAmountRoundsHalfAwayFromZero)
{
    // Raw values go to the nearest multiple of 100. 10050 lies exactly between 10000 and 10100 and
    // becomes 10100; its mirror -10050 becomes -10100, where rounding halves upwards would give
    // -10000. 10049 is below the half and drops to 10000.
    for (const auto &[raw, rounded] : {std::pair{10050LL, 10100LL}, {-10050LL, -10100LL}, {10049LL, 10000LL},
                                       {12345LL, 12300LL}, {-12351LL, -12400LL}, {10000LL, 10000LL}})
        EXPECT_EQ(roundForEdit(Money::fromRaw(raw)).raw(), rounded) << raw;
}

TEST(ChequeEntryChecks, CurrencyItemOfAStoredText)
{
    const QStringList symbols = {"TL", "€", "$"};
    const QStringList file = {"TL", "GBP", "CHF"};
    // A text in the list gives its own position, so CHF gives 2, and an unknown one such as XYZ
    // falls back to 0. € is not among the file's names, yet 1 is expected: the place it has in the
    // built-in order.
    const struct {
        QStringList items;
        const char *stored;
        int index;
    } cases[] = {{symbols, "TL", 0}, {symbols, "€", 1}, {symbols, "$", 2}, {symbols, "XYZ", 0},
                 {file, "CHF", 2},   {file, "€", 1},    {file, "TL", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(currencyIndex(c.items, QString::fromUtf8(c.stored)), c.index) << c.stored;
}

TEST_F(ChequeEntry, CurrencyNamesComeFromTheFileWhenItExists)
{
    // This has to run before the file is written. The second call then shows that the names are
    // looked up again and not kept from the first.
    EXPECT_EQ(currencyNames(), (QStringList{"TL", "€", "$"}));
    QFile file(AppDir + QStringLiteral("cek_para_turleri.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("TL\nGBP\n");
    // Closing flushes the buffered text to disk; without it the next read could find an empty
    // file.
    file.close();
    EXPECT_EQ(currencyNames(), (QStringList{"TL", "GBP"}));
}

TEST_F(ChequeEntry, NewFirmChequeStoresEveryColumn)
{
    // A negative amount is allowed on saving too, and the quotes in the description would end an
    // SQL literal early if the text were pasted in as it is.
    TFirma_Cek c = firm(-5);
    c.BANKA_ADI = QStringLiteral("ZİRAAT");
    c.ACIKLAMA = QStringLiteral("kira 'mart'");
    ASSERT_EQ(saveCheque(c, NEW__), SaveResult::Saved);
    ASSERT_GT(c.OTO_SN, 0);
    // The counter table holds the last number given out, so after the first save it equals the new
    // cheque's id.
    EXPECT_EQ(value("SELECT REC_ID FROM ref_firma_cek").toInt(), c.OTO_SN);
    const QString row = QStringLiteral("OTO_SN = %1").arg(c.OTO_SN);
    // firm() sets no day of entry; 2024-03-15 can only come from the pinned clock.
    EXPECT_EQ(count("firma_cek", row + " AND CEK_TUTARI = -5 AND VADE_TARIHI = '2024-04-01' AND KAYIT_TARIHI = "
                                       "'2024-03-15' AND MODUL_ID = -1 AND DRM = 0 AND BANKA_ADI = 'ZİRAAT' AND "
                                       "CEK_DURUMU = 'ÖDENMEDİ' AND PARATURU = 'TL'"),
              1);
    // Edited: the day of entry, the cash link and DRM stay.
    exec("UPDATE firma_cek SET MODUL_ID = 9, DRM = 1 WHERE " + row);
    // The record is not reloaded after the direct UPDATE, so an edit that wrote the link or DRM
    // from its own idea of them would lose the 9 and the 1.
    c.CEK_TUTARI = Money::fromDouble(10.25);
    c.CEK_DURUMU = kPaid;
    c.PARATURU = QStringLiteral("GBP");
    ASSERT_EQ(saveCheque(c, EDIT__), SaveResult::Saved);
    EXPECT_EQ(count("firma_cek", row + " AND CEK_TUTARI = 10.25 AND KAYIT_TARIHI = '2024-03-15' AND MODUL_ID = 9 "
                                       "AND DRM = 1 AND CEK_DURUMU = 'ÖDENDİ' AND PARATURU = 'GBP'"),
              1);
}

TEST_F(ChequeEntry, AnEditOfAChequeAnotherProgramDeletedIsRefused)
{
    TFirma_Cek c = firm(50);
    ASSERT_EQ(saveCheque(c, NEW__), SaveResult::Saved);
    // The record in memory keeps its OTO_SN, so the edit addresses a row that is gone. An UPDATE
    // matching no row is no SQL error, which is why this case needs a message of its own.
    ASSERT_TRUE(asAnotherProgram(QStringLiteral("DELETE FROM firma_cek WHERE OTO_SN = %1").arg(c.OTO_SN)));
    c.CEK_TUTARI = Money::fromWhole(60);
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_EQ(saveCheque(c, EDIT__), SaveResult::Failed);
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nÇek kaydı bulunamadı."});
    // The refused edit must not bring the cheque back as a new row either.
    EXPECT_EQ(count("firma_cek"), 0);
}

TEST_F(ChequeEntry, RefusalsWriteNothing)
{
    ScriptedPrompts prompts;
    // One answer for each of the three refused saves below: nothing filled in, amount zero, no
    // insert right.
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    TFirma_Cek empty;
    empty.CEK_DURUMU = kUnpaid;
    EXPECT_EQ(saveCheque(empty, NEW__), SaveResult::Refused);
    EXPECT_EQ(prompts.last().text, "-Vade tarihi belirtilmemiş.\r\n-Çek Tutarı belirtilmemiş.\r\n");
    TFirma_Cek zero = firm(0);
    EXPECT_EQ(saveCheque(zero, NEW__), SaveResult::Refused);
    // Without the insert right nothing is written, not even the bank data.
    Rights_cek.Insx = false;
    // Holder and bank are both filled in, so a save that got as far as the bank data would add a
    // row to musteri_bilgileri and spoil the zero sum at the end.
    TMusteri_Cek c = customer("AHMET", "İŞ BANKASI");
    EXPECT_EQ(saveCheque(c, NEW__), SaveResult::Refused);
    EXPECT_EQ(prompts.last().caption, "Yetki Kontrol");
    EXPECT_EQ(prompts.last().text, "\r\nYetkiniz Yetersiz !");
    EXPECT_EQ(count("firma_cek") + count("musteri_cek") + count("musteri_bilgileri"), 0);
}

TEST_F(ChequeEntry, BankDataOfTheHolderIsAddedOnce)
{
    struct Case {
        const char *holder;
        const char *bank;
        bool automatic;
        int rowsAfter;
    };
    // The cases share one database and rowsAfter is a running total, so their order matters. The
    // first adds a row, the same holder and bank again add none, and another bank for AHMET makes
    // 2. A bank of blanks only and a switched-off setting both leave it at 2.
    const Case cases[] = {{"AHMET", "İŞ BANKASI", true, 1},
                          {"AHMET", "İŞ BANKASI", true, 1},
                          {"AHMET", "ZİRAAT", true, 2},
                          {"MEHMET", "   ", true, 2},
                          {"AYŞE", "VAKIF", false, 2}};
    for (const Case &k : cases) {
        settings().setValue(QStringLiteral("musteri_blg_oto"), k.automatic);
        TMusteri_Cek c = customer(QString::fromUtf8(k.holder), QString::fromUtf8(k.bank));
        ASSERT_EQ(saveCheque(c, NEW__), SaveResult::Saved);
        EXPECT_EQ(count("musteri_bilgileri"), k.rowsAfter) << k.holder << " " << k.bank;
    }
    EXPECT_EQ(count("musteri_bilgileri", "ADI_SOYADI = 'AHMET' AND BANKA_ADI = 'ZİRAAT' AND SUBESI = 'MERKEZ' AND "
                                         "HESAP_NO = '123'"),
              1);
}

TEST_F(ChequeEntry, HiddenFieldsAreStoredEmpty)
{
    struct Case {
        const char *state;
        bool endorsed;
        const char *expected;  // CIRO_EDEN|KIME_CIRO|TAHSIL_BANKA|TAHSIL_SUBE
    };
    // A fresh portfolio cheque keeps none of the four texts, one at the bank keeps the collecting
    // bank and branch, and an endorsed one keeps the two endorsement names.
    const Case cases[] = {{"PORTFÖYDE", false, "|||"},
                          {"BANKA TAHSİLDE", false, "||TB|TS"},
                          {"CİRO EDİLDİ", true, "CE|KC||"}};
    for (const Case &k : cases) {
        TMusteri_Cek c = customer("AHMET", "");
        c.CEK_DURUM = QString::fromUtf8(k.state);
        c.CEK_CIROLU = k.endorsed;
        // All four are filled for every case, so an empty column afterwards is the work of the
        // save.
        c.CIRO_EDEN = QStringLiteral("CE");
        c.KIME_CIRO = QStringLiteral("KC");
        c.TAHSIL_BANKA = QStringLiteral("TB");
        c.TAHSIL_SUBE = QStringLiteral("TS");
        ASSERT_EQ(saveCheque(c, NEW__), SaveResult::Saved);
        // Joining with || gives NULL as soon as one part is NULL, so the expected bars also prove
        // that hidden fields are stored as empty text and not as NULL.
        EXPECT_EQ(value("SELECT CIRO_EDEN || '|' || KIME_CIRO || '|' || TAHSIL_BANKA || '|' || TAHSIL_SUBE FROM "
                        "musteri_cek WHERE OTO_SN = ?",
                        {c.OTO_SN})
                      .toString(),
                  QString::fromUtf8(k.expected))
            << k.state;
    }
}
