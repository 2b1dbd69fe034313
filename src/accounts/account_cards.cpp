// Account cards: saving, deleting, the group list and the counter lookups.
#include "accounts/account_cards.h"

#include "books/books.h"
#include "core/globals.h"
#include "core/readers.h"
#include "core/recid.h"
#include "core/rights.h"
#include "core/sqlformat.h"
#include "core/sqlhelpers.h"
#include "platform/datetime.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

#include <QFile>

namespace {

// Saves and deletes account cards and serves the small lookups around them, telling the user about
// refusals and failures in message boxes. A save runs in a fixed order: tidy the texts, check the
// fields, check the rights, skip an unchanged card, count duplicates, then insert or update in one
// transaction. A delete asks for its confirmations first, removes the card with its movements in
// one transaction, and touches the picture file only after the commit. Insert and update share
// cardValues, so a new card column reaches both through it.
const QString kTable = QStringLiteral("cari_ustblg");
const QString kCounter = QStringLiteral("ref_cari_ustblg");
const QString kDikkat = QStringLiteral("Dikkat");
const QString kCodeTaken = QStringLiteral(
    "\r\nKayıt işlemi durduruldu..\r\n\r\nGirmeye çalıştırğınız \"Cari Numarası\" tanımlı.");
const QString kTitleTaken = QStringLiteral(
    "\r\nGirmeye çalıştırğınız \"Ünvan\" tanımlı.\r\n\r\nKayıt işlemine devam edilsin mi?");

void rightsWarning()
{
    prompt::messageBox(QStringLiteral("Yetki Kontrol"), QStringLiteral("\r\nYetkiniz Yetersiz !"),
                       prompt::Icon::Warning);
}

bool ask(const QString &text)
{
    // Only an explicit Yes goes on; every other answer counts as a refusal.
    return prompt::messageBox(kDikkat, text, prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
           == prompt::Yes;
}

// The code in capitals without blanks around it; the other texts as typed
// (a text never typed stored as '', not NULL), the record cutting each to
// its column.
void normalise(TCariValueAllOf &card)
{
    forEachCardText(card, [](const QString &, auto &field) {
        if (field.str().isNull())
            field = QString(QLatin1String(""));
    });
    card.CARIKODU = TrUpperCase(card.CARIKODU.str().trimmed());
}

// The values of the 31 assignments (and of the insert after RCN), in
// column order.
db::Values cardValues(const TCariValueAllOf &c)
{
    db::Values v;
    forEachCardText(c, [&v, &c](const QString &column, const auto &field) {
        v.append({column, field.str()});
        // The state and the group are not texts, so the walk over the text fields does not yield
        // them; they are slipped in after UNVANI to keep the column order. Both the insert and the
        // update get them only through this branch.
        if (column == QLatin1String("UNVANI")) {
            v.append({QStringLiteral("KART_DRM"), c.KART_DRM});
            v.append({QStringLiteral("MGRP_ID"), c.MGRP_ID});
        }
    });
    return v;
}

struct Duplicates {
    int codes = 0;
    int titles = 0;
};

// The counts of rows holding the code and the title; false after a failed
// count, which stops the save rather than let it guess.
bool countDuplicates(const TCariValueAllOf &c, Duplicates &d)
{
    bool ok = false;
    // The ok flag tells a failed count from a true zero. Without it, a failure could pass as a
    // free code.
    d.codes = SQLFILTER(c.CARIKODU.str(), QStringLiteral("CARIKODU"), kTable, 0, &ok);
    if (!ok)
        return false;
    d.titles = SQLFILTER(c.UNVANI.str(), QStringLiteral("UNVANI"), kTable, 0, &ok);
    return ok;
}

// A card another user deleted meanwhile.
const db::RecordGone kCardGone{QStringLiteral("\r\nCari kaydı bulunamadı..."), QStringLiteral("Uyarı")};

bool notWritten(const QString &text)
{
    // Returns false in every case, so a caller can report and fail in one statement.
    prompt::messageBox(kDikkat, text, prompt::Icon::Error);
    return false;
}

bool insertCard(TCariValueAllOf &card)
{
    db::Transaction t;
    if (!t.isActive())
        return notWritten(QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."));
    // No id, no row: the card is never written under -1.
    const int rcn = GetRecID(kCounter);
    if (rcn < 1)
        return notWritten(QStringLiteral("Hata oluştu. kayıt İşlemine devam edilemiyor."));
    // The card date and the favourite flag are set here and not in cardValues, so a later update
    // leaves both as they are in the table.
    card.KART_TRH = Clock::today();
    card.FVR = false;
    db::Values values = cardValues(card);
    values.append({QStringLiteral("KART_TRH"), card.KART_TRH.toString(Qt::ISODate)});
    values.append({QStringLiteral("FVR"), 0});
    if (!db::insertRow(kTable, {QStringLiteral("RCN"), rcn}, values, QStringLiteral("InsertSQL")) || !t.commit())
        return notWritten(QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."));
    // Set only after the commit, so a failed insert does not leave the form's card with the number
    // of a row that was never stored.
    card.RCN = rcn;
    return true;
}

bool updateCard(const TCariValueAllOf &card)
{
    db::Transaction t(kCardGone);
    // Expect::One makes an update that finds no row a failure, so a card deleted in the meantime
    // is not taken as saved.
    if (t.isActive()
        && db::updateRow(kTable, {QStringLiteral("RCN"), card.RCN}, db::Expect::One, cardValues(card),
                         QStringLiteral("Update_SQL_"))
        && t.commit())
        return true;
    // Rolled back before the message box, so no transaction stays open while the user reads. When
    // the row was gone, this general message is left out.
    t.rollback();
    if (!t.rowGone())
        notWritten(QStringLiteral("\r\nKayıt Güncelleme işlemi gerçekleştirilemedi."));
    return false;
}

QStringList cardTexts(const TCariValueAllOf &c)
{
    QStringList texts;
    forEachCardText(c, [&texts](const QString &, const auto &field) { texts << field.str(); });
    return texts;
}

} // namespace

bool sameCardValues(const TCariValueAllOf &a, const TCariValueAllOf &b)
{
    // Compares the values the form can change. The record number, the card date and the favourite
    // flag are left out, so a difference in those alone does not cause a write.
    return a.KART_DRM == b.KART_DRM && a.MGRP_ID == b.MGRP_ID && cardTexts(a) == cardTexts(b);
}

CardSaveResult saveAccountCard(CardForm &form, TRECTYPE mode, const TCariValueAllOf &loaded,
                               CardEditor editor, const CardSaveBusy &busy)
{
    TCariValueAllOf &card = form.card;
    // Done before any comparison, so the duplicate counts and the check against the loaded card
    // see the texts in the form in which they are stored. It changes the caller's form, even in
    // LOOK__ mode.
    normalise(card);
    if (mode == LOOK__)
        return CardSaveResult::NothingToSave;

    // Missing fields are gathered and shown together, so the user can correct them in one go.
    QString messages;
    if (card.CARIKODU.isEmpty())
        messages += QStringLiteral("-Cari Numarası belirtilmemiş.\r\n");
    // A group can be missing in two ways: nothing typed, or a typed name that matched no group.
    // The second message repeats the name so that a misspelling shows.
    if (!form.groupChosen && form.groupTyped.isEmpty())
        messages += QStringLiteral("-Cari Grubu belirtilmemiş.\r\n");
    else if (!form.groupChosen)
        messages += QStringLiteral("-\"%1\" adlı Cari Grubu bulunamadı.\r\n").arg(form.groupTyped);
    if (card.UNVANI.str().trimmed().isEmpty())
        messages += QStringLiteral("-Ünvanı belirtilmemiş.\r\n");
    // Only the Card editor is held to a chosen state; other editors pass without one.
    if (editor == CardEditor::Card && !form.stateChosen)
        messages += QStringLiteral("-Kart Durumu belirtilmemiş.\r\n");
    // A group was chosen but its number could not be read. Saving would store a wrong group, so
    // this stops at once, ahead of the gathered messages.
    if (form.groupChosen && !form.groupIdRead) {
        prompt::messageBox(QStringLiteral("Hata:"), QStringLiteral("\r\nMüşteri grubu için beklenmeyen değer döndü!"),
                           prompt::Icon::Error);
        return CardSaveResult::Stopped;
    }
    if (!messages.isEmpty()) {
        prompt::messageBox(kDikkat, messages, prompt::Icon::Warning);
        return CardSaveResult::Stopped;
    }

    const bool inserting = mode == NEW__;
    if (!(inserting ? Rights_cari.Insx : Rights_cari.Updx)) {
        rightsWarning();
        return CardSaveResult::Stopped;
    }
    if (!inserting) {
        // The record number comes from the loaded card, not from the form, so the update goes to
        // the row that was opened. An unchanged card ends here without a query or a busy window.
        card.RCN = loaded.RCN;
        if (sameCardValues(card, loaded))
            return CardSaveResult::NothingToSave;
    }

    // Each way out after busy.show has to call this, or the busy window would stay open. Both
    // callbacks may be empty, so they are tested before use.
    const auto hide = [&busy] {
        if (busy.hide)
            busy.hide();
    };
    if (busy.show)
        busy.show(QStringLiteral("CARİ KARTI KADEDİLİYOR... LÜTFEN BEKLEYİN..."));
    Duplicates d;
    if (!countDuplicates(card, d)) {
        hide();
        return CardSaveResult::Stopped;
    }
    // A saved card may keep its own code and title; any other row holding
    // them counts.
    const bool ownCode = !inserting && card.CARIKODU == loaded.CARIKODU;
    const bool ownTitle = !inserting && card.UNVANI == loaded.UNVANI;
    // The card's own row is part of the count. An edited card that keeps its code gives 1 and
    // passes; one changed to a code another card holds also gives 1, but against a limit of 0, and
    // is stopped.
    if (d.codes > (ownCode ? 1 : 0)) {
        hide();
        prompt::messageBox(kDikkat, kCodeTaken, prompt::Icon::Warning);
        return CardSaveResult::Stopped;
    }
    // Unlike a code, a title may be shared, so a duplicate only asks, and the save goes on after
    // Yes.
    if (d.titles > (ownTitle ? 1 : 0) && !ask(kTitleTaken)) {
        hide();
        return CardSaveResult::Stopped;
    }

    const bool written = inserting ? insertCard(card) : updateCard(card);
    hide();
    return written ? CardSaveResult::Saved : CardSaveResult::Failed;
}

QString accountPicturePath(qint32 rcn)
{
    // Company code and record number together name the file, so companies sharing the folder do
    // not meet: card 57 ends in "_57.jpg".
    return DbDir + QStringLiteral("cariRes/") + CompanyCode + QLatin1Char('_') + QString::number(rcn)
           + QStringLiteral(".jpg");
}

CardDeleteResult deleteAccountCard(qint32 rcn, TRECTYPE mode)
{
    if (!Rights_cari.Delx) {
        rightsWarning();
        return CardDeleteResult::Stopped;
    }
    // A card not yet saved has no row to delete.
    if (mode == NEW__) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nYeni kayıt modundasınız."), prompt::Icon::Warning);
        return CardDeleteResult::Stopped;
    }
    // Invoices and due-dated records would be orphaned with their
    // instalments and stock lines still counting.
    bool ok = false;
    const int documents = SQLFILTER(rcn, QStringLiteral("CID"), QStringLiteral("cari_hareketleri_araci"), 0, &ok);
    // A failed count stops the deletion, since a zero that only stands for an error would let a
    // card with documents through.
    if (!ok)
        return CardDeleteResult::Stopped;
    if (documents > 0) {
        prompt::messageBox(kDikkat,
                           QStringLiteral("\r\nCari kartına bağlı fatura veya vadeli işlem kaydı var. "
                                          "Cari Kartı silinemez."),
                           prompt::Icon::Warning);
        return CardDeleteResult::Stopped;
    }
    if (!ask(QStringLiteral("\r\nAktif Cari Kartı Silinecek.\r\n\r\nişleme devam edilsin mi?")))
        return CardDeleteResult::Stopped;
    const int movements = SQLFILTER(rcn, QStringLiteral("MRID"), QStringLiteral("cari_hareketleri"), 0, &ok);
    if (!ok)
        return CardDeleteResult::Stopped;
    // A second question, asked only when there are movements, names how many will go with the
    // card.
    if (movements > 0
        && !ask(QStringLiteral("\r\nSilmeye çalıştığınız Cari Kartına bağlı  ") + QString::number(movements)
                + QStringLiteral(" Hareket Kaydı bulundu.") + QStringLiteral("\r\n") + QStringLiteral("\r\n")
                + QStringLiteral("İşleme devam edilsin mi?")))
        return CardDeleteResult::Stopped;

    {
        db::Transaction t(kCardGone);
        const QString step = QStringLiteral("DELETE_RECORD_");
        // The chain stops at the first step that fails and commits only after all have succeeded.
        // Movements are unlinked before they are deleted, and the card's own row goes last. The
        // archive may hold no rows for the account, hence Expect::Any; the card must be there,
        // hence Expect::One.
        if (!t.isActive() || !books::unlinkAccountMovements(rcn, step) || !books::deleteAccountMovements(rcn, step)
            || !db::deleteRow(QStringLiteral("cari_hareketleri_arsiv"), {QStringLiteral("MRID"), rcn},
                              db::Expect::Any, step)
            || !db::deleteRow(kTable, {QStringLiteral("RCN"), rcn}, db::Expect::One, step) || !t.commit()) {
            // The rollback comes before the message box, so the database is not held while the box
            // waits for an answer.
            t.rollback();
            if (!t.rowGone())
                prompt::messageBox(kDikkat, QStringLiteral("\r\nCari Kartı Silinedi !"), prompt::Icon::Warning);
            return CardDeleteResult::Failed;
        }
    }
    // A removed file cannot be rolled back, so this waits until the rows are gone for good. The
    // result is ignored, because a card need not have a picture.
    QFile::remove(accountPicturePath(rcn));
    prompt::messageBox(QStringLiteral("İşlem Sonu"), QStringLiteral("\r\nCari Kartı Silindi !"),
                       prompt::Icon::Information);
    return CardDeleteResult::Deleted;
}

QList<std::pair<int, QString>> accountGroups()
{
    QList<std::pair<int, QString>> groups;
    db::Select q(QStringLiteral("SELECT GRP_ID, GRUPADI, ACIKLAMA From cari_gruplari\nOrder By ")
                     + db::turkishOrder(QStringLiteral("GRUPADI")),
                 {}, QStringLiteral("TMUSGRP"));
    while (q.next())
        groups.append({q.value(QStringLiteral("GRP_ID")).toInt(), q.value(QStringLiteral("GRUPADI")).toString()});
    return groups;
}

QString proposedAccountCode()
{
    // Only a proposal: with the counter at 41 it offers "42". Two users may be offered the same
    // number; the duplicate count in saveAccountCard decides whether it can be used.
    return QString::number(GetRecordIDValue(kCounter) + 1);
}

void showLastAccountCard()
{
    QString code, title;
    GetLastRecordInf(kTable, QStringLiteral("CARIKODU"), QStringLiteral("UNVANI"), QStringLiteral("RCN"), code, title);
    prompt::messageBox(QStringLiteral("Son Cari Kart Bilgileri"),
                       QStringLiteral("Cari Numarası : ") + code + QStringLiteral("\r\n") + QStringLiteral("Ünvanı : ")
                           + title,
                       prompt::Icon::Information);
}

bool loadAccountCard(qint32 rcn, TCariValueAllOf &card)
{
    return GetCariFieldsAllOf(QStringLiteral("RCN"), QString(), rcn, card);
}
