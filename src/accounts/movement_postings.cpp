// An account movement's save with its cash or bank posting, closing, and
// the lists of the entry window; see movement_postings.h.
#include "accounts/movement_postings.h"

#include "books/books.h"
#include "books/posting_text.h"
#include "core/data_modules.h"
#include "core/readers.h"
#include "core/recid.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "core/sqlhelpers.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

namespace movements {

namespace {

// Saves, reads and closes account movements and fills the lists of the entry window. An Entry is
// first completed and tested by check, then save writes it together with its cash or bank posting
// in one transaction; the helpers above save build the rows for the books functions from the same
// Save request. Closing goes through readForClosing, whose ClosingView supplies close with the
// account, currency and amount. Both writers take new ids from counters inside their unit, and a
// return before commit leaves the unit uncommitted. The remaining functions read choices or define
// datasets.
const QString kDikkat = QStringLiteral("Dikkat");
const QString kStep = QStringLiteral("c_carihareket");

void attention(const QString &text, prompt::Icon icon = prompt::Icon::Error)
{
    prompt::messageBox(kDikkat, text, icon);
}

// The next id of a counter; -1 after its message.
qint64 takeId(const QString &counter)
{
    // A counter without a branch of its own gets the movement message, so a new counter needs a
    // branch here as well.
    return takeRecId(
        counter,
        counter == QLatin1String("ref_Kasam")
            ? QStringLiteral("Hata oluştu. Kasa Referans numarası alınamadı. Kayıt İşlemine devam edilemiyor.")
        : counter == QLatin1String("ref_banka")
            ? QStringLiteral("Hata oluştu. Banka Referans numarası alınamadı. Kayıt İşlemine devam edilemiyor.")
        : counter == QLatin1String("ref_grup")
            ? QStringLiteral("Hata oluştu. Grup referans numarası alınamadı. kayıt İşlemine devam edilemiyor.")
            : QStringLiteral("Hata oluştu. Cari Hareket Referans numarası alınamadı. kayıt İşlemine devam "
                             "edilemiyor."));
}

// Collects the first selected column in the order of the statement; no rows give an empty list.
QStringList column(const QString &sql, const QVariantList &bound, const QString &step)
{
    db::Select q(sql, bound, step);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The six amounts of a cash row: the one of the side and currency.
void putAmount(books::CashRow &row, int side, int currency, Money amount)
{
    // There are three currency slots on each side, numbered from 1. Side 1 with currency 2 fills
    // expense[1]; any other currency number leaves the row without an amount instead of indexing
    // past the array.
    if (currency < 1 || currency > 3)
        return;
    (side == 1 ? row.expense : row.income)[size_t(currency - 1)] = amount;
}

struct Texts {
    QString cashType;
    QString cashDescription;
    QString bankDescription;
};

// Expands the three text templates from the settings with the values of this account and entry.
// The kind's name comes from the entry, so it must be filled in before the save if a template is
// to show it.
Texts postingTexts(const Account &account, const Entry &e)
{
    const books::PostingTextValues values{.accountCode = account.code, .accountTitle = account.title,
                                          .description = e.description, .kindName = e.kindName,
                                          .documentNo = e.documentNo};
    const Settings &s = settings();
    return {books::expandPostingText(s.text(u"kasa_islem_turu"), values),
            books::expandPostingText(s.text(u"kasa_aciklama"), values),
            books::expandPostingText(s.text(u"banka_aciklama"), values)};
}

books::CashRow cashRow(qint64 sn, const Entry &e, const Texts &t, qint64 movementId)
{
    books::CashRow row{.sn = sn, .date = e.date, .type = t.cashType, .description = t.cashDescription,
                       .documentNo = e.documentNo, .movementId = movementId};
    putAmount(row, e.side, e.currency, e.amount);
    return row;
}

// Side 2 is money in and any other side money out, which agrees with putAmount for sides 1 and 2.
// The bank's name and branch come from the transfer box, not from the entry's own bank fields,
// which belong to the movement.
books::BankRow bankRow(qint64 recId, const Entry &e, const Texts &t, const TransferBox &box, qint64 movementId)
{
    books::BankRow row{.recId = recId, .date = e.date, .bank = box.bank + QStringLiteral(" / ") + box.branch,
                       .description = t.bankDescription, .module = QStringLiteral("FTR"), .moduleId = movementId};
    (e.side == 2 ? row.in : row.out) = books::BankSide{e.amount, e.currency};
    return row;
}

// Takes the group from the request, so a caller that has just drawn a new group id must put it
// there first. A cheque status whose field is not shown is stored as empty, whatever the entry
// still holds.
books::Movement movementRow(const Save &r, qint64 id, qint64 cashId, qint64 bankId)
{
    const Entry &e = r.entry;
    return {.id = id, .accountId = r.account.id, .date = e.date, .documentNo = e.documentNo, .kind = e.kind,
            .side = e.side, .description = e.description, .amount = e.amount, .currency = e.currency,
            .linkedId = r.reversedId, .groupId = r.groupId, .cashId = cashId, .bankId = bankId,
            .dueDate = e.dueDate, .chequeStatus = e.chequeStatusShown ? e.chequeStatus : QString(),
            .endorsement = e.endorsement, .bank = e.bank, .branch = e.branch, .accountNo = e.accountNo,
            .holder = e.holder, .quantity = e.quantity, .unit = e.unit, .unitPrice = e.unitPrice,
            .specialCode1 = e.specialCode1, .specialCode2 = e.specialCode2, .notes = e.notes};
}

const QString kCashFailed = QStringLiteral("\r\nKasa kayıt işlemi gerçekleştirilemedi.");
const QString kBankFailed = QStringLiteral("\r\nBanka kayıt işlemi gerçekleştirilemedi.");

// A new posting of the movement: the bank row when there is a bank id,
// else the cash row when there is a cash id.
bool insertPosting(const Save &r, const Texts &t, qint64 movementId, qint64 cashId, qint64 bankId)
{
    if (bankId > 0) {
        // The insert signals failure with a negative result; 0 counts as success. The cash insert
        // below is read the same way.
        if (books::insertBankRow(bankRow(bankId, r.entry, t, r.transfer, movementId), kStep) >= 0)
            return true;
        attention(kBankFailed);
        return false;
    }
    if (cashId > 0) {
        if (books::insertCashRow(cashRow(cashId, r.entry, t, movementId), kStep) >= 0)
            return true;
        attention(kCashFailed);
        return false;
    }
    // Neither id is positive: the movement has no posting, which is a success.
    return true;
}

} // namespace

// Has three outcomes: nullopt when the read failed, a Stored with found = false when no such row
// exists, and a filled one otherwise. Callers have to test both.
std::optional<Stored> read(qint64 id)
{
    db::Select q(QStringLiteral("SELECT * FROM cari_hareketleri WHERE ID = ?"), {id},
                 QStringLiteral("GetCHareketFieldsAllOf"));
    if (!q)
        return std::nullopt;
    Stored s;
    if (!q.next())
        return s;
    const auto text = [&q](const char *c) { return q.value(QLatin1String(c)).toString(); };
    const auto money = [&q](const char *c) { return Money::fromVariant(q.value(QLatin1String(c))); };
    const auto date = [&q](const char *c) { return q.value(QLatin1String(c)).toDate(); };
    s.found = true;
    s.accountId = q.value(QStringLiteral("MRID")).toInt();
    // A reference, so the assignments below fill s.entry directly. kindName and chequeStatusShown
    // are not among them and keep their defaults; readForClosing looks the kind's name up itself.
    Entry &e = s.entry;
    e.date = date("KTARIHI");
    e.documentNo = text("EVRAK_NO");
    e.dueDate = date("VADE_TARIHI");
    e.chequeStatus = text("CEK_DURUMU");
    e.endorsement = text("CIRO_EDEN");
    e.kind = q.value(QStringLiteral("HAREKET_CINSI")).toInt();
    e.side = q.value(QStringLiteral("HAREKET_TURU")).toInt();
    e.description = text("ACIKLAMA");
    e.bank = text("BANKA");
    e.branch = text("SUBE");
    e.accountNo = text("HESAP_NO");
    e.holder = text("HESAP_SAHIBI");
    e.quantity = money("MIKTAR");
    e.unit = text("BIRIM");
    e.unitPrice = money("BIRIM_FIYAT");
    e.amount = money("TUTAR");
    e.specialCode1 = text("OZEL_KOD_1");
    e.specialCode2 = text("OZEL_KOD_2");
    e.notes = text("NOTLAR");
    e.currency = q.value(QStringLiteral("PTID")).toInt();
    s.linkedId = q.value(QStringLiteral("CAHAID")).toLongLong();
    s.groupId = q.value(QStringLiteral("HAREKET_GRUP")).toLongLong();
    s.cashId = q.value(QStringLiteral("KASA_ID")).toLongLong();
    s.bankId = q.value(QStringLiteral("BANKA_ID")).toLongLong();
    return s;
}

Account account(qint32 id)
{
    TCariValues v;
    GetCariFields(id, v);
    return {id, v.CARIKODU.str(), v.UNVANI.str()};
}

// A zero quantity means the price stands for the whole line: 0 and 2.50 give 2.50, while 3 and
// 2.50 give 7.50. A product that cannot be held becomes the out-of-range value, which check
// reports as too large.
Money lineAmount(Money quantity, Money unitPrice)
{
    if (quantity.isZero())
        return unitPrice;
    return exact::multiply(quantity, unitPrice).value_or(Money::outOfRange());
}

// Changes the entry as well as testing it: the amount is recomputed and the description cleaned,
// so the save should get this same entry. The result holds one line for each problem found, and is
// empty when there is none.
QString check(Entry &e)
{
    // With a zero quantity the amount stays as entered; lineAmount is not asked, as it would
    // replace it with the unit price.
    if (!e.quantity.isZero())
        e.amount = lineAmount(e.quantity, e.unitPrice);
    // Cleaned and trimmed before the test below, so a description of spaces counts as missing.
    e.description = CleanSqlText(e.description).trimmed();
    QString lines;
    if (!e.date.isValid())
        lines += QStringLiteral("-İşlem tarihi belirtilmemiş.\r\n");
    if (e.description.isEmpty())
        lines += QStringLiteral("-Açıklama belirtilmemiş.\r\n");
    if (!e.amount.inRange())
        lines += QStringLiteral("-Tutar çok büyük.\r\n");
    if (e.kind == 0)
        lines += QStringLiteral("-İşlem şekli belirtilmemiş.\r\n");
    if (e.chequeStatusShown && e.chequeStatus.trimmed().isEmpty())
        lines += QStringLiteral("-Çek durumu belirtilmemiş.\r\n");
    return lines;
}

// Only EDIT__ updates an existing movement; NEW__, EDIT_BA and EDIT_AB all insert a new one, and
// any other mode is refused silently. On success the result carries the ids that were written;
// nullopt means nothing was committed.
std::optional<Saved> save(const Save &r)
{
    const bool edit = r.mode == EDIT__;
    if (!edit && r.mode != NEW__ && r.mode != EDIT_BA && r.mode != EDIT_AB)
        return std::nullopt;
    // The right follows what is done to the table: EDIT_BA and EDIT_AB insert, so they need the
    // insert right in spite of their names.
    if (!(edit ? Rights_cari_hareket.Updx : Rights_cari_hareket.Insx)) {
        prompt::messageBox(QStringLiteral("Yetki Kontrol"), QStringLiteral("\r\nYetkiniz Yetersiz !"),
                           prompt::Icon::Warning);
        return std::nullopt;
    }
    const Texts texts = postingTexts(r.account, r.entry);
    const TransferBox &box = r.transfer;
    Saved saved;
    db::Transaction unit;
    if (!unit.isActive())
        return std::nullopt;
    // The posting ids: new ones for a box the user may set, else the
    // posting the movement already has.
    qint64 cashId = 0;
    // Starts at -1 and the cash id at 0. Both mean "no posting" to insertPosting, which tests for
    // positive ids, but each is also written to the movement's own link column as it stands.
    qint64 bankId = -1;
    if (box.enabled) {
        // The order of the conditions matters: the counter is drawn on only when the box shows
        // that kind. An enabled box showing Cash gets a new cash id and leaves the bank id at -1.
        if (box.shown == Transfer::Cash && (cashId = takeId(QStringLiteral("ref_Kasam"))) < 0)
            return std::nullopt;
        if (box.shown == Transfer::Bank && (bankId = takeId(QStringLiteral("ref_banka"))) < 0)
            return std::nullopt;
    } else if (box.shown == Transfer::Cash) {
        cashId = box.rememberedId;
    } else if (box.shown == Transfer::Bank) {
        bankId = box.rememberedId;
    }
    saved.cashId = cashId;
    saved.bankId = bankId;
    if (edit) {
        saved.movementId = r.movementId;
        saved.groupId = r.groupId;
        if (!books::updateMovement(movementRow(r, r.movementId, cashId, bankId), db::Expect::One, kStep)) {
            // When the row itself has gone, the general message is left out.
            if (!unit.rowGone())
                attention(QStringLiteral("\r\nKayıt değiştirme işlemi gerçekleştirilemedi."));
            return std::nullopt;
        }
        // A remembered id means a posting already exists, so it is updated; without one, the
        // edited movement gets its first posting through insertPosting.
        const bool remembered = box.rememberedId > 0;
        if (remembered && box.shown == Transfer::Cash) {
            books::CashRow row = cashRow(cashId, r.entry, texts, r.movementId);
            if (!books::updateMovementCashRow(row, db::Expect::One, kStep)) {
                attention(QStringLiteral("\r\nKASA Kayıt değiştirme işlemi gerçekleştirilemedi."));
                return std::nullopt;
            }
        } else if (remembered && box.shown == Transfer::Bank) {
            if (!books::updateMovementBankRow(bankRow(bankId, r.entry, texts, box, r.movementId), db::Expect::One,
                                              kStep)) {
                attention(QStringLiteral("\r\nBANKA Kayıt değiştirme işlemi gerçekleştirilemedi."));
                return std::nullopt;
            }
        } else if (!insertPosting(r, texts, r.movementId, cashId, bankId)) {
            return std::nullopt;
        }
    } else {
        if ((saved.movementId = takeId(QStringLiteral("ref_cari_hareketleri"))) < 0)
            return std::nullopt;
        saved.groupId = r.groupId;
        // Group 0 asks for a new group. A caller that passes a group id, say 15, puts the new
        // movement into that group and draws nothing from the counter.
        if (saved.groupId == 0 && (saved.groupId = takeId(QStringLiteral("ref_grup"))) < 0)
            return std::nullopt;
        // The request is const and movementRow reads the group from it, so a copy carries the new
        // id. The postings hold no group, which is why insertPosting can still use the original.
        Save withGroup = r;
        withGroup.groupId = saved.groupId;
        if (books::insertMovement(movementRow(withGroup, saved.movementId, cashId, bankId), books::Audit::Logged,
                                  kStep)
            < 0) {
            attention(QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."));
            return std::nullopt;
        }
        if (!insertPosting(r, texts, saved.movementId, cashId, bankId))
            return std::nullopt;
    }
    // The ids in saved mean something to the caller only once this has succeeded.
    if (!unit.commit()) {
        attention(QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."));
        return std::nullopt;
    }
    return saved;
}

// Offers each description already used on this account once, in Turkish alphabetical order.
QStringList descriptions(qint32 accountId)
{
    return column(QStringLiteral("SELECT DISTINCT ACIKLAMA FROM cari_hareketleri WHERE MRID = ? ORDER BY ")
                      + db::turkishOrder(QStringLiteral("ACIKLAMA")),
                  {accountId}, QStringLiteral("SQL_ACIKLAMA"));
}

// The same list over all accounts, but as a dataset: the column is renamed CRLST, while the order
// still names ACIKLAMA. The list is closed before its statement is replaced.
bool openAllDescriptions(db::Dataset &list)
{
    list.close();
    list.setSql(QStringLiteral("SELECT DISTINCT ACIKLAMA AS CRLST FROM cari_hareketleri\n/*Order By*/"));
    list.setOrderBy(QStringLiteral("ORDER BY ") + db::turkishOrder(QStringLiteral("ACIKLAMA")));
    return list.open();
}

Choices bankAccounts()
{
    db::Select q(QStringLiteral("SELECT BANKA_ADI, SUBE_ADI FROM Firma_Banka_Bilgileri ORDER BY RID"), {},
                 QStringLiteral("tbanka_tanim"));
    Choices out;
    while (q.next()) {
        const QVariant branch = q.value(QStringLiteral("SUBE_ADI"));
        // The caption joins bank and branch with two backslashes, each escaped in the source; the
        // value behind it is the branch alone.
        out.append({q.value(QStringLiteral("BANKA_ADI")).toString() + QStringLiteral(" \\\\ ") + branch.toString(),
                    branch});
    }
    return out;
}

Choices units()
{
    db::Select q(QStringLiteral("SELECT GRP_ID, GRUPADI FROM birimler ORDER BY GRP_ID"), {},
                 QStringLiteral("birimler"));
    Choices out;
    // The caption is the unit's name, the value its GRP_ID.
    while (q.next())
        out.append({q.value(QStringLiteral("GRUPADI")).toString(), q.value(QStringLiteral("GRP_ID"))});
    return out;
}

Choices operationKinds(bool withDueDated)
{
    Choices out;
    // withDueDated only chooses the argument: kinds::dueDated is handed over when those kinds are
    // not wanted in the list.
    for (const ListEntry &e : ReadIslemGruplari(withDueDated ? QString() : kinds::dueDated))
        out.append({e.text, e.data});
    return out;
}

// Gives an empty string both when the kind has no row and when the read fails.
QString kindName(int kind)
{
    return db::value(QStringLiteral("SELECT GRUPADI FROM islem_gruplari WHERE GRP_ID = ?"), {kind},
                     QStringLiteral("GetFieldValueS"))
        .value_or(QVariant())
        .toString();
}

// The firm's own cheques and the customers' have separate status tables. rowid order keeps the
// statuses in table order instead of sorting them by name.
QStringList chequeStatuses(bool firm)
{
    return column(firm ? QStringLiteral("SELECT CEK_ADI FROM fct ORDER BY rowid")
                       : QStringLiteral("SELECT CEK_ADI FROM mct ORDER BY rowid"),
                  {}, firm ? QStringLiteral("tfir_cek_tur") : QStringLiteral("tmus_cek_tur"));
}

// Passes on the three outcomes of read: nullopt for a failed read, found = false for a missing
// movement, else the filled view.
std::optional<ClosingView> readForClosing(qint64 id)
{
    const std::optional<Stored> s = read(id);
    if (!s)
        return std::nullopt;
    ClosingView v;
    if (!s->found)
        return v;
    v.found = true;
    v.account = account(s->accountId);
    v.kind = s->entry.kind;
    // A second read, as the movement row stores only the kind's number.
    v.kindName = kindName(v.kind);
    v.side = s->entry.side;
    v.description = s->entry.description;
    v.notes = s->entry.notes;
    v.documentNo = s->entry.documentNo;
    v.chequeStatus = s->entry.chequeStatus;
    v.amount = s->entry.amount;
    v.currency = s->entry.currency;
    v.cashId = s->cashId;
    return v;
}

// Writes the closing's texts, side and cheque status to the movement and, when toCash is set,
// posts a cash row in the same unit. Account, kind name, currency and amount come from the view
// read earlier.
bool close(const Closing &c, const ClosingView &view)
{
    // The date is required even when no cash row is to be posted.
    if (!c.cashDate.isValid()) {
        attention(QStringLiteral("\r\nGeçerli bir tarih giriniz !"), prompt::Icon::Warning);
        return false;
    }
    // The closing's texts give no document number.
    const books::PostingTextValues values{.accountCode = view.account.code, .accountTitle = view.account.title,
                                          .description = c.description, .kindName = view.kindName};
    const Settings &s = settings();
    db::Transaction unit;
    if (!unit.isActive())
        return false;
    // Without toCash the movement keeps the cash id it already had; with it, the new id replaces
    // that one.
    qint64 cashId = view.cashId;
    if (c.toCash && (cashId = takeId(QStringLiteral("ref_Kasam"))) < 0)
        return false;
    // Runs before the cash insert, so a movement that cannot be updated gets no cash row.
    if (!books::closeMovement({.id = c.movementId, .chequeStatus = c.chequeStatusShown ? c.chequeStatus : QString(),
                               .side = c.side, .description = c.description, .notes = c.notes, .cashId = cashId,
                               .documentNo = c.documentNo},
                              db::Expect::One, QStringLiteral("Thareket_kapat"))) {
        if (!unit.rowGone())
            attention(QStringLiteral("\r\nKayıt değiştirme işlemi gerçekleştirilemedi."));
        return false;
    }
    if (c.toCash) {
        // Uses the cash id just written to the movement, so that each row points to the other.
        books::CashRow row{.sn = cashId, .date = c.cashDate,
                           .type = books::expandPostingText(s.text(u"kasa_islem_turu"), values),
                           .description = books::expandPostingText(s.text(u"kasa_aciklama"), values),
                           .documentNo = c.documentNo, .movementId = c.movementId};
        // The side is the one chosen at closing, while currency and amount are those stored with
        // the movement.
        putAmount(row, c.side, view.currency, view.amount);
        if (books::insertCashRow(row, QStringLiteral("Thareket_kapat")) < 0) {
            attention(kCashFailed);
            return false;
        }
    }
    if (!unit.commit()) {
        attention(QStringLiteral("\r\nKayıt değiştirme işlemi gerçekleştirilemedi."));
        return false;
    }
    return true;
}

void addMovementHistoryDataset(DataModule &m)
{
    db::Dataset *history = m.addDataset(QStringLiteral("CaHaDetay"));
    // CHRID is a named parameter: it must be given the movement's id before the dataset is opened.
    history->setSqlLines({QStringLiteral("SELECT KTARIHI, KSAATI, KAYIT_KULLANICI, KAYIT_DURUMU "
                                         "FROM cari_hareketleri_hareket"),
                          QStringLiteral("WHERE CHID = :CHRID"), QStringLiteral("/*Order By*/")});
    // RECID order lists the entries by their record number, without relying on the date and time
    // columns.
    history->setOrderBy(QStringLiteral("ORDER BY RECID"));
    history->setCaption(QStringLiteral("KTARIHI"), QStringLiteral("İşlem Tarihi"));
    history->setCaption(QStringLiteral("KSAATI"), QStringLiteral("İşlem Sati"));
    history->setCaption(QStringLiteral("KAYIT_DURUMU"), QStringLiteral("Kayıt Durumu"));
    history->setCaption(QStringLiteral("KAYIT_KULLANICI"), QStringLiteral("Kullanıcı"));
}

} // namespace movements
