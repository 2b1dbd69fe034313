// Recipes; see recipes.h.
#include "stock/recipes.h"

#include "core/money.h"
#include "core/records.h"
#include "core/rights.h"
#include "core/sqlformat.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/turkish.h"
#include "platform/prompt.h"

namespace stock {

namespace {

// Runs the recipe editor's commands on Receteler and recete2stok and supplies the statements that
// list a recipe's lines. A command starts with allowed() and puts its question, if it has one,
// before any transaction opens. Four of the five then hand a count and a write to countThenWrite,
// whose Unit answer selects the message and the returned bool. The line statements and kLineCount
// share one inner join with anastokgirisi, so the lines shown and the lines counted agree.
const QString kDikkat = QStringLiteral("Dikkat");

// Passes the right through and shows the refusal itself, so a command can simply return false.
bool allowed(bool right)
{
    if (!right)
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
    return right;
}

// One count and its write in one unit. Refused: the count found a row.
enum class Unit { Written, Refused, Failed };
// write is a callable returning bool. It runs inside the open transaction and only after a count
// of zero, so it can rely on the row looked for being absent.
template <class Write>
Unit countThenWrite(const QString &countSql, const QVariantList &values, Write write)
{
    db::Transaction t;
    if (!t.isActive())
        return Unit::Failed;
    // A failed count becomes -1 to keep it apart from "no row": 0 goes on to the write, 2 gives
    // Refused, -1 gives Failed.
    const int n = int(db::count(countSql, values, QStringLiteral("SQLFILTER3")).value_or(-1));
    if (n != 0)
        return n > 0 ? Unit::Refused : Unit::Failed;
    // The commit is tried only after the write succeeded; a false from either one is Failed.
    return write() && t.commit() ? Unit::Written : Unit::Failed;
}

void nameTaken()
{
    prompt::messageBox(kDikkat, QStringLiteral("\r\nGirdiğiniz reçete tanımlı!"), prompt::Icon::Warning);
}

void writeFailed()
{
    prompt::messageBox(QStringLiteral("Hata:"), QStringLiteral("\r\nKayıt işlemi başarısız !"), prompt::Icon::Warning);
}

// The first value is the recipe to leave out of the count. Renaming recipe 7 to the name it
// already has counts 0 rows and goes through; newRecipe passes 0 because it has no id yet.
const QString kNameCount = QStringLiteral("SELECT COUNT(*) FROM Receteler WHERE REC_ID <> ? AND RECETE = ?");
// The lines the editor shows: a line whose card is gone is hidden, and
// does not hold its recipe (ids of recipes are never given out again).
const QString kLineCount = QStringLiteral("SELECT COUNT(*) FROM recete2stok r INNER JOIN anastokgirisi a "
                                          "ON a.REFID = r.Stok_id WHERE r.Recete_id = ?");

} // namespace

// Apart from miktar, which the caller reads itself, the column names here are the ones
// recipeItemCard asks for, so a renamed column has to change in both places. Sorting by Rid gives
// the lines a fixed order.
QString recipeLinesForCallers()
{
    return QStringLiteral("SELECT a.STOK_KODU, a.CINSI, a.BIRIMI, r.Miktar AS miktar, r.Stok_id, a.AFIY1, a.AFIY2, "
                          "a.AFIY3, a.SFIY1, a.SFIY2, a.SFIY3, a.AF_KDV_DAHIL, a.SF_KDV_DAHIL, a.KDV, a.ISKONTO, "
                          "a.BIRIMI2, a.BIRIMI2_CARPAN, a.BIRIMI2_BOLEN\n"
                          "FROM recete2stok r INNER JOIN anastokgirisi a ON a.REFID = r.Stok_id\n"
                          "WHERE r.Recete_id = :ID\nORDER BY r.Rid");
}

// Fills the fields named below and leaves the rest of the card at its defaults. The line's
// quantity is not part of the card.
TStokValue recipeItemCard(const std::function<QVariant(const QString &)> &column)
{
    const auto text = [&](const char *name) { return column(QLatin1String(name)).toString(); };
    TStokValue card;
    card.REFID = column(QStringLiteral("Stok_id")).toInt();
    card.STOK_KODU = text("STOK_KODU");
    card.CINSI = text("CINSI");
    card.BIRIMI = text("BIRIMI");
    card.BIRIMI2 = text("BIRIMI2");
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // later ones then need only braces. Each pointer leads into card, which outlives the loop.
    for (auto [name, field] : {std::pair{"AFIY1", &card.AFIY1}, {"AFIY2", &card.AFIY2}, {"AFIY3", &card.AFIY3},
                               {"SFIY1", &card.SFIY1}, {"SFIY2", &card.SFIY2}, {"SFIY3", &card.SFIY3},
                               {"KDV", &card.KDV}, {"ISKONTO", &card.ISKONTO},
                               {"BIRIMI2_CARPAN", &card.BIRIMI2_CARPAN}, {"BIRIMI2_BOLEN", &card.BIRIMI2_BOLEN}})
        *field = Money::fromVariant(column(QLatin1String(name)));
    card.AF_KDV_DAHIL = column(QStringLiteral("AF_KDV_DAHIL")).toBool();
    card.SF_KDV_DAHIL = column(QStringLiteral("SF_KDV_DAHIL")).toBool();
    return card;
}

// Returns rid as well, the line id that removeRecipeLine needs.
QString recipeLinesForEditor()
{
    return QStringLiteral("SELECT a.STOK_KODU, a.CINSI, a.GRUBU, r.Miktar AS miktar, r.Recete_id AS recete_id, "
                          "r.Rid AS rid, r.Stok_id\n"
                          "FROM recete2stok r INNER JOIN anastokgirisi a ON a.REFID = r.Stok_id\n"
                          "WHERE r.Recete_id = :ID\nORDER BY r.Rid");
}

bool newRecipe(const QString &typed)
{
    if (!allowed(Rights_tanimlar.Insx))
        return false;
    // Cleaned before the emptiness test and before the count, so the name compared is exactly the
    // name stored. A text that cleaning empties ends the command without a message.
    const QString name = CleanSqlText(typed);
    if (name.isEmpty())
        return false;
    switch (countThenWrite(kNameCount, {0, name}, [&] {
        return db::insertRow(QStringLiteral("Receteler"), {}, {{QStringLiteral("RECETE"), name}},
                             QStringLiteral("InsertSQL"));
    })) {
    case Unit::Written: return true;
    case Unit::Refused: nameTaken(); return false;
    case Unit::Failed: writeFailed(); return false;
    }
    return false;
}

bool renameRecipe(qint32 id, const QString &typed)
{
    if (!allowed(Rights_tanimlar.Updx))
        return false;
    const QString name = CleanSqlText(typed);
    if (name.isEmpty())
        return false;
    // The recipe's own id goes in first, so only other recipes can make the name count as taken.
    switch (countThenWrite(kNameCount, {id, name}, [&] {
        return db::updateRow(QStringLiteral("Receteler"), {QStringLiteral("REC_ID"), id}, db::Expect::One,
                             {{QStringLiteral("RECETE"), name}}, QStringLiteral("Update_SQL_"));
    })) {
    case Unit::Written: return true;
    case Unit::Refused: nameTaken(); return false;
    case Unit::Failed: writeFailed(); return false;
    }
    return false;
}

// Opens no transaction of its own, so the answer may be out of date by the time it is used;
// deleteRecipe therefore counts again before it deletes.
int recipeLineCount(qint32 recipeId)
{
    return int(db::count(kLineCount, {recipeId}, QStringLiteral("SQLFILTER3")).value_or(-1));
}

bool deleteRecipe(qint32 id)
{
    if (!allowed(Rights_tanimlar.Delx))
        return false;
    const QString withLines = QStringLiteral(
        "\r\nTanımlı reçeteye bağlı stok mevcut. reçeteyi silebilmek için bağlı kayıtları siliniz.");
    // This first count spares the user a question about a recipe that cannot be deleted anyway.
    const int lines = recipeLineCount(id);
    if (lines < 0)
        return false;
    if (lines > 0) {
        prompt::messageDlg(withLines, prompt::DlgType::Warning);
        return false;
    }
    if (prompt::messageDlg(QStringLiteral("\r\nAktif Reçete kaydı silinecek.\r\n\r\nİşleme devam edilsin mi?"),
                           prompt::DlgType::Warning, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return false;
    // Counted a second time, now in the same unit as the delete, because a line may have been
    // added while the question stood open. Refused then shows the same text as the first check.
    const Unit u = countThenWrite(kLineCount, {id}, [&] {
        return db::deleteRow(QStringLiteral("Receteler"), {QStringLiteral("REC_ID"), id}, db::Expect::One,
                             QStringLiteral("DELETE_RECORD_"));
    });
    if (u == Unit::Refused)
        prompt::messageDlg(withLines, prompt::DlgType::Warning);
    return u == Unit::Written;
}

bool addRecipeLine(qint32 recipeId, qint32 cardId, double quantity)
{
    if (!allowed(Rights_tanimlar.Insx))
        return false;
    // The pair of recipe and card is what must be unique; the same card may stand in other
    // recipes.
    switch (countThenWrite(
        QStringLiteral("SELECT COUNT(*) FROM recete2stok WHERE Recete_id = ? AND Stok_id = ?"), {recipeId, cardId},
        [&] {
            // The quantity passes through Money to be rounded before it is stored as a double:
            // 0.33333 becomes 0.3333.
            return db::insertRow(QStringLiteral("recete2stok"), {},
                                 {{QStringLiteral("Recete_id"), recipeId},
                                  {QStringLiteral("Stok_id"), cardId},
                                  {QStringLiteral("Miktar"), Money::fromDouble(quantity).toDouble()}},
                                 QStringLiteral("InsertSQL"));
        })) {
    case Unit::Written: return true;
    case Unit::Refused:
        prompt::messageBox(kDikkat, QStringLiteral("\r\nAktif reçete için seçtiğiniz stok daha önceden seçilmiş."),
                           prompt::Icon::Information);
        return false;
    case Unit::Failed:
        prompt::messageBox(kDikkat, QStringLiteral("\r\nİşlem başarısız!"), prompt::Icon::Warning);
        return false;
    }
    return false;
}

// Asks for the update right, not the delete right: taking a line out counts as changing the
// recipe.
bool removeRecipeLine(qint32 lineId)
{
    if (!allowed(Rights_tanimlar.Updx))
        return false;
    if (prompt::messageDlg(QStringLiteral("\r\nAktif Stok Kaydı Aktif reçete Kaydından çıkartılacak.\r\n\r\n"
                                          "İşleme devam edilsin mi?"),
                           prompt::DlgType::Warning, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return false;
    // Opened after the question, so no transaction waits for the user's answer. Nothing needs
    // counting first, hence no countThenWrite.
    db::Transaction t;
    return t.isActive()
           && db::deleteRow(QStringLiteral("recete2stok"), {QStringLiteral("Rid"), lineId}, db::Expect::One,
                            QStringLiteral("DELETE_RECORD_"))
           && t.commit();
}

// Walks the rows in list order and folds both sides with trUpper, so typing "iz" finds "İzmir".
// The typed text is folded once, before the loop.
int findRecipeRow(const db::Dataset &list, const QString &text)
{
    // Answers 0 without looking at the list, even when it has no rows, so the caller must check
    // the row before using it.
    if (text.isEmpty())
        return 0;
    const QString prefix = db::trUpper(text);
    const int rows = list.count();
    for (int r = 0; r < rows; ++r)
        if (db::trUpper(list.value(r, QStringLiteral("RECETE")).toString()).startsWith(prefix))
            return r;
    return -1;
}

} // namespace stock
