// The cheque subsystem's plug-in point; see cheques.h.
#include "cheques/cheques.h"

#include "cheques/cheque_books.h"
#include "core/data_modules.h"
#include "platform/db/dataset.h"

namespace {

using cheques::Kind;

// The tracking window's list of one book: its filter and order placeholders
// are filled by the window's search and sort, and survive a close.
void makeList(DataModule &m, Kind kind, const QList<std::pair<const char *, const char *>> &titles)
{
    const cheques::Book &b = cheques::book(kind);
    db::Dataset *list = m.addDataset(b.dataset);
    // The two placeholders are SQL comments, so the statement is valid while they are unfilled.
    // Each stands on its own line, where setWhere and setOrderBy supply a whole clause including
    // its keyword.
    list->setSqlLines({QStringLiteral("select * from ") + b.table, QStringLiteral("/*Where*/"),
                       QStringLiteral("/*Order By*/")});
    // Entry order is the starting order; applyOrder replaces it when a column title is chosen.
    list->setOrderBy(QStringLiteral("ORDER BY OTO_SN"));
    // OTO_SN is the key for writing a row back, the same column deleteCheque and chequeExists
    // search by.
    list->setUpdateTable(b.table, QStringLiteral("OTO_SN"));
    list->setColumnFormat(QStringLiteral("CEK_TUTARI"), {db::ColumnKind::Float, QStringLiteral("#,###0.00")});
    // Field names are plain ASCII, but the titles hold Turkish letters and must be read as UTF-8.
    for (const auto &[field, title] : titles)
        list->setCaption(QLatin1String(field), QString::fromUtf8(title));

    // A second dataset on the same table reaches one cheque by its number, so opening it leaves
    // the list's filter, order and position alone.
    m.addDataset(b.dataset + QStringLiteral("_ins"))
        ->setSqlLines({QStringLiteral("Select * From ") + b.table, QStringLiteral("WHERE OTO_SN = :SN")});
    // The posted count has a separate dataset name per book, with the cheque number as the :ID
    // parameter.
    m.addDataset(kind == Kind::Firm ? QStringLiteral("SQL_CHK_FC") : QStringLiteral("SQL_CHK_MC"))
        ->setSqlLines({cheques::postedCountSql(kind, QStringLiteral(":ID"))});
}

// The state names in entry order; names may repeat, so each row is written
// by its row id.
void makeStateNames(DataModule &m, const QString &name, const QString &table)
{
    db::Dataset *names = m.addDataset(name);
    // The alias gives rowid a column name in the result. SQLite does not return rowid with "select
    // *", so it must be selected by name for the update by row id.
    names->setSqlLines({QStringLiteral("Select rowid AS DS_ROWID, CEK_ADI from ") + table, QStringLiteral("/*Order By*/")});
    names->setOrderBy(QStringLiteral("ORDER BY rowid"));
    names->setUpdateTableByRowId(table);
    names->setCaption(QStringLiteral("CEK_ADI"), QStringLiteral("Tür Adı"));
}

// The cheques still open on the due day TRH, in entry order; the grid
// shows the columns in the order given.
void makeDueList(DataModule &m, Kind kind, const QList<std::pair<const char *, const char *>> &titles)
{
    const cheques::Book &b = cheques::book(kind);
    db::Dataset *list = m.addDataset(cheques::dueListDataset(kind));
    // The order here need not follow the titles: VADE_TARIHI is selected before KAYIT_TARIHI,
    // while the captions come the other way round. A titled field must still be in this list to
    // have a value.
    QStringList fields{QStringLiteral("OTO_SN"), QStringLiteral("VADE_TARIHI"), QStringLiteral("KAYIT_TARIHI"),
                       QStringLiteral("CEK_TUTARI"), QStringLiteral("PARATURU")};
    fields << (kind == Kind::Firm ? QStringList{"BANKA_ADI", "BANKA_SUBESI", "CEK_NUMARASI", "CEKI_ALAN"}
                                  : QStringList{"HESAPSAHIBI", "BANKASI", "SUBESI", "CEK_NUMARASI"});
    // The state column and open state come from the book and are written into the text; only the
    // day stays a parameter, so TRH has to be set before the dataset is opened. The equality means
    // one day: cheques overdue from earlier days are not listed.
    list->setSqlLines({QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + b.table,
                       QStringLiteral("WHERE (%1 = '%2') AND (VADE_TARIHI = :TRH)").arg(b.stateColumn, b.openState),
                       QStringLiteral("/*Order By*/")});
    list->setOrderBy(QStringLiteral("ORDER BY OTO_SN"));
    list->setColumnFormat(QStringLiteral("CEK_TUTARI"), {db::ColumnKind::Float, QStringLiteral("#,###0.00")});
    for (const auto &[field, title] : titles)
        list->setCaption(QLatin1String(field), QString::fromUtf8(title));
}

void extendGlobal(DataModule &m)
{
    // OTO_SN is selected by the list but gets no title here, since it is the key and not a column
    // for the user.
    makeList(m, Kind::Firm,
             {{"KAYIT_TARIHI", "KAYIT TARİHİ"},
              {"VADE_TARIHI", "VADE TARİHİ"},
              {"CEK_TUTARI", "ÇEK TUTARI"},
              {"PARATURU", "PT"},
              {"CEKI_ALAN", "ÇEKİ ALAN"},
              {"BANKA_ADI", "BANKA ADI"},
              {"BANKA_SUBESI", "BANKA ŞUBESİ"},
              {"HESAP_NUMARASI", "HESAP NUMARASI"},
              {"CEK_NUMARASI", "ÇEK NUMARASI"},
              {"CEK_DURUMU", "ÇEK DURUMU"}});
    // The customer table holds two banks per cheque, the one it is drawn on and the one collecting
    // it, so the latter's captions carry "(TAHSİL)" to tell them apart.
    makeList(m, Kind::Customer,
             {{"KAYIT_TARIHI", "KAYIT TARİHİ"},
              {"VADE_TARIHI", "VADE TARİHİ"},
              {"CEK_TUTARI", "ÇEK TUTARI"},
              {"PARATURU", "PT"},
              {"HESAPSAHIBI", "HESAP SAHİBİ"},
              {"BANKASI", "BANKA ADI"},
              {"SUBESI", "ŞUBE ADI"},
              {"HESAPNO", "HESAP NUMARASI"},
              {"CEK_NUMARASI", "ÇEK NUMARASI"},
              {"CEK_DURUM", "ÇEKİN DURUMU"},
              {"CIRO_EDEN", "CİRO EDEN"},
              {"KIME_CIRO", "KİME CİRO EDİLDİ"},
              {"TAHSIL_BANKA", "BANKA ADI (TAHSİL)"},
              {"TAHSIL_SUBE", "ŞUBE ADI (TAHSİL)"},
              {"KESIDECI", "KEŞİDECİ"},
              {"CEK_TAKIP_NO", "ÇEK TAKİP NO"}});
    makeStateNames(m, QStringLiteral("tfir_cek_tur"), QStringLiteral("fct"));
    makeStateNames(m, QStringLiteral("tmus_cek_tur"), QStringLiteral("mct"));
    // This statement is built for the firm book. dueCounts does not read it but builds its own
    // statement for the book asked for, so a change to the counting belongs in dueCountSql.
    m.addDataset(QStringLiteral("VADESI_DOLANLAR_SQL"))
        ->setSqlLines({cheques::dueCountSql(Kind::Firm, QStringLiteral(":TRH"))});
    makeDueList(m, Kind::Firm,
                {{"KAYIT_TARIHI", "Kayıt Tarihi"},
                 {"VADE_TARIHI", "Vade Tarihi"},
                 {"CEK_TUTARI", "Çek Tutarı"},
                 {"PARATURU", "PT"},
                 {"BANKA_ADI", "Banka Adı"},
                 {"BANKA_SUBESI", "Şube"},
                 {"CEK_NUMARASI", "Çek Numarası"},
                 {"CEKI_ALAN", "Çeki Alan"}});
    // The cheque number is titled before bank and branch here, although makeDueList selects it
    // after them.
    makeDueList(m, Kind::Customer,
                {{"KAYIT_TARIHI", "Kayıt Tarihi"},
                 {"VADE_TARIHI", "Vade Tarihi"},
                 {"CEK_TUTARI", "Çek Tutarı"},
                 {"PARATURU", "PT"},
                 {"HESAPSAHIBI", "Hesap Sahibi"},
                 {"CEK_NUMARASI", "Çek Numarası"},
                 {"BANKASI", "Banka"},
                 {"SUBESI", "Şube"}});
    // The reports set their statements.
    for (const char *name : {"FIRMA_SQL", "MUSTERI_SQL", "SQL_CEKTOP"})
        m.addDataset(QLatin1String(name));
}

} // namespace

void registerCheques()
{
    // Only the function is handed over; it receives the module as its argument and so needs no
    // access to a global one.
    DataModule::addExtension(QStringLiteral("TGlobalDataMod"), extendGlobal);
}
