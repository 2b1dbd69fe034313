// Rules and writes of the code tables.
#include "core/code_tables.h"

#include "core/recid.h"
#include "core/sqlformat.h"
#include "core/sqlhelpers.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

#include <QSqlQuery>

namespace {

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
    QSqlQuery q(db::connection());
    q.prepare(sql);
    q.addBindValue(value);
    if (!db::runPrepared(q, QStringLiteral("CINFX")) || !q.next())
        return -1;
    return q.value(0).toInt();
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
    return islemGrubuDegistirilemez(id) || id == 7 || id == 9 || id == 21 || id == 22;
}

QString codeTableSelect(const QString &table)
{
    return QStringLiteral("SELECT GRP_ID, GRUPADI, ACIKLAMA From ") + table;
}

bool codeNameTaken(const QString &table, const QString &name, bool *ok)
{
    const int n = countWhere(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TR_UPPER(GRUPADI) = TR_UPPER(?)")
                                 .arg(table),
                             name);
    if (ok)
        *ok = n >= 0;
    return n > 0;
}

bool codeTableInsert(int isCariGrup, QString name, QString description)
{
    const CodeTable t = codeTableFor(isCariGrup);
    if (t.table.isEmpty())
        return false;
    name = name.trimmed();
    description = description.trimmed();
    if (name.isEmpty()) {
        prompt::messageBox(kDikkat, QStringLiteral("Tanım bölümü boş geçilemez."), prompt::Icon::Warning);
        return false;
    }
    bool ok = false;
    if (codeNameTaken(t.table, name, &ok)) {
        alreadyRecorded(QStringLiteral("BİLGİ"));
        return false;
    }
    if (!ok)
        return false;
    // The counter and the row go together: a failed insert gives the id back.
    db::Transaction tr;
    bool done = false;
    if (isCariGrup == 0) {
        const int id = GetRecID(QStringLiteral("ref_islem_gruplari"));
        if (id < 1) {
            tr.rollback();
            prompt::messageBox(kDikkat,
                               QStringLiteral("Referans numarası alınamadı. kayıt İşlemine devam edilemiyor."),
                               prompt::Icon::Error);
            return false;
        }
        done = InsertSQL({SqlInt(id), SqlStr(name), SqlStr(description)}, t.table);
    } else {
        done = InsertSQL({SqlStr(name), SqlStr(description)}, t.table, QStringLiteral("GRUPADI,ACIKLAMA"));
    }
    if (done)
        done = tr.commit();
    else
        tr.rollback();
    if (!done)
        prompt::messageBox(kDikkat, kKayitYapilamadi, prompt::Icon::Error);
    return done;
}

bool codeTableUpdate(int isCariGrup, int id, const QString &oldName, const QString &oldDescription,
                     QString name, QString description)
{
    const CodeTable t = codeTableFor(isCariGrup);
    if (t.table.isEmpty())
        return false;
    if (isCariGrup == 0 && islemGrubuDegistirilemez(id)) {
        prompt::messageBox(kDikkat, kDegistirilemez, prompt::Icon::Warning);
        return false;
    }
    name = name.trimmed();
    description = description.trimmed();
    if (name == oldName.trimmed() && description == oldDescription.trimmed())
        return false;
    if (name.isEmpty()) {
        prompt::messageBox(kDikkat, QStringLiteral("Tanım bölümü boş geçilemez."), prompt::Icon::Warning);
        return false;
    }
    if (name != oldName.trimmed()) {
        bool ok = false;
        if (codeNameTaken(t.table, name, &ok)) {
            alreadyRecorded(QStringLiteral("TANIM"));
            return false;
        }
        if (!ok)
            return false;
    }
    if (!Update_SQL_({QStringLiteral("GRUPADI = ") + SqlStr(name),
                      QStringLiteral("ACIKLAMA = ") + SqlStr(description)},
                     t.table, QStringLiteral("GRP_ID"), id)) {
        prompt::messageBox(kDikkat, kKayitYapilamadi, prompt::Icon::Error);
        return false;
    }
    return true;
}

bool codeTableDeletable(int isCariGrup, int id, const QString &name)
{
    auto refuse = [](const QString &text) {
        prompt::messageBox(kDikkat, text, prompt::Icon::Warning);
        return false;
    };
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
        if (id == 1)
            return refuse(QStringLiteral("\r\nAktif Depo kaydı silinemez !"));
        if (used(QStringLiteral("SELECT COUNT(REFID) AS CINFX FROM stokhareketi WHERE DEPO_ID = ?"), id))
            return refuse(QStringLiteral(
                "\r\nSilmeye çalıştığınız depo kaydına bağlı stok hareket kaydı bulundu."));
        return true;
    case 3: case 4: case 6:
        return true;
    default:
        return false;
    }
}

bool codeTableDelete(int isCariGrup, int id)
{
    const CodeTable t = codeTableFor(isCariGrup);
    return !t.table.isEmpty() && DELETE_RECORD_(t.table, id, QStringLiteral("GRP_ID"));
}
