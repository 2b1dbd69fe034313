// The save of a new invoice at size: a company of 1,000,000 account
// movements (each with its cash row) and 1,000,000 stock movements. An
// invoice of 50 lines with a cash part and 12 promissory-note instalments
// saved through the posting service (ids, two movements with their audit
// rows, the payment and cash rows, the header, 50 stock movements, 12 term
// records, one unit, the lines marked after it), and one cash payment
// removed with its movement and cash row.
#include "core/data_modules.h"
#include "core/rights.h"
#include "invoices/invoice_save.h"
#include "invoices/invoices.h"
#include "invoices/term_records.h"
#include "movement_fill.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <optional>

namespace {

constexpr int kLines = 50;
constexpr int kCards = 1'000;

void fillStock()
{
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI) "
                        "SELECT i, 'S' || i, 'Mal ' || i, 'ADET' FROM n")
             .arg(kCards));
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                        "INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, GIREN, CIKAN, MODUL, MODUL_ID, DEPO_ID) "
                        "SELECT i, 1 + i % %1, '2025-01-01', i % 2, 1 - i % 2, 'NFAT', i / 5, 1 FROM n")
             .arg(kCards));
    exec(QStringLiteral("UPDATE ref_stokhareketi SET REC_ID = 1000000"));
    exec(QStringLiteral("COMMIT"));
}

void newLines()
{
    exec(QStringLiteral("DELETE FROM work.fatura_alt_bilgi"));
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO work.fatura_alt_bilgi (GIZLI_NO, STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, FIYAT, "
                        "TUTAR, DRM, DEPO_ID) SELECT -1, i, 'S' || i, 'Mal ' || i, 'ADET', 2, 5, 10, 1, 1 FROM n")
             .arg(kLines));
}

invoices::NewInvoice invoice()
{
    invoices::NewInvoice in;
    TFaturaUstBlg &h = in.header;
    h.CID = kBusyAccount;
    h.A_S = 2;
    h.FATURA_NO = QStringLiteral("F-1");
    h.FATURA_TARIHI = QDate(2026, 3, 10);
    h.KDV_DAHIL = QStringLiteral("H");
    h.KAPALI_FATURI = QStringLiteral("H");
    h.TOPLAM = h.GENEL_TOPLAM = Money::fromWhole(kLines * 10);
    h.PESINODENEN = Money::fromWhole(20);
    h.PTID = 1;
    h.ODM_TURU = invoices::paid::Cash;
    in.accountTitle = QStringLiteral("MÜŞTERİ 1 TİCARET");
    in.terms = {.kind = invoices::term::Note, .countText = QStringLiteral("12"),
                .description = invoices::kDescribeByNumber, .firstDate = QDate(2026, 4, 10)};
    return in;
}

void BM_SaveInvoice(benchmark::State &state)
{
    const invoices::NewInvoice in = invoice();
    for (auto _ : state) {
        state.PauseTiming();
        newLines();
        state.ResumeTiming();
        if (!invoices::saveNewInvoice(in)) {
            state.SkipWithError("save failed");
            break;
        }
    }
}

void BM_RemovePayment(benchmark::State &state)
{
    qint64 ref = 5'000'000;
    for (auto _ : state) {
        state.PauseTiming();
        ++ref;
        exec(QStringLiteral("INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, TAKSIT_TUTAR, ODEME_SEKLI) "
                            "VALUES (%1, 7, 10, 14)").arg(ref));
        exec(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, TAKS_OD_ID, TUTAR) VALUES (%1, 1, %1, 10)")
                 .arg(ref));
        exec(QStringLiteral("INSERT INTO Kasam (SN, CRHID, GELIR_TL) VALUES (%1, %1, 10)").arg(ref));
        state.ResumeTiming();
        if (!invoices::removePayment(ref)) {
            state.SkipWithError("remove failed");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_SaveInvoice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemovePayment)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::optional<TDATA_TABLOLAR> module;
    return runOnBenchCompany(argc, argv, [&module] {
        registerInvoices();
        module.emplace();
        CurrentUserName = QStringLiteral("ADMIN");
        fill();
        fillStock();
        invoices::recreateLineTable();
    });
}
