// Saving one cheque; see cheque_entry.h.
#include "cheques/cheque_entry.h"

#include "cheques/cheque_books.h"
#include "core/recid.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "platform/datetime.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

#include <functional>

namespace cheques {

namespace {

// Runs a save as one chain: each saveCheque overload tests the input, then the rights, turns the
// record into column values and hands them to write, which does the database work in a single
// transaction. The customer overload first clears fields on the record itself, and passes write a
// hook that stores bank data ahead of the cheque row. The helpers at the end of the namespace
// serve the entry windows and take no part in a save.
const QString kStep = QStringLiteral("CEK_KAYIT");

QString iso(const QDate &d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }
// An invalid date becomes a null QVariant rather than empty text, so a missing date and a blank
// string stay distinct for the database layer.
QVariant dateValue(const QDate &d) { return d.isValid() ? QVariant(iso(d)) : QVariant(); }
QString text(const QString &s) { return CleanSqlText(s); }

void attention(const QString &message)
{
    prompt::messageBox(QStringLiteral("Dikkat"), message, prompt::Icon::Error);
}

bool checked(const QDate &due, Money amount, const QString &state)
{
    const QString lines = missingLines(due, amount, state);
    if (lines.isEmpty())
        return true;
    prompt::messageBox(QStringLiteral("Dikkat"), lines, prompt::Icon::Warning);
    return false;
}

// NEW__ asks for the insert right; every other mode counts as an edit and asks for the update
// right.
bool allowed(TRECTYPE mode)
{
    if (mode == NEW__ ? Rights_cek.Insx : Rights_cek.Updx)
        return true;
    prompt::messageBox(QStringLiteral("Yetki Kontrol"), QStringLiteral("\r\nYetkiniz Yetersiz !"), prompt::Icon::Warning);
    return false;
}

// Leaves out OTO_SN, KAYIT_TARIHI, MODUL_ID and DRM on purpose: write uses this same list for
// updates, so a column added here is overwritten on each edit.
db::Values firmValues(const TFirma_Cek &c)
{
    return {{QStringLiteral("VADE_TARIHI"), dateValue(c.VADE_TARIHI)},
            {QStringLiteral("CEK_TUTARI"), c.CEK_TUTARI.toPlainString()},
            {QStringLiteral("BANKA_ADI"), text(c.BANKA_ADI)},
            {QStringLiteral("BANKA_SUBESI"), text(c.BANKA_SUBESI)},
            {QStringLiteral("HESAP_NUMARASI"), text(c.HESAP_NUMARASI)},
            {QStringLiteral("CEK_NUMARASI"), text(c.CEK_NUMARASI)},
            {QStringLiteral("CEKI_ALAN"), text(c.CEKI_ALAN)},
            {QStringLiteral("CEK_DURUMU"), text(c.CEK_DURUMU)},
            {QStringLiteral("ACIKLAMA"), text(c.ACIKLAMA)},
            {QStringLiteral("PARATURU"), text(c.PARATURU)}};
}

db::Values customerValues(const TMusteri_Cek &c)
{
    return {{QStringLiteral("CEK_CIROLU"), c.CEK_CIROLU},
            {QStringLiteral("CIRO_EDEN"), text(c.CIRO_EDEN)},
            {QStringLiteral("VADE_TARIHI"), dateValue(c.VADE_TARIHI)},
            {QStringLiteral("KESIDECI"), text(c.KESIDECI)},
            {QStringLiteral("CEK_TAKIP_NO"), text(c.CEK_TAKIP_NO)},
            {QStringLiteral("CEK_TUTARI"), c.CEK_TUTARI.toPlainString()},
            {QStringLiteral("CEK_NUMARASI"), text(c.CEK_NUMARASI)},
            {QStringLiteral("HESAPSAHIBI"), text(c.HESAPSAHIBI)},
            {QStringLiteral("BANKASI"), text(c.BANKASI)},
            {QStringLiteral("SUBESI"), text(c.SUBESI)},
            {QStringLiteral("HESAPNO"), text(c.HESAPNO)},
            {QStringLiteral("CEK_DURUM"), text(c.CEK_DURUM)},
            {QStringLiteral("TAHSIL_BANKA"), text(c.TAHSIL_BANKA)},
            {QStringLiteral("TAHSIL_SUBE"), text(c.TAHSIL_SUBE)},
            {QStringLiteral("KIME_CIRO"), text(c.KIME_CIRO)},
            {QStringLiteral("ACIKLAMA"), text(c.ACIKLAMA)},
            {QStringLiteral("PARATURU"), text(c.PARATURU)}};
}

// The row written in one unit after `before` (the customer's bank data);
// the id is taken inside it.
SaveResult write(Kind kind, qint32 &id, TRECTYPE mode, db::Values values, const std::function<bool()> &before)
{
    const Book &b = book(kind);
    db::Transaction t(chequeGone());
    if (!t.isActive())
        return SaveResult::Failed;
    // The hook runs inside the transaction, before the cheque row. It tells the user about its own
    // failure, so nothing more is said here.
    if (before && !before())
        return SaveResult::Failed;
    if (mode != NEW__) {
        if (!db::updateRow(b.table, {QStringLiteral("OTO_SN"), id}, db::Expect::One, values, kStep)) {
            t.rollback();
            // A row that no longer exists is told by the transaction through chequeGone(), so the
            // general message is kept for other failures.
            if (!t.rowGone())
                attention(QStringLiteral("\r\nKayıt değiştirme işlemi gerçekleştirilemedi."));
            return SaveResult::Failed;
        }
        return t.commit() ? SaveResult::Saved : SaveResult::Failed;
    }
    const int taken = GetRecID(b.counter);
    if (taken < 0) {
        t.rollback();
        attention(kind == Kind::Firm
                      ? QStringLiteral("Hata oluştu. Firma Çek Referans numarası alınamadı. Kayıt İşlemine devam edilemiyor.")
                      : QStringLiteral("Hata oluştu. Müşteri Çek Referans numarası alınamadı. Kayıt İşlemine devam edilemiyor."));
        return SaveResult::Failed;
    }
    // Columns that only a new row gets. MODUL_ID -1 with DRM false is the same pair
    // cheque_posting.cpp writes for a cheque that is not posted.
    values.append({QStringLiteral("KAYIT_TARIHI"), iso(Clock::today())});
    values.append({QStringLiteral("MODUL_ID"), -1});
    values.append({QStringLiteral("DRM"), false});
    if (!db::insertRow(b.table, {QStringLiteral("OTO_SN"), taken}, values, kStep) || !t.commit()) {
        t.rollback();
        attention(QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."));
        return SaveResult::Failed;
    }
    // Set only after the commit, so a failed insert leaves the caller's OTO_SN as it was.
    id = taken;
    return SaveResult::Saved;
}

} // namespace

// Gathers every gap instead of stopping at the first: an invalid date with a zero amount and a
// given state yields two lines, shown in one message.
QString missingLines(const QDate &due, Money amount, const QString &state)
{
    QString lines;
    if (!due.isValid())
        lines += QStringLiteral("-Vade tarihi belirtilmemiş.\r\n");
    if (amount.isZero())
        lines += QStringLiteral("-Çek Tutarı belirtilmemiş.\r\n");
    if (state.isEmpty())
        lines += QStringLiteral("-Çek Durumu belirtilmemiş.\r\n");
    return lines;
}

// Changes the caller's record, not a copy, so the cleared fields stay cleared even if the write
// then fails. KIME_CIRO survives only under kEndorsed, the two TAHSIL fields only under kAtBank.
void clearHiddenFields(TMusteri_Cek &c)
{
    if (!c.CEK_CIROLU)
        c.CIRO_EDEN.clear();
    if (c.CEK_DURUM.str() != kEndorsed)
        c.KIME_CIRO.clear();
    if (c.CEK_DURUM.str() != kAtBank) {
        c.TAHSIL_BANKA.clear();
        c.TAHSIL_SUBE.clear();
    }
}

bool needsBankData(const TMusteri_Cek &c)
{
    const QString holder = text(c.HESAPSAHIBI);
    const QString bank = text(c.BANKASI);
    // Trimming serves the blank test alone. The query gets the same text() results that
    // saveCheque's hook inserts, so a stored pair is found again next time. The setting is read
    // last, and without it no query is made.
    if (holder.trimmed().isEmpty() || bank.trimmed().isEmpty() || !settings().flag(u"musteri_blg_oto"))
        return false;
    const std::optional<qint64> found =
        db::count(QStringLiteral("SELECT COUNT(*) FROM musteri_bilgileri WHERE ADI_SOYADI = ? AND BANKA_ADI = ?"),
                  {holder, bank}, kStep);
    // A failed count gives false as well: no bank data is added and the cheque's own write goes
    // on.
    return found && *found == 0;
}

SaveResult saveCheque(TFirma_Cek &c, TRECTYPE mode)
{
    // The input is tested first, so a user without rights still sees the missing lines before the
    // rights message.
    if (!checked(c.VADE_TARIHI, c.CEK_TUTARI, c.CEK_DURUMU) || !allowed(mode))
        return SaveResult::Refused;
    return write(Kind::Firm, c.OTO_SN, mode, firmValues(c), {});
}

SaveResult saveCheque(TMusteri_Cek &c, TRECTYPE mode)
{
    if (!checked(c.VADE_TARIHI, c.CEK_TUTARI, c.CEK_DURUM) || !allowed(mode))
        return SaveResult::Refused;
    // Must come before customerValues, which copies the fields into the value list; afterwards the
    // hidden texts would still be stored.
    clearHiddenFields(c);
    // Capturing the cheque by reference works because write calls the hook before it returns and
    // does not keep it.
    return write(Kind::Customer, c.OTO_SN, mode, customerValues(c), [&c] {
        if (!needsBankData(c))
            return true;
        if (db::insertRow(QStringLiteral("musteri_bilgileri"), {},
                          {{QStringLiteral("ADI_SOYADI"), text(c.HESAPSAHIBI)},
                           {QStringLiteral("BANKA_ADI"), text(c.BANKASI)},
                           {QStringLiteral("SUBESI"), text(c.SUBESI)},
                           {QStringLiteral("HESAP_NO"), text(c.HESAPNO)}},
                          kStep))
            return true;
        attention(QStringLiteral("\r\nŞahis/Firma Banka Bilgi Tanımı gerçekleştirilemedi."));
        return false;
    });
}

// The column name is put into the SQL text, not bound, so it must be a column of the kind's table.
// The <> '' test drops NULLs too, since comparing NULL is never true in SQL.
QStringList distinctTexts(Kind kind, const QString &column)
{
    QStringList texts;
    db::Select rows(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 <> '' ORDER BY %1").arg(column, book(kind).table),
                    {}, kStep);
    while (rows.next())
        texts << rows.value(0).toString();
    return texts;
}

// Works on the raw integer, so no floating point is involved. Division truncates toward zero and
// the remainder keeps the sign, hence the two tests. With a Scale of 10000, say, step is 100: raw
// 12350 gives whole 123 and rest 50, and 50 * 2 reaches 100, so the result is 12400; raw -12350
// gives -12400.
Money roundForEdit(Money amount)
{
    const qint64 raw = amount.raw();
    const qint64 step = Money::Scale / 100;
    const qint64 whole = raw / step;
    const qint64 rest = raw % step;
    qint64 units = whole;
    if (rest * 2 >= step)
        ++units;
    else if (rest * 2 <= -step)
        --units;
    return Money::fromRaw(units * step);
}

} // namespace cheques
