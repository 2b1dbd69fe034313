// The cash and bank books' datasets and their rules; see book_datasets.h.
#include "cash/book_datasets.h"

#include "books/books.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/dataset_rules.h"
#include "core/rights.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/prompt.h"

#include <memory>
#include <optional>

using dataset_rules::allowed;
using dataset_rules::takeKey;

namespace {

// Sets up the datasets of the cash and bank books and sends their row writes through the books
// functions. The set-up hangs callbacks on datasets obtained from the data module: a post check
// tests the rights and fills in defaults, a before-post step takes a key for a new row, and a row
// writer turns the fields into a books row and stores it. The cash book's post check recognises a
// new row by its missing SN, so it has to run before the key is taken.
const QString kFarkliPara = QStringLiteral("\r\nAktif satırda farklı para birimleri kullanamazsınız !");

using RowWrite = db::Dataset::RowWrite;

QDate dateOf(const QVariant &v)
{
    // A field may hold a real date or ISO text such as "2024-03-05"; both give the same QDate.
    // Null or other text gives an invalid date.
    return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString(), Qt::ISODate);
}

Money amountOf(const db::Dataset &d, const char *field) { return Money::fromVariant(d.value(QLatin1String(field))); }

QString textOf(const db::Dataset &d, const char *field) { return d.value(QLatin1String(field)).toString(); }

// The rows typed into the book are written by the books' one writer, as
// every other cash row is.
books::CashRow cashRowOf(const db::Dataset &d)
{
    // Both amount lists run TL, DM column, USD, and this order must stay the same in income and
    // expense. GELUR_DM is the column's actual spelling and has to match the select in
    // addCashBook. A null SN or CRHID is passed on as 0.
    books::CashRow row{.sn = d.value(QStringLiteral("SN")).toLongLong(),
                       .date = dateOf(d.value(QStringLiteral("TARIH"))),
                       .type = textOf(d, "TUR"),
                       .income = {amountOf(d, "GELIR_TL"), amountOf(d, "GELUR_DM"), amountOf(d, "GELIR_USD")},
                       .expense = {amountOf(d, "GIDER_TL"), amountOf(d, "GIDER_DM"), amountOf(d, "GIDER_USD")},
                       .description = textOf(d, "ACIKLAMA"),
                       .documentNo = textOf(d, "SIRA_NO"),
                       .movementId = d.value(QStringLiteral("CRHID")).toLongLong()};
    return row;
}

bool writeCashRow(db::Dataset &d, RowWrite write)
{
    const QString step = d.objectName();
    // The insert returns a number, with a negative one for failure, while update and delete return
    // a bool; the comparison brings them to one result. The dataset's object name serves as the
    // step.
    switch (write) {
    case RowWrite::Insert: return books::insertCashRow(cashRowOf(d), step) >= 0;
    case RowWrite::Update: return books::updateCashRow(cashRowOf(d), db::Expect::One, step);
    case RowWrite::Delete:
        return books::deleteCashRow(d.value(QStringLiteral("SN")).toLongLong(), db::Expect::One, step);
    }
    return false;
}

std::optional<books::BankSide> sideOf(const db::Dataset &d, const char *amount, const char *currency)
{
    // A side exists only when its amount is not null: a currency without an amount gives none,
    // while an amount of 0 still gives one. A null currency would be passed on as 0, but tbanka's
    // post check has already set it to 1 by then.
    if (d.isNull(QLatin1String(amount)))
        return std::nullopt;
    return books::BankSide{amountOf(d, amount), d.value(QLatin1String(currency)).toInt()};
}

books::BankRow bankRowOf(const db::Dataset &d)
{
    return {.recId = d.value(QStringLiteral("REC_ID")).toLongLong(),
            .date = dateOf(d.value(QStringLiteral("TARIH"))),
            .operationNo = textOf(d, "ISL_NO"),
            .slipNo = textOf(d, "FIS_NO"),
            .bank = textOf(d, "BANKA"),
            .in = sideOf(d, "GIRIS", "GTIP"),
            .out = sideOf(d, "CIKIS", "CTIP"),
            .description = textOf(d, "ACIKLAMA"),
            .module = textOf(d, "MODUL"),
            .moduleId = d.value(QStringLiteral("MODUL_ID")).toLongLong()};
}

bool writeBankRow(db::Dataset &d, RowWrite write)
{
    const QString step = d.objectName();
    switch (write) {
    case RowWrite::Insert: return books::insertBankRow(bankRowOf(d), step) >= 0;
    case RowWrite::Update: return books::updateBankRow(bankRowOf(d), db::Expect::One, step);
    case RowWrite::Delete:
        return books::deleteBankRow(d.value(QStringLiteral("REC_ID")).toLongLong(), db::Expect::One, step);
    }
    return false;
}

// A type's name is its key: a changed name is found by the name it had
// when the edit began.
void writeTypesThroughTheBooks(db::Dataset *turler)
{
    // Both callbacks below hold this text, one writing and the other reading it, so it has to
    // outlive this function; the shared pointer keeps it alive as long as either of them.
    auto stored = std::make_shared<QString>();
    QObject::connect(turler, &db::Dataset::stateChanged, turler, [turler, stored](db::Dataset::State state) {
        // When the edit begins the field still holds the stored name. If the user then changes "A"
        // to "B", updateType gets "A" to find the row and "B" as the new name; reading the field
        // at save time would give only "B".
        if (state == db::Dataset::Edit)
            *stored = turler->value(QStringLiteral("TUR_ADI")).toString();
    });
    turler->setRowWriter([stored](db::Dataset &d, RowWrite write) {
        const QString step = d.objectName();
        const QString name = textOf(d, "TUR_ADI");
        switch (write) {
        case RowWrite::Insert: return books::insertType(name, textOf(d, "CINSI"), step);
        case RowWrite::Update: return books::updateType(*stored, name, textOf(d, "CINSI"), db::Expect::One, step);
        case RowWrite::Delete: return books::deleteType(name, db::Expect::One, step);
        }
        return false;
    });
}

void addCashBook(DataModule &m)
{
    // The distinct descriptions of the book, kept by the schema's triggers
    // with their row counts, so that reading the list again after each save
    // does not scan the book.
    db::Dataset *aciklama = m.ds(QStringLiteral("SQL_ACIKLAMA"));
    aciklama->setSqlLines({QStringLiteral("SELECT ACIKLAMA FROM cash_descriptions"), QStringLiteral("/*Where*/"),
                           QStringLiteral("/*Order By*/")});
    aciklama->setOrderBy(QStringLiteral("ORDER BY ") + db::turkishOrder(QStringLiteral("ACIKLAMA")));

    db::Dataset *kasa = m.ds(QStringLiteral("TKASA"));
    kasa->setSqlLines({QStringLiteral("Select SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, "
                                      "GIDER_TL, GIDER_DM, GIDER_USD, ACIKLAMA, SIRA_NO, CRHID "
                                      "From Kasam"),
                       QStringLiteral("Where TARIH = :TRH"), QStringLiteral("/*Order By*/")});
    // The book's order is the key order.
    kasa->setOrderBy(QStringLiteral("ORDER BY SN"));
    kasa->setUpdateTable(QStringLiteral("Kasam"), QStringLiteral("SN"));
    kasa->setPostCheck([](db::Dataset &d) {
        // A row without SN is a new one, and the second argument passes that on to the rights
        // check.
        if (!allowed(Rights_kasa, d.isNull(QStringLiteral("SN"))))
            return false;
        if (d.isNull(QStringLiteral("CRHID")))
            d.setValue(QStringLiteral("CRHID"), 0);
        // A missing date becomes the day the book shows, the same TRH that filters the select.
        // With a null TARIH the row would match no day and vanish from the book on the next read.
        if (d.isNull(QStringLiteral("TARIH")))
            d.setValue(QStringLiteral("TARIH"), d.param(QStringLiteral("TRH")));
        return true;
    });
    // A row that already has its SN keeps it; the short circuit means an edit does not use up a
    // number from ref_Kasam.
    kasa->setBeforePost([](db::Dataset &d) {
        return !d.isNull(QStringLiteral("SN")) || takeKey(d, QStringLiteral("SN"), QStringLiteral("ref_Kasam"));
    });
    kasa->setRowWriter(writeCashRow);

    // The type list of the book's grid.
    db::Dataset *types = m.ds(QStringLiteral("QTURLER"));
    types->setSqlLines({QStringLiteral("SELECT TUR_ADI, CINSI FROM Turler"), QStringLiteral("/*Order By*/")});
    types->setOrderBy(QStringLiteral("ORDER BY ") + db::turkishOrder(QStringLiteral("TUR_ADI")));

    // The shared type list follows types written elsewhere while it is open.
    db::Dataset *turler = m.ds(QStringLiteral("TTURLER"));
    turler->setOrderBy(QStringLiteral("ORDER BY ") + db::turkishOrder(QStringLiteral("TUR_ADI")));
    writeTypesThroughTheBooks(turler);
    // Commits made by this dataset alone are skipped, so its own saves do not trigger a reread,
    // and a closed list is not touched. With turler as the context object, the connection ends
    // when the dataset is destroyed.
    QObject::connect(&db::changeNotifier(), &db::ChangeNotifier::committed, turler, [turler](const db::Changes &c) {
        if (c.wrote(QStringLiteral("Turler")) && !c.onlyBy(turler) && turler->isOpen())
            turler->refresh();
    });
}

void addBankBook(DataModule &m)
{
    db::Dataset *banka = m.ds(QStringLiteral("tbanka"));
    banka->setSql(QStringLiteral("select * from banka"));
    banka->setUpdateTable(QStringLiteral("banka"), QStringLiteral("REC_ID"));
    // NOWX: the day the open bank book shows, set by the book (none while
    // it is closed).
    banka->setPostCheck([](db::Dataset &d) {
        if (!allowed(Rights_banka, d.state() == db::Dataset::Insert))
            return false;
        // An amount without a currency counts as TL. Both defaults must come before the comparison
        // below: a deposit without GTIP in a row whose CTIP is 2 first becomes GTIP 1 and is then
        // refused as mixed.
        if (!d.isNull(QStringLiteral("GIRIS")) && d.isNull(QStringLiteral("GTIP")))
            d.setValue(QStringLiteral("GTIP"), 1);
        if (!d.isNull(QStringLiteral("CIKIS")) && d.isNull(QStringLiteral("CTIP")))
            d.setValue(QStringLiteral("CTIP"), 1);
        // Only the codes are compared, not the amounts, so a row with just a deposit is refused as
        // well when its GTIP is 1 and its CTIP 2.
        if (!d.isNull(QStringLiteral("GTIP")) && !d.isNull(QStringLiteral("CTIP"))
            && d.value(QStringLiteral("GTIP")).toInt() != d.value(QStringLiteral("CTIP")).toInt()) {
            prompt::messageDlg(kFarkliPara, prompt::DlgType::Warning, prompt::Ok);
            return false;
        }
        // A date already entered is kept, and when no day is shown a missing one stays missing.
        const QVariant shown = d.param(QStringLiteral("NOWX"));
        if (shown.isValid() && d.isNull(QStringLiteral("TARIH")))
            d.setValue(QStringLiteral("TARIH"), shown);
        return true;
    });
    banka->setBeforePost([](db::Dataset &d) {
        return !d.isNull(QStringLiteral("REC_ID"))
               || takeKey(d, QStringLiteral("REC_ID"), QStringLiteral("ref_banka"));
    });
    banka->setRowWriter(writeBankRow);

    db::Dataset *check = m.ds(QStringLiteral("chkBanka1"));
    db::Dataset *tanim = m.ds(QStringLiteral("tbanka_tanim"));
    tanim->setPostCheck([](db::Dataset &d) { return dataset_rules::branchIsGiven(d, QStringLiteral("SUBE_ADI")); });
    // The callback keeps check as a bare pointer and runs on every later save, so chkBanka1 must
    // live as long as tbanka_tanim is in use; both come from the same module.
    tanim->setBeforePost([check](db::Dataset &d) {
        return dataset_rules::branchIsUnique(d, *check, QStringLiteral("Firma_Banka_Bilgileri"),
                                             QStringLiteral("SUBE_ADI"), QStringLiteral("RID"));
    });

    db::Dataset *rap = m.ds(QStringLiteral("sql_rap"));
    rap->setSql(QStringLiteral("select * from banka"));
    // The two names are the ones bankList prints as its currency columns, so rows of this dataset
    // have the fields that layout needs.
    rap->addCalculatedField(QStringLiteral("xx1"));
    rap->addCalculatedField(QStringLiteral("xx2"));
    rap->setOnCalcFields([](db::Dataset &d, int row) {
        // A null code converts to 0 and so, like any code outside 1..3, gives an empty name. The
        // names are the shared short names, whereas bank_search::reportRows writes fixed ones, so
        // the two can differ.
        const auto name = [](const QVariant &tip) {
            switch (tip.toInt()) {
            case 1: return TLShortName;
            case 2: return EURShortName;
            case 3: return USDShortName;
            default: return QString();
            }
        };
        d.setCalculated(row, QStringLiteral("xx1"), name(d.value(row, QStringLiteral("GTIP"))));
        d.setCalculated(row, QStringLiteral("xx2"), name(d.value(row, QStringLiteral("CTIP"))));
    });
}

} // namespace

void addBookDatasets(DataModule &m)
{
    addCashBook(m);
    addBankBook(m);
}
