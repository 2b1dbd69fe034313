// A stock movement's rules; see stock_movements.h.
#include "stock/stock_movements.h"

#include "core/applog.h"
#include "core/balances.h"
#include "core/globals.h"
#include "core/readers.h"
#include "core/rights.h"
#include "core/sqlformat.h"
#include "platform/datetime.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

namespace stock {

namespace {

// Checks, saves and deletes one stock movement, talking to the user through the prompt functions
// as it goes. saveMovement runs the input checks, finds the card, has computeAmounts work out the
// figures, and then either inserts a row, after confirmCriticalLevel for an issue, or updates the
// existing one. deleteMovement passes the rights, the owning document and a confirmation before it
// removes the row. Both ask documentOf which document a movement of another module belongs to, and
// both write inside a db::Transaction that has to be committed. A record becomes a row through
// movementRow, whether it is inserted or updated.
const QString kDikkat = QStringLiteral("Dikkat");

// A movement another program deleted meanwhile.
const db::RecordGone kMovementGone{QStringLiteral("\r\nStok Hareket kaydı bulunamadı..."), QStringLiteral("Uyarı")};

// The document a movement of another module is a line of: its invoice's
// kind and number ("SATIŞ FATURASI [ F-7 ]"), else the module and its id
// ("NFAT [ 12 ]"); empty for the stock module's own rows. Nothing after a
// failed read.
std::optional<QString> documentOf(qint32 id)
{
    // The filter on MODUL leaves the stock module's own rows out, so for those no row comes back
    // and the answer is an empty string. Callers must keep that apart from nullopt, which means
    // the read failed. The LEFT JOIN keeps a movement whose module has no invoice row, so that it
    // can still be named by its module.
    db::Select r(QStringLiteral("SELECT m.MODUL, m.MODUL_ID, a.A_S, a.FATURA_NO FROM stokhareketi m "
                                "LEFT JOIN cari_hareketleri_araci a ON a.CHID = m.MODUL_ID "
                                "WHERE m.REFID = ? AND m.MODUL <> 'STOK'"),
                 {id}, QStringLiteral("GetStokHareketAllOf"));
    if (!r)
        return std::nullopt;
    if (!r.next())
        return QString();
    // A_S is NULL when the join found no invoice. This one test picks both the caption and the
    // column in the brackets, so an invoice kind is not paired with a module id.
    const QVariant kind = r.value(QStringLiteral("A_S"));
    const bool invoice = !kind.isNull();
    return (invoice ? GetBelgeBaslik(kind.toInt(), 0, false) : r.value(QStringLiteral("MODUL")).toString())
           + QStringLiteral(" [ ") + r.value(invoice ? QStringLiteral("FATURA_NO") : QStringLiteral("MODUL_ID")).toString()
           + QStringLiteral(" ]");
}

QString lineOf(const QString &document)
{
    return QStringLiteral("Aktif stok hareketi ") + document + QStringLiteral(" kaydının satırıdır.");
}

void rightsRefused()
{
    prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                       prompt::Icon::Error);
}

QString number(Money m) { return formatCurr(QString(), m.raw()); }

} // namespace

lines::LineOptions movementLineOptions()
{
    return {.rounding = lines::Rounding::Final};
}

// Compares the columns forEachColumn names plus PTID and DEPO_ID. A column that becomes editable
// must be added here too, or a change to it would still count as the same movement. The id, the
// card id and the module are left out because they are not typed in.
bool sameMovement(const TStokHareketAllOf &a, const TStokHareketAllOf &b)
{
    return a.STOK_KODU == b.STOK_KODU && a.CINSI == b.CINSI && a.TARIHI == b.TARIHI
           && a.ISLEMYAPILAN == b.ISLEMYAPILAN && a.ACIKLAMA1 == b.ACIKLAMA1 && a.EVRAKNO == b.EVRAKNO
           && a.GIREN == b.GIREN && a.CIKAN == b.CIKAN && a.FIYAT == b.FIYAT && a.TUTAR == b.TUTAR
           && a.ISKONTO == b.ISKONTO && a.KDV == b.KDV && a.OZELNO == b.OZELNO && a.ISK_TUT == b.ISK_TUT
           && a.KDV_TUT == b.KDV_TUT && a.BIRIMI == b.BIRIMI && a.PTID == b.PTID && a.DEPO_ID == b.DEPO_ID;
}

TStokHareketAllOf newMovement(qint32 warehouse)
{
    TStokHareketAllOf m;
    m.TARIHI = Clock::today();
    // documentOf filters on this very text, so a movement started here counts as the stock
    // module's own and stays open to deletion.
    m.MODUL = QStringLiteral("STOK");
    m.MODUL_ID = -1;
    m.PTID = 1;
    m.DEPO_ID = warehouse;
    return m;
}

bool computeAmounts(TStokHareketAllOf &m)
{
    if (m.FIYAT.isZero())
        return true;
    // One of the two quantities is 0 in a valid movement, so their sum is the quantity moved on
    // either side: 0 in and 5 out gives 5. A sum or a line figure that does not come out leaves
    // through the return below, before a field of m is touched.
    const std::optional<Money> quantity = exact::sum({m.GIREN, m.CIKAN});
    const auto a = quantity ? lines::lineFigures(*quantity, m.FIYAT, m.ISKONTO, m.KDV, movementLineOptions())
                            : std::nullopt;
    if (!a)
        return false;
    m.ISK_TUT = a->discount;
    m.KDV_TUT = a->vat;
    m.TUTAR = a->total;
    return true;
}

books::StockMovement movementRow(const TStokHareketAllOf &m)
{
    // Any non-zero GIREN makes the row an incoming one, and CIKAN is then written as 0. GIREN 3
    // gives in 3 and out 0; GIREN 0 with CIKAN 4 gives in 0 and out 4. saveMovement refuses a
    // movement with both filled, so no quantity is dropped on that path.
    const bool in = !m.GIREN.isZero();
    books::StockMovement row;
    row.id = m.REFID;
    row.cardId = m.STOK_REFID;
    row.date = m.TARIHI;
    row.counterparty = m.ISLEMYAPILAN;
    row.description = m.ACIKLAMA1;
    row.documentNo = m.EVRAKNO;
    row.in = in ? m.GIREN : Money();
    row.out = in ? Money() : m.CIKAN;
    row.unit = m.BIRIMI;
    row.price = m.FIYAT;
    row.total = m.TUTAR;
    row.discountRate = m.ISKONTO;
    row.vatRate = m.KDV;
    row.specialNo = m.OZELNO;
    row.discount = m.ISK_TUT;
    row.vat = m.KDV_TUT;
    row.module = m.MODUL;
    row.moduleId = m.MODUL_ID;
    row.currency = m.PTID;
    row.warehouse = m.DEPO_ID;
    return row;
}

// Both tests are strict, so a balance exactly at the level raises no question. With 12 on hand,
// level 10 and 5 going out, 7 remain and just the second question is asked. With 8 on hand and the
// same issue, both are asked, the first about now and the second about afterwards.
QStringList criticalQuestions(const QString &code, Money onHand, Money level, Money out)
{
    if (level.isZero())
        return {};
    const Money after = onHand - out;
    const QString amounts = QStringLiteral("MEVCUT STOK MİKTARI : ") + number(onHand) + QStringLiteral("\r\n")
                            + QStringLiteral("ÇIKIŞ SONRASI MİKTAR: ") + number(after) + QStringLiteral("\r\r\n");
    QStringList questions;
    if (onHand < level)
        questions << amounts + code + QStringLiteral(" STOK NUMARALI KAYDIN ") + QStringLiteral("\r\n")
                         + QStringLiteral("STOK MİKTARI KRİTİK SEVİYENİN ALTINA DÜŞMÜŞ.") + QStringLiteral("\r\n\r\n")
                         + QStringLiteral("DEVAM EDİLSİN Mİ?");
    if (after < level)
        questions << amounts + QStringLiteral("AKTİF STOK HAREKETİ SONRASI") + QStringLiteral("\r\r\n") + code
                         + QStringLiteral(" STOK NUMARALI KAYDIN ") + QStringLiteral("\r\n")
                         + QStringLiteral("STOK MİKTARI KRİTİK SEVİYENİN ALTINA DÜŞECEK.")
                         + QStringLiteral("\r\n\r\n") + QStringLiteral("DEVAM EDİLSİN Mİ?");
    return questions;
}

// Stops at the first answer that is not Yes, and No is the preselected button. A failed balance
// read also gives false, so the caller treats it like a refusal. GetStokMiktarKritik returns the
// balance and fills level through its second argument, so level is read after the call.
bool confirmCriticalLevel(qint32 cardId, const QString &code, Money out)
{
    double level = 0;
    const std::optional<double> onHand = GetStokMiktarKritik(cardId, level);
    if (!onHand)
        return false;
    for (const QString &q :
         criticalQuestions(code, Money::fromDouble(*onHand), Money::fromDouble(level), out))
        if (prompt::messageDlg(q, prompt::DlgType::Warning, prompt::Yes | prompt::No, prompt::No) != prompt::Yes)
            return false;
    return true;
}

QString codeOf(const QString &typed, bool barcode)
{
    return barcode ? GetBar2StokNo(typed) : typed;
}

std::optional<qint64> cardsWithCode(const QString &code)
{
    return db::count(QStringLiteral("SELECT COUNT(*) FROM anastokgirisi WHERE STOK_KODU = ?"), {code},
                     QStringLiteral("SQLFILTER"));
}

Money cardPrice(const TStokValue &card, bool purchase, int currency)
{
    switch (currency) {
    case 1: return purchase ? card.AFIY1 : card.SFIY1;
    case 2: return purchase ? card.AFIY2 : card.SFIY2;
    case 3: return purchase ? card.AFIY3 : card.SFIY3;
    default: return Money();
    }
}

// Works directly on save.movement: the upper-cased code and the computed amounts stay there even
// when a later step refuses. The id and the card id of a new movement, and the switch to edit
// mode, are set after a successful commit.
MovementSaveOutcome saveMovement(MovementSave &save, const Busy &busy)
{
    TStokHareketAllOf &m = save.movement;
    if (save.readOnly) {
        // The document is read just to name it in the message. If that read fails, the outcome is
        // Failed rather than Refused, and the notice is not shown.
        const std::optional<QString> document = documentOf(m.REFID);
        if (!document)
            return MovementSaveOutcome::Failed;
        prompt::messageDlg(QStringLiteral("\r\nStok Hareket, Hızlı Stok Giriş/Çıkış Modüllerinden giriş yapılan\r\n"
                                          "Stok hareketlerini değiştirebilirsiniz.")
                               + (document->isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + lineOf(*document)),
                           prompt::DlgType::Warning, prompt::Ok);
        return MovementSaveOutcome::Refused;
    }
    // The code is normalised before the empty test and the card look-up, so a code made of spaces
    // counts as missing. The other two texts are trimmed for the test alone and stored as typed.
    m.STOK_KODU = TrUpperCase(m.STOK_KODU).trimmed();
    // Collects the missing inputs first, so that one message names them together instead of
    // stopping at the first.
    QString missing;
    if (m.STOK_KODU.isEmpty())
        missing += QStringLiteral("-Stok Kodu belirtilmemiş.\r\n");
    if (m.CINSI.trimmed().isEmpty())
        missing += QStringLiteral("-Stok Cinsi bir değer içermeli.") + QStringLiteral("\r\n");
    if (m.ISLEMYAPILAN.trimmed().isEmpty())
        missing += QStringLiteral("-Sat./Müş.Kodu bir değer içermeli.") + QStringLiteral("\r\n");
    if (!missing.isEmpty()) {
        prompt::messageBox(QStringLiteral("Dikkat !"), QStringLiteral("\r\n") + missing, prompt::Icon::Warning);
        return MovementSaveOutcome::Refused;
    }
    // The flag separates a failed read from a code that has no card. The first ends as Failed, the
    // second tells the user that the card was not found.
    bool read = true;
    const qint32 cardId = GetStokRefID(m.STOK_KODU, &read);
    if (!read)
        return MovementSaveOutcome::Failed;
    if (cardId <= 0) {
        prompt::messageBox(QStringLiteral("Dikkat !"), QStringLiteral("Stok kartı bulunamadı."), prompt::Icon::Warning);
        return MovementSaveOutcome::Refused;
    }
    // Has to come before computeAmounts, which adds the two quantities: 5 in and 3 out would be
    // priced as 8, and movementRow would then keep the 5 alone.
    if (!m.GIREN.isZero() && !m.CIKAN.isZero()) {
        prompt::messageBox(QStringLiteral("Dikkat !"),
                           QStringLiteral("\r\nBir formda STOK GİRİŞİ veya STOK ÇIKIŞI yapılabilir."),
                           prompt::Icon::Warning);
        return MovementSaveOutcome::Refused;
    }
    if (!computeAmounts(m)) {
        prompt::messageDlg(lines::tooLargeMessage(QStringLiteral("Tutar")), prompt::DlgType::Warning);
        return MovementSaveOutcome::Refused;
    }

    // Either half of Busy may be unset, and calling an empty std::function throws, hence the test.
    const auto hide = [&busy] {
        if (busy.hide)
            busy.hide();
    };
    if (save.mode == NEW__) {
        if (!Rights_yeni_stok_hareketi.Insx) {
            rightsRefused();
            return MovementSaveOutcome::Refused;
        }
        if (busy.show)
            busy.show(QStringLiteral("STOK HAREKET KARTI KADEDİLİYOR... LÜTFEN BEKLEYİN..."));
        // The questions come before the unit: no dialog waits while the
        // database is locked.
        if (m.CIKAN > Money()) {
            // The wait window is taken down before the questions and put back after a Yes, so a
            // declined issue returns with nothing left on the screen.
            hide();
            if (!confirmCriticalLevel(cardId, m.STOK_KODU, m.CIKAN))
                return MovementSaveOutcome::CriticalDeclined;
            if (busy.show)
                busy.show(QStringLiteral("STOK HAREKET KARTI KADEDİLİYOR... LÜTFEN BEKLEYİN..."));
        }
        // A copy gets the card id and the cleared id, so a failed insert leaves the caller's
        // record without them and the user can try again.
        TStokHareketAllOf stored = m;
        stored.REFID = 0;
        stored.STOK_REFID = cardId;
        qint64 id = -1;
        {
            // The inner scope ends the transaction before the failure message opens. A failed
            // commit sets id back to -1, so the single test on id below covers a failed start,
            // insert and commit.
            db::Transaction t;
            if (t.isActive())
                id = books::insertStockMovement(movementRow(stored));
            if (id > 0 && !t.commit())
                id = -1;
        }
        hide();
        if (id <= 0) {
            prompt::messageBox(kDikkat, QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi!"), prompt::Icon::Error);
            return MovementSaveOutcome::Failed;
        }
        stored.REFID = qint32(id);
        m = stored;
        // From here on the same MovementSave is an edit. Without this, pressing save again would
        // insert the movement a second time.
        save.mode = EDIT__;
        return MovementSaveOutcome::Saved;
    }

    if (!Rights_yeni_stok_hareketi.Updx) {
        rightsRefused();
        return MovementSaveOutcome::Refused;
    }
    db::Transaction t(kMovementGone);
    // The steps short-circuit, so a failed update is not committed. The rollback comes before the
    // message box, which keeps the dialog from waiting inside an open transaction. When rowGone()
    // is true the general message is held back, since kMovementGone carries the text for that
    // case.
    if (!t.isActive() || !books::updateStockMovement(movementRow(m), db::Expect::One) || !t.commit()) {
        t.rollback();
        if (!t.rowGone())
            prompt::messageBox(kDikkat, QStringLiteral("\r\nKayıt Güncelleme işlemi gerçekleştirilemedi!"),
                               prompt::Icon::Error);
        return MovementSaveOutcome::Failed;
    }
    // Logged after the commit, so the log has no entry for a change that failed.
    WriteAppLog(CompanyCode + QStringLiteral(" numaralı şirketten ") + QString::number(m.REFID)
                + QStringLiteral(" numaralı stok hareketi değiştirildi.User:") + CurrentUserName);
    return MovementSaveOutcome::Saved;
}

bool deleteMovement(TRECTYPE mode, qint32 id)
{
    if (mode == NEW__) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nYeni kayıt modundasınız."), prompt::Icon::Warning);
        return false;
    }
    if (!Rights_yeni_stok_hareketi.Delx) {
        rightsRefused();
        return false;
    }
    // A row never changes its module: asked once, before the question.
    const std::optional<QString> document = documentOf(id);
    if (!document)
        return false;
    // A non-empty name means that the row is a line of another module's document, and it is
    // refused here. The confirmation below is therefore asked just for movements this module may
    // delete.
    if (!document->isEmpty()) {
        prompt::messageDlg(QStringLiteral("\r\n") + lineOf(*document)
                               + QStringLiteral("\r\n\r\nStok Hareket, Hızlı Stok Giriş/Çıkış Modüllerinden giriş "
                                                "yapılan\r\nStok hareketlerini silebilirsiniz."),
                           prompt::DlgType::Warning, prompt::Ok);
        return false;
    }
    if (prompt::messageBox(kDikkat,
                           QStringLiteral("\r\nAktif Stok Hareket Kartı Silinecek.\r\n\r\nişleme devam edilsin mi?"),
                           prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return false;
    {
        // The scope closes the transaction before the log entry and the closing message.
        db::Transaction t(kMovementGone);
        if (!t.isActive() || !books::deleteStockMovement(id, db::Expect::One) || !t.commit())
            return false;
    }
    WriteAppLog(CompanyCode + QStringLiteral(" numaralı şirketten ") + QString::number(id)
                + QStringLiteral(" numaralı stok hareketi silindi. User:") + CurrentUserName);
    prompt::messageDlg(QStringLiteral("\r\nİşlem tamamlandı."), prompt::DlgType::Warning, prompt::Ok);
    return true;
}

} // namespace stock
