// A cheque's state change and cash posting; see cheque_posting.h.
#include "cheques/cheque_posting.h"

#include "books/books.h"
#include "cash/transaction_types.h"
#include "core/currency_format.h"
#include "core/recid.h"
#include "core/rights.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

namespace cheques {

namespace {

// Turns one requested change into database writes. changeState passes the request through its
// refusals, settles which state to write, and then either updates the cheque alone or shows the
// cash dialog and hands over to postInUnit. That function reports through Unit whether it
// finished, failed, or found the cheque already posted, in which case changeState asks and tries
// again. Questions are asked outside the transaction, so none stays open while the user decides.
const QString kStep = QStringLiteral("CEK_DURUM");
const QString kNotWritten = QStringLiteral("\r\nÇek Kayıt işlemi gerçekleştirilemedi.");

void attention(const QString &message)
{
    prompt::messageBox(QStringLiteral("Dikkat"), message, prompt::Icon::Error);
}

// The cheque's unit failed; a cheque gone is told by the unit.
void failed(const db::Transaction &t, const QString &message)
{
    if (!t.rowGone())
        attention(message);
}

// Only the customer cheques have states that do not post.
QString notPostedInState(const QString &state)
{
    return QStringLiteral("\r\n\"%1\" durumundaki çek kasaya işlenemez.\r\n\r\nKasaya yalnız \"%2\", \"%3\" ve "
                          "\"%4\" durumundaki müşteri çekleri işlenir.")
        .arg(state.isEmpty() ? QStringLiteral("(BOŞ)") : state, kInPortfolio, kCollected, kEndorsed);
}

// Any answer other than Yes counts as no.
bool askPostedAgain()
{
    return prompt::messageBox(QStringLiteral("Dikkat"),
                              QStringLiteral("\r\nAktif çek kaydı kasaya aktarılmış !\r\n\r\nişleme devam edilsin mi?"),
                              prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
           == prompt::Yes;
}

// Nothing after a failed read (reported).
std::optional<bool> postedNow(Kind kind, qint32 id)
{
    // The placeholder goes where the SQL expects the cheque's id, which is then bound as a
    // parameter.
    const std::optional<qint64> n = db::count(postedCountSql(kind, QStringLiteral("?")), {id}, kStep);
    if (!n)
        return std::nullopt;
    return *n > 0;
}

// MODUL_ID and DRM are written together so they cannot disagree: cashId 57 gives 57 and true, -1
// gives -1 and false. Zero counts as posted.
bool updateCheque(Kind kind, qint32 id, const QString &state, qint32 cashId)
{
    return db::updateRow(book(kind).table, {QStringLiteral("OTO_SN"), id}, db::Expect::One,
                         {{book(kind).stateColumn, state},
                          {QStringLiteral("MODUL_ID"), cashId},
                          {QStringLiteral("DRM"), cashId >= 0}},
                         kStep);
}

// PostedMeanwhile means the unit was rolled back and nothing was written; the caller may ask the
// user and run it again with confirmed set.
enum class Unit { Done, PostedMeanwhile, Failed };

// The type, the cash id, the Kasam row and the cheque's update, all or none.
Unit postInUnit(const StateChange &c, const CashDialog &dialog, const QString &state, bool confirmed, qint32 &cashId)
{
    db::Transaction t(chequeGone());
    if (!t.isActive())
        return Unit::Failed;
    // Skipped once the user has agreed to a second posting. For an entry window this is the first
    // already-posted test, as changeState makes none for that origin.
    if (!confirmed) {
        const std::optional<bool> posted = postedNow(c.kind, c.id);
        if (!posted)
            return Unit::Failed;
        if (*posted) {
            t.rollback();
            return Unit::PostedMeanwhile;
        }
    }
    // Exactly one type row is the normal case and zero means it is created below. A negative count
    // or several rows of the same type stop the posting.
    const int types = cash_types::typeCount(dialog.type);
    if (types < 0 || types > 1) {
        t.rollback();
        prompt::messageBox(QStringLiteral("Hata"), QStringLiteral("\r\nTür kayıt kontrol işlemi başarısız."),
                           prompt::Icon::Error);
        return Unit::Failed;
    }
    if (types == 0 && !cash_types::ensure(dialog.type, QString())) {
        t.rollback();
        attention(QStringLiteral("\r\nİşlem Tür Kayıt işlemi gerçekleştirilemedi."));
        return Unit::Failed;
    }
    const int id = GetRecID(QStringLiteral("ref_Kasam"));
    if (id < 0) {
        t.rollback();
        attention(QStringLiteral("Hata oluştu. Kasa Referans numarası alınamadı. kayıt İşlemine devam edilemiyor."));
        return Unit::Failed;
    }
    books::CashRow row{.sn = id,
                       .date = dialog.date,
                       .type = dialog.type,
                       .description = dialog.description,
                       .documentNo = c.origin == Origin::Tracking ? QString() : c.chequeNo};
    // The column follows c.state, the state the cheque had before the change, not the state about
    // to be written.
    const CashColumn column = cashColumn(c.kind, c.origin, c.state, c.currency);
    if (column.currency)
        (column.expense ? row.expense : row.income)[size_t(*column.currency)] = c.amount;
    if (books::insertCashRow(row, kStep) < 0) {
        t.rollback();
        attention(QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."));
        return Unit::Failed;
    }
    // The commit is tried only if the cheque's update succeeded. Either failure also takes back
    // the Kasam row inserted above.
    if (!updateCheque(c.kind, c.id, state, id) || !t.commit()) {
        t.rollback();
        failed(t, kNotWritten);
        return Unit::Failed;
    }
    // Handed out only after the commit, so a failed posting leaves the outcome's cashId at -1.
    cashId = id;
    return Unit::Done;
}

} // namespace

// A firm cheque is an expense from any origin; a customer cheque only when an entry window posts
// it as endorsed. An endorsed customer cheque in EURSymbol thus lands in expense[1] from an entry
// window, but in income[1] from the tracking window. Symbols are compared exactly, and another
// name leaves the column empty, so postInUnit fills in no amount.
CashColumn cashColumn(Kind kind, Origin origin, const QString &state, const QString &currency)
{
    CashColumn column;
    column.expense = kind == Kind::Firm || (origin == Origin::Entry && state == kEndorsed);
    if (currency == TLSymbol)
        column.currency = 0;
    else if (currency == EURSymbol)
        column.currency = 1;
    else if (currency == USDSymbol)
        column.currency = 2;
    return column;
}

// A firm cheque becomes paid whatever its state. A customer cheque in the portfolio or collected
// becomes collected, while an endorsed one stays endorsed.
std::optional<QString> entryPostingState(Kind kind, const QString &state)
{
    if (kind == Kind::Firm)
        return kPaid;
    if (state == kEndorsed)
        return kEndorsed;
    if (state == kInPortfolio || state == kCollected)
        return kCollected;
    return std::nullopt;
}

StateChange rowChange(const db::Dataset &list, Kind kind, Origin origin, const QString &newState, bool post)
{
    StateChange c{.kind = kind, .origin = origin, .newState = newState, .post = post};
    // The id stays -1 here, which changeState refuses without a message.
    if (list.isEmpty())
        return c;
    const auto text = [&list](const QString &field) { return list.value(field).toString(); };
    const QString stateColumn = book(kind).stateColumn;
    c.id = list.value(QStringLiteral("OTO_SN")).toInt();
    c.state = list.fieldIndex(stateColumn) >= 0 ? text(stateColumn) : book(kind).openState;
    c.drm = list.fieldIndex(QStringLiteral("DRM")) >= 0 && list.value(QStringLiteral("DRM")).toBool();
    c.currency = text(QStringLiteral("PARATURU"));
    c.amount = Money::fromVariant(list.value(QStringLiteral("CEK_TUTARI")));
    c.amountText = list.displayText(list.currentRow(), QStringLiteral("CEK_TUTARI"));
    const QVariant due = list.value(QStringLiteral("VADE_TARIHI"));
    // The due date may arrive as a date or as ISO text; text that does not parse gives an invalid
    // date.
    c.due = due.typeId() == QMetaType::QDate ? due.toDate() : QDate::fromString(due.toString(), Qt::ISODate);
    c.party = text(kind == Kind::Firm ? QStringLiteral("CEKI_ALAN") : QStringLiteral("HESAPSAHIBI"));
    c.chequeNo = text(QStringLiteral("CEK_NUMARASI"));
    return c;
}

ChangeOutcome changeState(const StateChange &c, const ConfirmCash &confirm)
{
    // The result starts as Refused, so each early return before the writing starts needs only its
    // message.
    ChangeOutcome out;
    if (c.origin == Origin::Tracking && !Rights_cek.Updx) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"), prompt::Icon::Error);
        return out;
    }
    if (c.id < 0)
        return out;
    // The requested state holds for the tracking window and the due lists. For an entry window it
    // is replaced by what entryPostingState derives from the cheque's present state.
    QString state = c.newState;
    if (c.origin == Origin::Entry) {
        if (c.currency.isEmpty()) {
            prompt::messageDlg(QStringLiteral("\r\nİşlem Durduruldu.\r\n\r\nÇek tutarının TÜRÜNÜ seçiniz."),
                               prompt::DlgType::Warning);
            return out;
        }
        const std::optional<QString> posting = entryPostingState(c.kind, c.state);
        if (!posting) {
            prompt::messageBox(QStringLiteral("Dikkat"), notPostedInState(c.state), prompt::Icon::Warning);
            return out;
        }
        state = *posting;
    }

    // Changing the state without posting also resets MODUL_ID to -1 and DRM to false, so the
    // cheque loses its link to an earlier Kasam row; that row itself is not touched.
    if (!c.post) {
        db::Transaction t(chequeGone());
        if (t.isActive() && updateCheque(c.kind, c.id, state, -1) && t.commit()) {
            out.result = ChangeResult::Changed;
            out.state = state;
            return out;
        }
        t.rollback();
        failed(t, kNotWritten);
        out.result = ChangeResult::Failed;
        return out;
    }

    bool confirmed = false;
    // The tracking window trusts the state and DRM shown in its list, while the due lists ask the
    // database. A failed read counts as not posted here, because postInUnit repeats the test
    // before writing.
    if (c.origin == Origin::Tracking ? (c.state == book(c.kind).doneState && c.drm)
                                     : c.origin == Origin::DueList && postedNow(c.kind, c.id).value_or(false)) {
        if (!askPostedAgain()) {
            out.result = ChangeResult::Cancelled;
            return out;
        }
        confirmed = true;
    }
    CashDialog dialog{.date = c.due,
                      .type = book(c.kind).cashType,
                      .amountText = c.amountText,
                      .currency = c.currency,
                      .description = c.party};
    // The callback edits dialog in place, and those edits are what postInUnit writes. A missing
    // callback counts as a cancel.
    if (!confirm || !confirm(dialog)) {
        out.result = ChangeResult::Cancelled;
        return out;
    }
    // Runs at most twice: after a Yes, confirmed is true and the unit no longer returns
    // PostedMeanwhile. The second round reuses the dialog's values without showing it again.
    for (;;) {
        switch (postInUnit(c, dialog, state, confirmed, out.cashId)) {
        case Unit::Done:
            out.result = ChangeResult::Posted;
            out.state = state;
            return out;
        case Unit::Failed: out.result = ChangeResult::Failed; return out;
        case Unit::PostedMeanwhile:
            if (!askPostedAgain()) {
                out.result = ChangeResult::Cancelled;
                return out;
            }
            confirmed = true;
        }
    }
}

} // namespace cheques
