// Due-dated records at size: a company of 1,000,000 account movements. A
// note of 120 monthly instalments with a cash down payment saved through
// the logic (ids, main movement, audit rows, header, down payment with its
// payment and cash rows, 120 instalments, in one unit), beside the same
// statements stepped through raw sqlite3 in the same run; and the entry
// window opened for an account with 5,000 distinct descriptions.
#include "accounts/due_dated.h"
#include "accounts/ui/frm_carihareketekle2.h"
#include "bench_support.h"
#include "movement_fill.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kInstalments = 120;

// Builds the note that duedated::save() stores. 12,100 less 100 paid down leaves 12,000, which
// over 120 instalments is 100 each, the amount written as a literal in the raw statements. It
// reads the account from the company, so it can run only once that company is open.
duedated::Record record()
{
    duedated::PlanInput in;
    in.accountId = kBusyAccount;
    in.date = QDate(2026, 3, 10);
    in.description = QStringLiteral("Taksitli satış");
    in.kind = movements::kinds::Note;
    in.total = Money::fromWhole(12'100);
    in.downPayment = Money::fromWhole(100);
    in.countText = QString::number(kInstalments);
    in.firstDue = QDate(2026, 4, 10);
    in.numbered = true;
    in.series = QStringLiteral("A");
    // The plan turns the input into the instalment rows. If it is refused, qFatal ends the program
    // with the plan's warning, as there would be nothing meaningful to time.
    const duedated::Plan plan = duedated::makePlan(in, false);
    if (!plan.ok)
        qFatal("%s", qPrintable(plan.warning));
    duedated::Record r;
    r.account = movements::account(kBusyAccount);
    r.date = in.date;
    r.description = in.description;
    r.total = in.total;
    r.downPayment = in.downPayment;
    r.firstDue = in.firstDue;
    r.rows = plan.rows;
    return r;
}

// The record is built once, outside the timed loop, and the same one is saved in each iteration.
// Every round therefore adds another complete note to the same account.
void BM_SaveInstalmentPlan(benchmark::State &state)
{
    const duedated::Record r = record();
    for (auto _ : state)
        if (!duedated::save(r)) {
            state.SkipWithError("save failed");
            break;
        }
}

void BM_RawSqliteSaveInstalmentPlan(benchmark::State &state)
{
    sqlite3 *h = handle();
    // Five counters, one for each kind of id. The first is drawn from twice in an iteration, for
    // the main movement and for the down payment's movement.
    const IdCounter moves = idCounter(h, "ref_cari_hareketleri");
    const IdCounter groups = idCounter(h, "ref_grup");
    const IdCounter payments = idCounter(h, "ref_cari_taksit_odemeler");
    const IdCounter cashIds = idCounter(h, "ref_Kasam");
    const IdCounter instalmentIds = idCounter(h, "ref_cari_taksitler");
    // Nine values are bound: id, kind, side, amount, then CAHAID, HAREKET_GRUP, KASA_ID,
    // TAKS_OD_ID and VDL_ID. The movement lambda below binds them in this order, so a placeholder
    // added here shifts its numbers.
    sqlite3_stmt *move = rawPrepare(h,
        "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, EVRAK_NO, VADE_TARIHI, CEK_DURUMU, CIRO_EDEN, "
        "HAREKET_CINSI, HAREKET_TURU, ACIKLAMA, BANKA, SUBE, HESAP_NO, HESAP_SAHIBI, MIKTAR, BIRIM, BIRIM_FIYAT, "
        "TUTAR, OZEL_KOD_1, OZEL_KOD_2, NOTLAR, CAHAID, HAREKET_GRUP, KASA_ID, PTID, FATURA_ID, TAKS_OD_ID, VDL_ID, "
        "BANKA_ID) VALUES (?, 1, '2026-03-10', '', NULL, '', '', ?, ?, 'Taksitli satış', '', '', '', '', 0, '', 0, "
        "?, '', '', '', ?, ?, ?, 1, -1, ?, ?, -1)");
    sqlite3_stmt *audit = rawPrepare(h, "INSERT INTO cari_hareketleri_hareket (CHID, KTARIHI, KSAATI, KAYIT_KULLANICI, "
                                        "KAYIT_DURUMU) VALUES (?, '2026-03-10', '10:00:00', 'ADMIN', 1)");
    // Three values are bound: the main movement's id, the group, and in CHID2 the id of the down
    // payment's movement. The amounts 12100 and 100 repeat those in record().
    sqlite3_stmt *header = rawPrepare(h,
        "INSERT INTO cari_hareketleri_araci (CHID, CID, FATURA_NO, FATURA_TARIHI, FATURA_SAATI, KDV_DAHIL, "
        "KAPALI_FATURI, IRSALIYE_NO, IRSALIYE_TARIHI, TOPLAM, AMBALAJ, AMBALAJ_ORAN, NAKLIYE, NAKLIYE_ORAN, "
        "SANDIK_PUL, SANDIK_PUL_ORAN, ISKONTO, ISKONTO_ORAN, ISKONTO2, ISKONTO2_ORAN, ARA_TOPLAM, KDV_ORANI, KDV, "
        "GENEL_TOPLAM, A_S, EKGIDER, EKGIDER_ORAN, PESINODENEN, ACIKLAMA1, PTID, KEFIL_ADSOYAD, KEFIL_TEL, "
        "KEFIL_ADRES, BANKA, SUBE, HESAP_NO, HESAP_SAHIBI, VADE_TARIHI, ODM_TURU, CHRKT_GRP_ID, CHID2, KYTR, FTR) "
        "VALUES (?, 1, '', '2026-03-10', '10:00', 'E', 'H', '', NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
        "12100, 2, 0, 0, 100, '', 1, '', '', '', '', '', '', '', '2026-04-10', 17, ?, ?, '2026-03-10', 0)");
    sqlite3_stmt *payment = rawPrepare(h,
        "INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, TAKSIT_TARIH, ODEME_TARIHI, ODEME_SAATI, TAKSIT_TUTAR, "
        "EVRAKNO, ACIKLAMA, ACIKLAMA2, PTID, HAREKET_CINSI, HAREKET_TURU, ODEME_SEKLI, PESIN_ODENEN, CHAR_ID, "
        "EK_BILGI) VALUES (?, ?, '2026-03-10', '2026-03-10', '10:00', 100, '', 'PEŞİN ÖDENEN', '', 1, 14, 2, 14, "
        "1, ?, '')");
    sqlite3_stmt *cash = rawPrepare(h, "INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, "
                                       "GIDER_DM, GIDER_USD, ACIKLAMA, SIRA_NO, CRHID) VALUES (?, '2026-03-10', "
                                       "'MÜŞTERİ 1 TİCARET (C00001)', 100, 0, 0, 0, 0, 0, 'Taksitli satış', '', ?)");
    sqlite3_stmt *instalment = rawPrepare(h,
        "INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, PTID, "
        "HAREKET_CINSI, HAREKET_TURU, CRID) VALUES (?, ?, ?, 100, ?, ?, 1, 17, 2, 1)");
    // The texts are made before the loop so that formatting is not timed, and they have to outlive
    // it, as they are bound with SQLITE_STATIC. The first row is 2026-04-10, "A 0", "SENET (1)";
    // the last is 2036-03-10, "A 119", "SENET (120)".
    std::vector<QByteArray> dates, numbers, names;
    for (int i = 0; i < kInstalments; ++i) {
        dates.push_back(QDate(2026, 4, 10).addMonths(i).toString(Qt::ISODate).toUtf8());
        numbers.push_back(QByteArray("A ") + QByteArray::number(i));
        names.push_back(QByteArray("SENET (") + QByteArray::number(i + 1) + ")");
    }
    for (auto _ : state) {
        rawExec(h, "BEGIN IMMEDIATE");
        // All ids except those of the instalments are drawn before the first row, because the rows
        // name each other: the header needs m before that movement is written, and the movement
        // needs the ids of its cash and payment rows, n and o.
        const sqlite3_int64 id = nextId(moves);
        const sqlite3_int64 group = nextId(groups);
        const sqlite3_int64 m = nextId(moves);
        const sqlite3_int64 o = nextId(payments);
        const sqlite3_int64 n = nextId(cashIds);
        // Writes one movement and its audit row, so neither call can leave the audit out. Group
        // and main id are captured, not passed: both movements share the group and carry the main
        // id in the ninth parameter.
        const auto movement = [&](sqlite3_int64 movementId, int kind, int side, double amount, sqlite3_int64 linked,
                                  sqlite3_int64 cashId, sqlite3_int64 paymentId) {
            const sqlite3_int64 values[] = {movementId, kind, side};
            for (int i = 0; i < 3; ++i)
                sqlite3_bind_int64(move, i + 1, values[i]);
            sqlite3_bind_double(move, 4, amount);
            sqlite3_bind_int64(move, 5, linked);
            sqlite3_bind_int64(move, 6, group);
            sqlite3_bind_int64(move, 7, cashId);
            sqlite3_bind_int64(move, 8, paymentId);
            sqlite3_bind_int64(move, 9, id);
            rawStep(move);
            sqlite3_bind_int64(audit, 1, movementId);
            rawStep(audit);
        };
        // The main movement: the full 12,100, linked to no other movement, with -1 for the cash
        // and payment rows it does not have.
        movement(id, 17, 1, 12100, 0, -1, -1);
        sqlite3_bind_int64(header, 1, id);
        sqlite3_bind_int64(header, 2, group);
        sqlite3_bind_int64(header, 3, m);
        rawStep(header);
        // The down payment: the other side, 100, linked to the main movement and naming its cash
        // row n and payment row o. Those two rows in turn store m, so the link can be followed
        // from either end.
        movement(m, 14, 2, 100, id, n, o);
        sqlite3_bind_int64(payment, 1, o);
        sqlite3_bind_int64(payment, 2, id);
        sqlite3_bind_int64(payment, 3, m);
        rawStep(payment);
        sqlite3_bind_int64(cash, 1, n);
        sqlite3_bind_int64(cash, 2, m);
        rawStep(cash);
        // Each instalment draws its own id and stores the main movement's id in CHID. The three
        // vectors are read with the same index, so they must keep kInstalments entries each.
        for (int i = 0; i < kInstalments; ++i) {
            sqlite3_bind_int64(instalment, 1, nextId(instalmentIds));
            sqlite3_bind_int64(instalment, 2, id);
            sqlite3_bind_text(instalment, 3, dates[i].constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(instalment, 4, numbers[i].constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(instalment, 5, names[i].constData(), -1, SQLITE_STATIC);
            rawStep(instalment);
        }
        // One commit covers 127 rows: two movements, two audit rows, header, payment, cash row and
        // 120 instalments. A commit per row would measure mostly the commits.
        rawExec(h, "COMMIT");
    }
    for (const IdCounter &c : {moves, groups, payments, cashIds, instalmentIds})
        finalize(c);
    for (sqlite3_stmt *st : {move, audit, header, payment, cash, instalment})
        sqlite3_finalize(st);
}

// The callback gives the window its account through cID and returns the Edit1 control to
// timeWindowOpens, which does the timing.
void BM_DueDatedWindowOpens(benchmark::State &state)
{
    timeWindowOpens<Tcarihareketekle2>(state, [](Tcarihareketekle2 &w) {
        w.cID = kBusyAccount;
        return w.Edit1;
    });
}

} // namespace

// By default the benchmarks run in the order they are registered, so the window is timed after
// both saves have added their notes.
BENCHMARK(BM_SaveInstalmentPlan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteSaveInstalmentPlan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueDatedWindowOpens)->Unit(benchmark::kMillisecond);

// Nothing is filled in this program itself; runOnMovementCompany provides the company that
// record() and the window read from.
int main(int argc, char **argv) { return runOnMovementCompany(argc, argv); }
