// The shared record readers over the company's tables.
#include "core/readers.h"

#include "core/applog.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A row's columns by name; a missing or empty column reads as 0, empty
// text, the empty date or false.
class Row {
public:
    explicit Row(const QSqlRecord &record) : m_record(record) {}

    // A column the statement did not select gives an invalid QVariant, which the typed readers
    // below turn into their zero or empty value. A misspelt column name therefore raises no error.
    QVariant value(const char *name) const
    {
        const int i = m_record.indexOf(QLatin1String(name));
        return i < 0 ? QVariant() : m_record.value(i);
    }
    // Empty text counts as null as well, so a caller that replaces null by a default treats both
    // alike.
    bool isNull(const char *name) const
    {
        const QVariant v = value(name);
        return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    }
    QString text(const char *name) const { return value(name).toString(); }
    qint32 i32(const char *name) const { return qint32(value(name).toLongLong()); }
    qint16 i16(const char *name) const { return qint16(value(name).toInt()); }
    double real(const char *name) const { return value(name).toDouble(); }
    Money money(const char *name) const { return Money::fromVariant(value(name)); }
    // Takes booleans stored as text or as numbers: "True", "1" and "-1" are true, while "False",
    // "0" and empty text are false, because toInt gives 0 for text that is no number.
    bool boolean(const char *name) const
    {
        const QVariant v = value(name);
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || (s.toInt() != 0);
        }
        return v.toLongLong() != 0;
    }
    // Dates are ISO text; the empty-date day reads as no date.
    QDate date(const char *name) const
    {
        const QVariant v = value(name);
        if (v.isNull())
            return {};
        // Only the first ten characters are parsed, so "2024-03-05 14:30:00" reads as 5 March
        // 2024. Text that is no ISO date gives an invalid QDate.
        const QDate d = v.typeId() == QMetaType::QDate ? v.toDate()
                      : QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d == QDate(1899, 12, 30) ? QDate() : d;
    }

private:
    // Held by value, so a Row may be built from a temporary record and stays valid after the query
    // moves on.
    QSqlRecord m_record;
};

// These macros use one name as both the member and the column, and expect a Row called r and a
// target called Rec in scope. A listed field is always overwritten: if its column is not in the
// row, it becomes zero or empty rather than keeping its old value.
#define TXT(f) Rec.f = r.text(#f)
#define I32(f) Rec.f = r.i32(#f)
#define I16(f) Rec.f = r.i16(#f)
#define MON(f) Rec.f = r.money(#f)
#define DAT(f) Rec.f = r.date(#f)
#define BOO(f) Rec.f = r.boolean(#f)

// Many means at least two rows, since nothing reads past the second. Readers that need a unique
// match treat it like None; the others accept the first row.
enum class Rows { Error, None, One, Many };

// Runs a prepared statement and reads its first row into `first`; the
// caller logs and reports a failure (the application log keeps it first).
Rows runAndFetch(QSqlQuery &q, QSqlRecord &first)
{
    q.setForwardOnly(true);
    if (!q.exec())
        return Rows::Error;
    if (!q.next())
        return Rows::None;
    // The record must be taken before the second next(), which moves the query off the first row.
    // That second step only tells One from Many.
    first = q.record();
    return q.next() ? Rows::Many : Rows::One;
}

// The caller still has to bind the values and run the query, and keeps it in hand to read its
// error afterwards.
QSqlQuery prepared(const QString &sql)
{
    QSqlQuery q(db::connection());
    q.prepare(sql);
    return q;
}

// Reads the first row of a statement the helper has run into `first`.
Rows fetchFirst(db::Select &q, QSqlRecord &first)
{
    // The statement ran when the Select was built, so its state is tested here instead of calling
    // exec as runAndFetch does.
    if (!q)
        return Rows::Error;
    if (!q.next())
        return Rows::None;
    first = q.record();
    return q.next() ? Rows::Many : Rows::One;
}

// Runs a statement of one parameter, reporting a failure, and reads its
// first row into `first`.
Rows fetchOne(const QString &sql, const QString &param, const QVariant &key, QSqlRecord &first,
              const QString &step)
{
    // The failure is already reported under step at this point, so callers only return false and
    // must not report it again.
    db::Select q(sql, db::Select::ByName({{param, key}}), step);
    return fetchFirst(q, first);
}

// A failure the application log keeps with its detail before it is shown.
bool logAndReport(const QString &step, const QSqlQuery &q, const QString &detail)
{
    // The result is always false, so that a reader can report and leave in one return statement.
    const QString message = db::engineMessage(q.lastError());
    WriteAppLog(step + QLatin1Char('>') + message + QStringLiteral("  ") + detail);
    db::reportError(step, message, detail);
    return false;
}

// Column names come from callers; only plain identifiers are taken.
bool isColumnName(const QString &name)
{
    // The whole name must match: "STOK_KODU" passes, while an empty name, "1A", "A B" and "T.A"
    // are refused.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// Apart from CHID and CID, which readHeader selects itself, each column read here has to be listed
// in kHeaderTail. A field added only here would read as zero or empty for every document.
void copyHeaderCommon(const Row &r, TBelgeUstBlg &Rec)
{
    I32(CHID); I32(CID);
    TXT(KDV_DAHIL); TXT(KAPALI_FATURI); TXT(IRSALIYE_NO); DAT(IRSALIYE_TARIHI);
    MON(TOPLAM); MON(AMBALAJ); MON(AMBALAJ_ORAN); MON(NAKLIYE); MON(NAKLIYE_ORAN);
    MON(SANDIK_PUL); MON(SANDIK_PUL_ORAN); MON(ISKONTO); MON(ISKONTO_ORAN); MON(ISKONTO2);
    MON(ISKONTO2_ORAN); MON(ARA_TOPLAM); MON(KDV_ORANI); MON(KDV); MON(GENEL_TOPLAM);
    I16(A_S); MON(EKGIDER); MON(EKGIDER_ORAN); MON(PESINODENEN); TXT(ACIKLAMA1); I16(PTID);
    TXT(KEFIL_ADSOYAD); TXT(KEFIL_TEL); TXT(KEFIL_ADRES); TXT(BANKA); TXT(SUBE); TXT(HESAP_NO);
    TXT(HESAP_SAHIBI); DAT(VADE_TARIHI); I16(ODM_TURU); I32(CHRKT_GRP_ID); I32(CHID2); DAT(KYTR);
    I16(FTR);
}

// The order of the names is free, because Row looks columns up by name.
const char kHeaderTail[] =
    "KDV_DAHIL, KAPALI_FATURI, IRSALIYE_NO, IRSALIYE_TARIHI, TOPLAM, AMBALAJ, AMBALAJ_ORAN, "
    "NAKLIYE, NAKLIYE_ORAN, SANDIK_PUL, SANDIK_PUL_ORAN, ISKONTO, ISKONTO_ORAN, ISKONTO2, "
    "ISKONTO2_ORAN, ARA_TOPLAM, KDV_ORANI, KDV, GENEL_TOPLAM, A_S, EKGIDER, EKGIDER_ORAN, "
    "PESINODENEN, ACIKLAMA1, PTID, KEFIL_ADSOYAD, KEFIL_TEL, KEFIL_ADRES, BANKA, SUBE, HESAP_NO, "
    "HESAP_SAHIBI, VADE_TARIHI, ODM_TURU, CHRKT_GRP_ID, CHID2, KYTR, FTR";

// A document header by CHID with its own columns first: the shared columns
// are copied, and CID is -1 when there is not exactly one row.
Rows readHeader(const char *ownColumns, const char *table, qint32 CHID, TBelgeUstBlg &Rec,
                QSqlRecord &rec, const QString &step)
{
    // The own columns and the table name become part of the SQL text, so they must be fixed
    // strings like those of the two callers; only CHID is bound. The record is handed back through
    // rec so that the caller can read its own columns without a second query.
    const Rows rows = fetchOne(QStringLiteral("SELECT CHID, CID, %1, %2 FROM %3 WHERE CHID = :ID")
                                   .arg(QLatin1String(ownColumns), QLatin1String(kHeaderTail),
                                        QLatin1String(table)),
                               QStringLiteral(":ID"), CHID, rec, step);
    // When there is not exactly one row, only CID changes and the other fields keep what Rec held
    // before. Callers have to test CID before they use the rest.
    if (rows == Rows::One)
        copyHeaderCommon(Row(rec), Rec);
    else
        Rec.CID = -1;
    return rows;
}

// Fills Rec field by field without resetting it first, so a member not listed here keeps its
// earlier value.
void copyStokCard(const Row &r, TStokValueAllOf &Rec)
{
    I32(REFID); TXT(STOK_KODU); TXT(CINSI); TXT(BIRIMI); TXT(GRUBU); TXT(ACIKLAMA1); TXT(ACIKLAMA2);
    MON(AFIY1); MON(SFIY1); MON(AFIY2); MON(SFIY2); MON(AFIY3); MON(SFIY3);
    BOO(AF_KDV_DAHIL); BOO(SF_KDV_DAHIL); MON(KRITIK); MON(KDV); MON(ISKONTO);
    TXT(RESADI); TXT(OZELKOD1); TXT(OZELKOD2); TXT(RAFNO); TXT(GOZNO); TXT(SINIFI); TXT(BIRIMI2);
    MON(BIRIMI2_CARPAN); MON(BIRIMI2_BOLEN);
}

// The shared "SELECT ... WHERE KeyField = :KEY" of the two card readers.
std::optional<QString> keyedSql(const QString &head, const QString &KeyField, const QString &order,
                                const QString &step)
{
    // A column name cannot be bound as a parameter and has to be joined into the SQL, so it is
    // checked first. A refused name is reported here, and the reader then returns false without
    // running anything.
    if (!isColumnName(KeyField)) {
        db::reportError(step, QStringLiteral("Geçersiz alan adı: ") + KeyField, head);
        return std::nullopt;
    }
    // The sort order settles which row comes first when several match the key.
    return head + QStringLiteral(" where ") + KeyField + QStringLiteral(" = :KEY ORDER BY ") + order;
}

// Their bound key: a text when KeyInt < 1, else the integer.
QVariant keyValue(const QString &KeyStr, qint32 KeyInt)
{
    // With KeyInt 42 the number is bound whatever KeyStr holds; with KeyInt 0 and KeyStr "ABC" the
    // text is bound. An integer key below 1 can therefore not be searched for as a number.
    return KeyInt < 1 ? QVariant(KeyStr) : QVariant(KeyInt);
}

} // namespace

// Returns false only when the statement fails. A missing or ambiguous document returns true with
// CID -1, so the result alone does not prove that Rec was filled.
bool GetFaturaFields(qint32 CHID, TFaturaUstBlg &Rec)
{
    QSqlRecord rec;
    const Rows rows = readHeader("FATURA_NO, FATURA_TARIHI, FATURA_SAATI", "cari_hareketleri_araci",
                                 CHID, Rec, rec, QStringLiteral("GetFaturaFields"));
    if (rows != Rows::One)
        return rows != Rows::Error;
    // The own columns come from the same record that readHeader has already copied the shared ones
    // from.
    const Row r(rec);
    TXT(FATURA_NO); DAT(FATURA_TARIHI); TXT(FATURA_SAATI);
    return true;
}

// Works like GetFaturaFields on cari_irsaliye, with the same meaning of the result and of CID -1.
bool GetIrsaliyeFields(qint32 CHID, TIrsUstBlg &Rec)
{
    QSqlRecord rec;
    const Rows rows = readHeader("IRS2FAT, IRS2FAT_TARIHI, IRSALIYE_SAATI", "cari_irsaliye",
                                 CHID, Rec, rec, QStringLiteral("GetIrsaliyeFields"));
    if (rows != Rows::One)
        return rows != Rows::Error;
    const Row r(rec);
    TXT(IRS2FAT); DAT(IRS2FAT_TARIHI); TXT(IRSALIYE_SAATI);
    return true;
}

// Looks a card up by a column the caller chooses. If several cards match, the one with the lowest
// RCN is taken, and no sign of the others is given.
bool GetCariFieldsAllOf(const QString &KeyField, const QString &KeyStr, qint32 KeyInt,
                        TCariValueAllOf &Rec)
{
    const QString step = QStringLiteral("GetCariFieldsAllOf");
    const std::optional<QString> sql =
        keyedSql(QStringLiteral("SELECT * FROM cari_ustblg"), KeyField, QStringLiteral("RCN"), step);
    if (!sql)
        return false;
    db::Select q(*sql, db::Select::ByName({{QStringLiteral(":KEY"), keyValue(KeyStr, KeyInt)}}), step);
    QSqlRecord rec;
    const Rows rows = fetchFirst(q, rec);
    if (rows == Rows::Error)
        return false;
    // The whole record is reset, so no field of a card read earlier survives. On a failure, by
    // contrast, Rec is left as it was.
    if (rows == Rows::None) {
        Rec = TCariValueAllOf();
        return true;
    }
    const Row r(rec);
    I32(RCN); TXT(CARIKODU); TXT(UNVANI); I32(KART_DRM); I32(MGRP_ID); TXT(ADRES1); TXT(ADRES2);
    TXT(SEMT); TXT(IL); TXT(ILCE); TXT(ULKE); TXT(POSTAKODU); TXT(FAKS); TXT(TEL1); TXT(TEL2);
    TXT(GSM); TXT(IADI_SOYADI); TXT(IUNVAN); TXT(EPOSTA); TXT(WWW); TXT(OZELKOD1); TXT(OZELKOD2);
    TXT(VERGI_NO); TXT(VERGI_DR); TXT(BANKA1_AD); TXT(BANKA1_SB); TXT(BANKA1_HES); TXT(BANKA2_AD);
    TXT(BANKA2_SB); TXT(BANKA2_HES); TXT(ACIKLAMA1); TXT(ACIKLAMA2); DAT(KART_TRH); BOO(FVR);
    return true;
}

// When no card is found, rec stays an empty record, so both texts become empty and the result is
// still true.
bool GetCariFields(qint32 RCN, TCariValues &Rec)
{
    QSqlRecord rec;
    const Rows rows = fetchOne(
        QStringLiteral("SELECT RCN, CARIKODU, UNVANI FROM cari_ustblg where RCN = :ID"),
        QStringLiteral(":ID"), RCN, rec, QStringLiteral("GetCariFields"));
    if (rows == Rows::Error)
        return false;
    const Row r(rec);
    TXT(CARIKODU); TXT(UNVANI);
    return true;
}

bool GetCariFields2(qint32 RCN, TCariValues2 &Rec)
{
    QSqlRecord rec;
    const Rows rows = fetchOne(
        QStringLiteral("SELECT RCN, CARIKODU, UNVANI, ADRES1, ADRES2, IL, ILCE, VERGI_NO, VERGI_DR "
                       "FROM cari_ustblg WHERE RCN = :ID"),
        QStringLiteral(":ID"), RCN, rec, QStringLiteral("GetCariFields2"));
    // Only RCN marks the missing card; name and address fields keep their earlier contents.
    if (rows != Rows::One) {
        Rec.RCN = -1;
        return rows != Rows::Error;
    }
    const Row r(rec);
    I32(RCN); TXT(CARIKODU); TXT(UNVANI); TXT(ADRES1); TXT(ADRES2); TXT(IL); TXT(ILCE);
    TXT(VERGI_NO); TXT(VERGI_DR);
    return true;
}

// Arsiv chooses the archive table instead of the live one, and both are read with the same field
// list. The result is false only on failure; a missing movement gives a default record and true.
bool GetCHareketFieldsAllOf(qint32 ID, TCHareketValueAllOf &Rec, bool Arsiv)
{
    QSqlRecord rec;
    const Rows rows = fetchOne(
        Arsiv ? QStringLiteral("SELECT * FROM cari_hareketleri_arsiv where ID = :ID")
              : QStringLiteral("SELECT * FROM cari_hareketleri where ID = :ID"),
        QStringLiteral(":ID"), ID, rec, QStringLiteral("GetCHareketFieldsAllOf"));
    if (rows == Rows::Error)
        return false;
    if (rows == Rows::None) {
        Rec = TCHareketValueAllOf();
        return true;
    }
    const Row r(rec);
    I32(ID); I32(MRID); DAT(KTARIHI); TXT(EVRAK_NO); DAT(VADE_TARIHI); TXT(CEK_DURUMU);
    TXT(CIRO_EDEN); I32(HAREKET_CINSI); I16(HAREKET_TURU); TXT(ACIKLAMA); TXT(BANKA); TXT(SUBE);
    TXT(HESAP_NO); TXT(HESAP_SAHIBI); MON(MIKTAR); TXT(BIRIM); MON(BIRIM_FIYAT); MON(TUTAR);
    TXT(OZEL_KOD_1); TXT(OZEL_KOD_2); TXT(NOTLAR); I32(CAHAID); I32(HAREKET_GRUP); I32(KASA_ID);
    I16(PTID); I32(FATURA_ID); I32(TAKS_OD_ID); I32(VDL_ID); I32(BANKA_ID);
    return true;
}

bool GetFirmaCekFields(qint32 SN, TFirma_Cek &Rec)
{
    QSqlRecord rec;
    const Rows rows = fetchOne(QStringLiteral("Select * From Firma_cek WHERE OTO_SN = :SN"),
                               QStringLiteral(":SN"), SN, rec, QStringLiteral("TF_CEK_ins"));
    if (rows == Rows::Error)
        return false;
    // The reset comes after the error check, so a failure leaves Rec untouched. A missing cheque
    // is not handled apart: each column then reads as empty, which gives OTO_SN 0, MODUL_ID -1 and
    // the result true.
    Rec = TFirma_Cek();
    const Row r(rec);
    I32(OTO_SN); DAT(VADE_TARIHI); DAT(KAYIT_TARIHI); MON(CEK_TUTARI); TXT(BANKA_ADI);
    TXT(BANKA_SUBESI); TXT(HESAP_NUMARASI); TXT(CEK_NUMARASI); TXT(CEKI_ALAN); TXT(CEK_DURUMU);
    TXT(ACIKLAMA); TXT(PARATURU); BOO(DRM);
    // Without this test an empty MODUL_ID would read as 0 and could not be told from a stored 0.
    Rec.MODUL_ID = r.isNull("MODUL_ID") ? -1 : r.i32("MODUL_ID");
    return true;
}

// Follows the same course as GetFirmaCekFields, including OTO_SN 0 and MODUL_ID -1 for a cheque
// that is not found.
bool GetMusteriCekFields(qint32 SN, TMusteri_Cek &Rec)
{
    QSqlRecord rec;
    const Rows rows = fetchOne(QStringLiteral("Select * From Musteri_cek WHERE OTO_SN = :SN"),
                               QStringLiteral(":SN"), SN, rec, QStringLiteral("TM_CEK_ins"));
    if (rows == Rows::Error)
        return false;
    Rec = TMusteri_Cek();
    const Row r(rec);
    I32(OTO_SN); BOO(CEK_CIROLU); TXT(CIRO_EDEN); DAT(VADE_TARIHI); DAT(KAYIT_TARIHI);
    TXT(KESIDECI); TXT(CEK_TAKIP_NO); MON(CEK_TUTARI); TXT(CEK_NUMARASI); TXT(HESAPSAHIBI);
    TXT(BANKASI); TXT(SUBESI); TXT(HESAPNO); TXT(CEK_DURUM); TXT(TAHSIL_BANKA); TXT(TAHSIL_SUBE);
    TXT(KIME_CIRO); TXT(ACIKLAMA); TXT(PARATURU); BOO(DRM);
    Rec.MODUL_ID = r.isNull("MODUL_ID") ? -1 : r.i32("MODUL_ID");
    return true;
}

// Among several cards matching the key, the one with the lowest REFID is taken, unlike
// GetStokValue, which refuses an ambiguous code.
bool GetStokFieldsAllOf(const QString &KeyField, const QString &KeyStr, qint32 KeyInt,
                        TStokValueAllOf &Rec)
{
    const QString step = QStringLiteral("GetStokFieldsAllOf");
    QSqlQuery q(db::connection());
    const QString head = QStringLiteral(
        "SELECT REFID, STOK_KODU, CINSI, BIRIMI, GRUBU, ACIKLAMA1, ACIKLAMA2, AFIY1, SFIY1, AFIY2, "
        "SFIY2, AFIY3, SFIY3, AF_KDV_DAHIL, SF_KDV_DAHIL, KRITIK, KDV, ISKONTO, RESADI, OZELKOD1, "
        "OZELKOD2, RAFNO, GOZNO, KYTR, SINIFI, BIRIMI2, BIRIMI2_CARPAN, BIRIMI2_BOLEN FROM anastokgirisi");
    const std::optional<QString> sql = keyedSql(head, KeyField, QStringLiteral("REFID"), step);
    if (!sql)
        return false;
    // Its failure goes to the application log first, so the query stays in hand.
    q.prepare(*sql);
    // Binding has to follow prepare, since preparing a statement discards the values bound before.
    q.bindValue(QStringLiteral(":KEY"), keyValue(KeyStr, KeyInt));
    QSqlRecord rec;
    const Rows rows = runAndFetch(q, rec);
    if (rows == Rows::Error)
        return logAndReport(step, q, q.lastQuery());
    // A card that is not found is no failure: Rec goes back to its defaults and the result is
    // true.
    if (rows == Rows::None) {
        Rec = TStokValueAllOf();
        return true;
    }
    copyStokCard(Row(rec), Rec);
    return true;
}

bool GetStokValue(const QString &StokKodu, TStokValue &Rec)
{
    QSqlRecord rec;
    const Rows rows = fetchOne(
        QStringLiteral("SELECT REFID,STOK_KODU,CINSI,BIRIMI, AFIY1, SFIY1,AFIY2, SFIY2,AFIY3, SFIY3, "
                       "AF_KDV_DAHIL,SF_KDV_DAHIL,KDV,ISKONTO, BIRIMI2, BIRIMI2_CARPAN, BIRIMI2_BOLEN "
                       "FROM anastokgirisi Where STOK_KODU = :ID"),
        QStringLiteral(":ID"), StokKodu, rec, QStringLiteral("GetStokValue"));
    // Two cards sharing one STOK_KODU count as not found, so that prices are never taken from an
    // arbitrary one of them. REFID -1 is the only mark, and the other fields stay as they were.
    if (rows != Rows::One) {
        Rec.REFID = -1;
        return rows != Rows::Error;
    }
    const Row r(rec);
    I32(REFID); TXT(STOK_KODU); TXT(CINSI); TXT(BIRIMI); MON(AFIY1); MON(SFIY1); MON(AFIY2);
    MON(SFIY2); MON(AFIY3); MON(SFIY3); BOO(AF_KDV_DAHIL); BOO(SF_KDV_DAHIL); MON(KDV);
    MON(ISKONTO); TXT(BIRIMI2); MON(BIRIMI2_CARPAN); MON(BIRIMI2_BOLEN);
    return true;
}

bool GetStokValue2(qint32 RefID, TStokValue2 &Rec)
{
    QSqlRecord rec;
    const Rows rows = fetchOne(
        QStringLiteral("SELECT REFID,STOK_KODU,CINSI FROM anastokgirisi Where REFID = :ID"),
        QStringLiteral(":ID"), RefID, rec, QStringLiteral("GetStokValue2"));
    // REFID -1 with the result true means no such card; with false it means that the statement
    // failed.
    if (rows != Rows::One) {
        Rec.REFID = -1;
        return rows != Rows::Error;
    }
    const Row r(rec);
    I32(REFID); TXT(STOK_KODU); TXT(CINSI);
    return true;
}

namespace {

// The one card whose column equals key, -1 for none or several, read as one
// value: the lines of a document look up a card each.
qint32 uniqueRefId(const QString &column, const QString &key, const QString &step, bool *ok)
{
    // LIMIT 2 stops the search once a second match is found, which is enough to rule out
    // uniqueness. The aggregate yields a row even without a match: no card gives -1, a single card
    // 17 gives 17, and two cards give -1. The column name is joined into the text, so callers pass
    // only fixed names.
    const std::optional<QVariant> id = db::value(
        QStringLiteral("SELECT CASE WHEN COUNT(*) = 1 THEN MAX(REFID) ELSE -1 END "
                       "FROM (SELECT REFID FROM anastokgirisi WHERE %1 = ? LIMIT 2)")
            .arg(column),
        {key}, step);
    // A result of -1 stands for none, several or a failure; ok separates the failure from the
    // other two and may be null.
    if (ok)
        *ok = id.has_value();
    return id ? qint32(id->toLongLong()) : -1;
}

} // namespace

qint32 GetStokRefID(const QString &StokKodu, bool *ok)
{
    return uniqueRefId(QStringLiteral("STOK_KODU"), StokKodu, QStringLiteral("GetStokRefID"), ok);
}

qint32 GetStokRefIDByCinsi(const QString &Cinsi, bool *ok)
{
    return uniqueRefId(QStringLiteral("CINSI"), Cinsi, QStringLiteral("GetStokRefIDByCinsi"), ok);
}

// If a barcode belongs to several cards, the code of the card with the lowest REFID is returned.
QString GetBar2StokNo(const QString &Barkod, bool *ok)
{
    const QString step = QStringLiteral("GetBar2StokNo");
    QSqlQuery q = prepared(QStringLiteral(
        "SELECT anastokgirisi.STOK_KODU FROM anastokgirisi INNER JOIN anastokgirisi_bar "
        "ON anastokgirisi.REFID = anastokgirisi_bar.REFID "
        "WHERE (anastokgirisi_bar.BARKODNO = :BARX) ORDER BY anastokgirisi.REFID"));
    q.bindValue(QStringLiteral(":BARX"), Barkod);
    QSqlRecord rec;
    const Rows rows = runAndFetch(q, rec);
    // Empty text is returned both for an unknown barcode and after a failure, so a caller that
    // cares must pass ok.
    if (ok)
        *ok = rows != Rows::Error;
    if (rows == Rows::Error) {
        // The detail logged is the barcode looked for, not the SQL text.
        logAndReport(step, q, Barkod);
        return {};
    }
    return rows == Rows::None ? QString() : Row(rec).text("STOK_KODU");
}

bool GetStokHareketAllOf(qint32 RefID, TStokHareketAllOf &Rec, bool WithNames)
{
    const QString step = QStringLiteral("GetStokHareketAllOf");
    QSqlQuery q = prepared(QStringLiteral(
        "SELECT REFID, STOK_REFID, TARIHI, ISLEMYAPILAN, ACIKLAMA1, EVRAKNO, GIREN, CIKAN, BIRIMI, "
        "FIYAT, TUTAR, ISKONTO, KDV, OZELNO, ISK_TUT, KDV_TUT, MODUL, MODUL_ID, PTID, DEPO_ID "
        "FROM stokhareketi WHERE REFID = :ID"));
    q.bindValue(QStringLiteral(":ID"), RefID);
    QSqlRecord rec;
    // Takes the query as an argument because two statements can fail here, and each must be logged
    // with its own error and SQL.
    auto fail = [&](const QSqlQuery &failed) { return logAndReport(step, failed, failed.lastQuery()); };
    const Rows rows = runAndFetch(q, rec);
    if (rows != Rows::One) {
        // Set for a failure and for a missing movement alike; the return value tells which it was.
        Rec.REFID = -1;
        return rows == Rows::Error ? fail(q) : true;
    }
    const Row r(rec);
    I32(REFID); I32(STOK_REFID); DAT(TARIHI); TXT(ISLEMYAPILAN); TXT(ACIKLAMA1); TXT(EVRAKNO);
    MON(GIREN); MON(CIKAN); TXT(BIRIMI); MON(FIYAT); MON(TUTAR); MON(ISKONTO); MON(KDV);
    TXT(OZELNO); MON(ISK_TUT); MON(KDV_TUT); TXT(MODUL); I32(MODUL_ID); I16(PTID); I32(DEPO_ID);
    // Without WithNames, STOK_KODU and CINSI are left as the caller passed them in.
    if (WithNames) {
        QSqlQuery names = prepared(QStringLiteral("SELECT STOK_KODU, CINSI FROM anastokgirisi WHERE REFID = :ID"));
        // Uses the STOK_REFID just read from the movement, so this lookup has to come after the
        // fields are copied.
        names.bindValue(QStringLiteral(":ID"), Rec.STOK_REFID);
        QSqlRecord card;
        const Rows found = runAndFetch(names, card);
        // If this second statement fails, the result is false although the movement's own fields
        // are already filled in.
        if (found == Rows::Error)
            return fail(names);
        // A card that is gone gives empty names, never those of a movement
        // read into the record before.
        const Row c(found == Rows::None ? QSqlRecord() : card);
        Rec.STOK_KODU = c.text("STOK_KODU");
        Rec.CINSI = c.text("CINSI");
    }
    return true;
}
