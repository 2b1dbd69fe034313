// Saved report queries; see saved_queries.h.
#include "cash/saved_queries.h"

#include "core/data_modules.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"


namespace saved_queries {
namespace {

// Saves a choice of types under a name the user is asked for. Everything that can be refused
// without the database is settled first; the duplicate check and the insert then share one
// transaction, and messages and the list refresh follow once it has closed.
const QString kStep = QStringLiteral("SORGU_KAYDET");

void warn(const QString &text) { prompt::messageDlg(text, prompt::DlgType::Warning); }

} // namespace

Outcome SORGU_KAYDET(QString &names, const QString &condition, const QString &group)
{
    // Trimmed in the caller's own text, so the change stays even when the user cancels afterwards.
    names = names.trimmed();
    if (names.isEmpty()) {
        warn(QStringLiteral("\r\nSORGU BELİRTİLMEMİŞ."));
        return Outcome::NothingChosen;
    }
    QString name;
    if (!prompt::inputBox(QStringLiteral("Kullanıcı Sorgu Kaydı"),
                          QStringLiteral("Tanımlamak istediğiniz sorguya isim giriniz (En çok 30 karakter)"), name))
        return Outcome::Cancelled;
    // The second trim is for a cut that lands just behind a space, which would leave the stored
    // name ending in a blank.
    name = name.trimmed().left(kNameWidth).trimmed();
    if (name.isEmpty()) {
        warn(QStringLiteral("\r\nTANIM BOŞ OLAMAZ."));
        return Outcome::EmptyName;
    }

    // Failed stands unless a branch below replaces it, so an insert or commit that fails needs no
    // branch of its own. The inner block ends the transaction before a warning waits for the user.
    Outcome outcome = Outcome::Failed;
    {
        db::Transaction t;
        if (!t.isActive())
            return Outcome::Failed;
        // Both sides are folded by TR_UPPER, so names differing only in letter case count as the
        // same.
        const std::optional<qint64> same = db::count(
            QStringLiteral("SELECT COUNT(*) FROM kullanicitanimlari WHERE TR_UPPER(ISIM) = TR_UPPER(?)"), {name}, kStep);
        if (!same)
            return Outcome::Failed;
        if (*same > 0) {
            outcome = Outcome::Duplicate;
        } else if (db::insertRow(QStringLiteral("kullanicitanimlari"), {},
                                 {{QStringLiteral("ISIM"), name},
                                  {QStringLiteral("GRUP"), group},
                                  {QStringLiteral("SQL"), condition},
                                  {QStringLiteral("TURLER"), names}},
                                 kStep)
                   && t.commit()) {
            outcome = Outcome::Saved;
        }
    }
    if (outcome == Outcome::Duplicate)
        warn(QStringLiteral("\r\nGİRDİĞİNİZ SORGU İSMİ TANIMLI."));
    // An open list would otherwise go on showing its rows without the new query.
    if (outcome == Outcome::Saved && GlobalDataMod)
        if (db::Dataset *list = GlobalDataMod->ds(QStringLiteral("TKULTAN")); list && list->isOpen())
            list->refresh();
    return outcome;
}

} // namespace saved_queries
