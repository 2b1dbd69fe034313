// Rules and writes of the code tables.
#include "core/code_tables.h"

#include "core/recid.h"
#include "core/sqlformat.h"
#include "core/sqlhelpers.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

#include <functional>

namespace {

// Maps a kind number to one of seven tables of the same shape and reads, adds, changes and deletes
// their rows under shared rules. Inserts and renames run through writeUnit, which holds the name
// check and the write in one transaction and returns an outcome that decides who shows the
// message. Deletion takes two calls: codeTableDeletable looks for rows that use the entry, and
// codeTableDelete removes it without repeating that test, so a caller must ask the first before
// the second.
const QString kDikkat = QStringLiteral("Dikkat");
const QString kKayitYapilamadi = QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi.");
const QString kDegistirilemez = QStringLiteral("\r\nSeçtiğiniz tür değiştirilemez, silinemez !");

// The refusal names the field, not the value: "BİLGİ" for a new row,
// "TANIM" for a changed one.
void alreadyRecorded(const QString &what)
{
    prompt::messageBox(kDikkat,
                       QStringLiteral("Girdiğiniz \"%1\" kayıtlı. Kayıt işlemi iptal edildi.").arg(what),
                       prompt::Icon::Error);
}

// Counts rows through a bound value; -1 when the statement failed.
int countWhere(const QString &sql, const QVariant &value)
{
    const std::optional<qint64> n = db::count(sql, {value}, QStringLiteral("CINFX"));
    return n ? int(*n) : -1;
}

} // namespace

CodeTable codeTableFor(int isCariGrup)
{
    switch (isCariGrup) {
    case 0: return {QStringLiteral("islem_gruplari"), QStringLiteral("Cari Hareket İşlem Türleri")};
    case 1: return {QStringLiteral("cari_gruplari"), QStringLiteral("Cari Grupları")};
    case 2: return {QStringLiteral("ozel_kodlar"), QStringLiteral("Cari Özel Kodlar")};
    case 3: return {QStringLiteral("birimler"), QStringLiteral("Birimler")};
    case 4: return {QStringLiteral("gruplar"), QStringLiteral("Stok Grupları")};
    case 5: return {QStringLiteral("depolar"), QStringLiteral("Stok Depo Tanımları")};
    case 6: return {QStringLiteral("siniflar"), QStringLiteral("Sınıflar")};
    default: return {};
    }
}

bool islemGrubuDegistirilemez(int id)
{
    switch (id) {
    case 2: case 4: case 11: case 14: case 15: case 18: case 20: return true;
    default: return false;
    }
}

bool islemGrubuSilinemez(int id)
{
    // Ids 7, 9, 21 and 22 can be renamed but not deleted, because codeTableUpdate asks only the
    // narrower test.
    return islemGrubuDegistirilemez(id) || id == 7 || id == 9 || id == 21 || id == 22;
}

QString codeTableSelect(const QString &table)
{
    // A table name cannot be a bound value, so it is joined into the text; pass only names from
    // codeTableFor, never typed text.
    return QStringLiteral("SELECT GRP_ID, GRUPADI, ACIKLAMA From ") + table;
}

bool readCodeTable(db::Dataset &list, const QString &table)
{
    // A list that is already open is closed before its statement changes, so the same dataset can
    // be loaded again for another table.
    list.close();
    list.setSql(codeTableSelect(table) + QStringLiteral("\n/*Order By*/"));
    list.setOrderBy(QStringLiteral("Order By ") + db::turkishOrder(QStringLiteral("GRUPADI")));
    return list.open();
}

QList<std::pair<int, QString>> codeTableEntries(const QString &table)
{
    QList<std::pair<int, QString>> out;
    // GRP_ID as the second key gives rows with equal names a fixed order.
    db::Select rows(QStringLiteral("SELECT GRP_ID, GRUPADI FROM %1 ORDER BY %2, GRP_ID")
                        .arg(table, db::turkishOrder(QStringLiteral("GRUPADI"))),
                    {}, QStringLiteral("SQL_DEPOLAR"));
    while (rows.next())
        out.append({rows.value(QStringLiteral("GRP_ID")).toInt(), rows.value(QStringLiteral("GRUPADI")).toString()});
    return out;
}

bool codeNameTaken(const QString &table, const QString &name, bool *ok)
{
    // Both sides are folded to upper case, so "depo" is taken when "DEPO" is stored. The name
    // itself is bound, so quotes in it cannot change the statement.
    const int n = countWhere(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TR_UPPER(GRUPADI) = TR_UPPER(?)")
                                 .arg(table),
                             name);
    // A result of false alone does not mean that the name is free: after a failed count n is -1,
    // which also gives false, and only *ok tells the two apart.
    if (ok)
        *ok = n >= 0;
    return n > 0;
}

namespace {

enum class Outcome { Written, Refused, Failed };

// The name check and the write in one unit, so that two programs cannot
// both add the name; every message shows after the unit has ended. A
// refusal (or a failed check) has been reported; a failure is the
// caller's to tell.
Outcome writeUnit(const QString &table, const QString &name, const QString &refusalField,
                  const std::function<bool()> &write)
{
    db::Transaction tr;
    // Without a transaction nothing is checked or written. Counted as Refused, so the callers add
    // no message of their own.
    if (!tr.isActive())
        return Outcome::Refused;
    bool ok = false;
    if (codeNameTaken(table, name, &ok) || !ok) {
        // Ended before the message box, which waits for the user: the transaction would otherwise
        // stay open for as long as the box does. When the check itself failed, the "already
        // recorded" text is left out, since nothing is known about the name.
        tr.rollback();
        if (ok)
            alreadyRecorded(refusalField);
        return Outcome::Refused;
    }
    // A failed commit counts like a failed write, so Written is returned only once the row is
    // really stored.
    if (write() && tr.commit())
        return Outcome::Written;
    tr.rollback();
    return Outcome::Failed;
}

void writeFailed()
{
    prompt::messageBox(kDikkat, kKayitYapilamadi, prompt::Icon::Error);
}

bool nameIsEmpty(const QString &name)
{
    if (!name.isEmpty())
        return false;
    prompt::messageBox(kDikkat, QStringLiteral("Tanım bölümü boş geçilemez."), prompt::Icon::Warning);
    return true;
}

} // namespace

bool codeTableInsert(int isCariGrup, QString name, QString description)
{
    const CodeTable t = codeTableFor(isCariGrup);
    // An unknown kind ends here without a message, before a statement is built with an empty table
    // name.
    if (t.table.isEmpty())
        return false;
    // Cleaned once: the check compares exactly what is stored.
    name = CleanSqlText(name);
    description = CleanSqlText(description);
    if (nameIsEmpty(name))
        return false;
    bool noId = false;
    const Outcome outcome = writeUnit(t.table, name, QStringLiteral("BİLGİ"), [&] {
        db::Key key;  // the other tables number their rows themselves
        if (isCariGrup == 0) {
            // Taken inside the unit: a failed insert gives the id back.
            const int id = GetRecID(QStringLiteral("ref_islem_gruplari"));
            // An id below 1 means that no number was obtained. The flag lives outside the lambda
            // so that the matching message can be chosen after the rollback, when writeUnit
            // reports only Failed.
            noId = id < 1;
            if (noId)
                return false;
            key = {QStringLiteral("GRP_ID"), id};
        }
        return db::insertRow(t.table, key,
                             {{QStringLiteral("GRUPADI"), name}, {QStringLiteral("ACIKLAMA"), description}},
                             QStringLiteral("InsertSQL"));
    });
    // Refused has had its message already; only Failed goes on to the texts below.
    if (outcome != Outcome::Failed)
        return outcome == Outcome::Written;
    if (noId)
        prompt::messageBox(kDikkat,
                           QStringLiteral("Referans numarası alınamadı. kayıt İşlemine devam edilemiyor."),
                           prompt::Icon::Error);
    else
        writeFailed();
    return false;
}

bool codeTableUpdate(int isCariGrup, int id, const QString &oldName, const QString &oldDescription,
                     QString name, QString description)
{
    const CodeTable t = codeTableFor(isCariGrup);
    if (t.table.isEmpty())
        return false;
    // The protected ids belong to kind 0 alone: id 4 is fixed among the operation groups but is an
    // ordinary row in the other tables.
    if (isCariGrup == 0 && islemGrubuDegistirilemez(id)) {
        prompt::messageBox(kDikkat, kDegistirilemez, prompt::Icon::Warning);
        return false;
    }
    name = CleanSqlText(name);
    description = CleanSqlText(description);
    // Nothing to store, so false comes back without a message. The old values are trimmed for the
    // comparison, so blanks around them do not count as a change.
    if (name == oldName.trimmed() && description == oldDescription.trimmed())
        return false;
    if (nameIsEmpty(name))
        return false;
    // Used by both branches below: inside writeUnit when the name changes, and directly when only
    // the description does.
    auto write = [&] {
        return db::updateRow(t.table, {QStringLiteral("GRP_ID"), id}, db::Expect::One,
                             {{QStringLiteral("GRUPADI"), name}, {QStringLiteral("ACIKLAMA"), description}},
                             QStringLiteral("Update_SQL_"));
    };
    // The name check must be skipped when the name stays the same, because it would find the row
    // being edited and refuse the change.
    if (name != oldName.trimmed()) {
        const Outcome outcome = writeUnit(t.table, name, QStringLiteral("TANIM"), write);
        if (outcome == Outcome::Failed)
            writeFailed();
        return outcome == Outcome::Written;
    }
    if (write())
        return true;
    writeFailed();
    return false;
}

bool codeTableDeletable(int isCariGrup, int id, const QString &name)
{
    // Returns false so that a case can show its text and leave in one statement.
    auto refuse = [](const QString &text) {
        prompt::messageBox(kDikkat, text, prompt::Icon::Warning);
        return false;
    };
    // countWhere gives -1 after a failure, and the comparison with 0 takes that as used, just like
    // a positive count.
    auto used = [](const QString &sql, const QVariant &value) {
        // A failed count is taken as "in use": never delete on a failed check.
        return countWhere(sql, value) != 0;
    };
    switch (isCariGrup) {
    case 0:
        if (islemGrubuSilinemez(id)) {
            prompt::messageDlg(kDegistirilemez, prompt::DlgType::Warning);
            return false;
        }
        if (used(QStringLiteral("SELECT COUNT(ID) AS CINFX FROM cari_hareketleri WHERE HAREKET_CINSI = ?"), id))
            return refuse(QStringLiteral(
                "\r\nSilmeye çalıştığınız işlem şekline bağlı cari hareket kaydı bulundu."));
        return true;
    case 1:
        if (used(QStringLiteral("SELECT COUNT(MGRP_ID) AS CINFX FROM cari_ustblg WHERE MGRP_ID = ?"), id))
            return refuse(QStringLiteral("\r\nSilmeye çalıştığınız cari grubuna bağlı cari kaydı bulundu."));
        return true;
    case 2:
        // Account cards hold the special code by its name, not its id, and in either of two
        // fields. Both are searched for name, and the refusal tells which one holds it.
        for (const char *field : {"OZELKOD1", "OZELKOD2"}) {
            const QString f = QString::fromLatin1(field);
            if (used(QStringLiteral("SELECT COUNT(%1) AS CINFX FROM cari_ustblg WHERE %1 = ?").arg(f), name))
                return refuse(QStringLiteral("\r\nSilmeye çalıştığınız cari özel kod silinemiyor. \r\n"
                                             "Cari kartında %1 bölümünde bağlı kayıt bulundu.")
                                  .arg(f == QLatin1String("OZELKOD1") ? QStringLiteral("özelkod1")
                                                                      : QStringLiteral("özelkod2")));
        }
        return true;
    case 5:
        // Warehouse 1 is refused before any count, so it stays even when no stock movement uses
        // it.
        if (id == 1)
            return refuse(QStringLiteral("\r\nAktif Depo kaydı silinemez !"));
        if (used(QStringLiteral("SELECT COUNT(REFID) AS CINFX FROM stokhareketi WHERE DEPO_ID = ?"), id))
            return refuse(QStringLiteral(
                "\r\nSilmeye çalıştığınız depo kaydına bağlı stok hareket kaydı bulundu."));
        return true;
    // Units, stock groups and classes have no usage test here: they are reported as deletable
    // without a query.
    case 3: case 4: case 6:
        return true;
    default:
        return false;
    }
}

bool codeTableDelete(int isCariGrup, int id)
{
    const CodeTable t = codeTableFor(isCariGrup);
    // The table test comes first, so an unknown kind gives false and no delete is attempted.
    return !t.table.isEmpty() && DELETE_RECORD_(t.table, id, QStringLiteral("GRP_ID"));
}
