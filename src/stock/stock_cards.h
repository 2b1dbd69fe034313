// The stock card's rules without its window: the change test, saving a new
// or changed card with its picture, the opening movement of a new card and
// deleting a card. Each step asks and tells the user through the prompt
// service exactly as the card window does, so the window only moves values
// between its inputs and these records.
#pragma once

#include "core/money.h"
#include "core/records.h"
#include "platform/db/transaction.h"

#include <QString>

#include <concepts>
#include <type_traits>

// The card's columns that a save writes, in the table's order (REFID and
// KYTR apart): the writes and the card windows' field tables name them here.
template <class Card, class F>
    requires std::same_as<std::remove_const_t<Card>, TStokValueAllOf>
void forEachColumn(Card &c, F &&f)
{
    f(QStringLiteral("STOK_KODU"), c.STOK_KODU);
    f(QStringLiteral("CINSI"), c.CINSI);
    f(QStringLiteral("BIRIMI"), c.BIRIMI);
    f(QStringLiteral("GRUBU"), c.GRUBU);
    f(QStringLiteral("ACIKLAMA1"), c.ACIKLAMA1);
    f(QStringLiteral("ACIKLAMA2"), c.ACIKLAMA2);
    f(QStringLiteral("AFIY1"), c.AFIY1);
    f(QStringLiteral("SFIY1"), c.SFIY1);
    f(QStringLiteral("AFIY2"), c.AFIY2);
    f(QStringLiteral("SFIY2"), c.SFIY2);
    f(QStringLiteral("AFIY3"), c.AFIY3);
    f(QStringLiteral("SFIY3"), c.SFIY3);
    f(QStringLiteral("AF_KDV_DAHIL"), c.AF_KDV_DAHIL);
    f(QStringLiteral("SF_KDV_DAHIL"), c.SF_KDV_DAHIL);
    f(QStringLiteral("KRITIK"), c.KRITIK);
    f(QStringLiteral("KDV"), c.KDV);
    f(QStringLiteral("ISKONTO"), c.ISKONTO);
    f(QStringLiteral("RESADI"), c.RESADI);
    f(QStringLiteral("OZELKOD1"), c.OZELKOD1);
    f(QStringLiteral("OZELKOD2"), c.OZELKOD2);
    f(QStringLiteral("RAFNO"), c.RAFNO);
    f(QStringLiteral("GOZNO"), c.GOZNO);
    f(QStringLiteral("SINIFI"), c.SINIFI);
    f(QStringLiteral("BIRIMI2"), c.BIRIMI2);
    f(QStringLiteral("BIRIMI2_CARPAN"), c.BIRIMI2_CARPAN);
    f(QStringLiteral("BIRIMI2_BOLEN"), c.BIRIMI2_BOLEN);
}

namespace stock {

// "\r\nStok kaydı bulunamadı..." (a warning): a card another program
// deleted meanwhile, told by the unit that writes it.
db::RecordGone cardGone();

// True when the inputs equal the card as last loaded or saved, compared in
// the window's order: texts exactly (letter case counts), amounts at four
// decimals.
bool sameCard(const TStokValueAllOf &inputs, const TStokValueAllOf &saved);

// The card a new entry starts from: id 0, texts empty, amounts 0, both VAT
// flags set.
TStokValueAllOf newCard();

// The open company's picture folder ("resimler"), ending with "/".
QString pictureFolder();
// Makes the folder when it is missing.
bool ensurePictureFolder();
// "Resmi Otomatik Sığdır": resimotosigdir under [AYARLAR] of Ayarlar.ini.
bool pictureStretched();
bool setPictureStretched(bool on);
// The code "*" offers: the card counter's current value plus one (the
// counter is not advanced).
QString nextCardCode();

// Cards other than the card `self` (0: any card) whose field equals value
// exactly; -1 after a failure.
int othersWith(const QString &field, const QString &value, qint32 self);
// Inside the caller's unit: a new card's row (record date today) or a
// saved card's columns, texts as given (already cleaned).
bool writeCardRow(const TStokValueAllOf &card, bool inserting);
// Texts as they are stored: cleaned, the code in Turkish capitals; groups
// and classes keep their " ; " separators.
void cleanTexts(TStokValueAllOf &card);

enum class SaveOutcome { Saved, Unchanged, Refused, Failed };

struct CardSave {
    TRECTYPE mode = NEW__;
    // The inputs (REFID the card's id when editing). After Saved: what was
    // stored, the new id and the picture's stored name included.
    TStokValueAllOf card;
    // The picture name: the full path of a file chosen since the card was
    // loaded, or the stored bare name. After Saved: the stored name.
    QString picture;
    // Set when the picture file was not found: the window removes it.
    bool pictureMissing = false;
};

// Saves the card (mode NEW__ or EDIT__) against saved, the card as last
// loaded or saved. Refusals and failures have been told to the user.
// Nothing is written when the inputs equal saved.
SaveOutcome saveCard(CardSave &save, const TStokValueAllOf &saved);

struct OpeningMovement {
    QString description;
    Money quantity;
    Money price;
    qint32 warehouse = 1;
};
// The opening movement of a new card: nothing for a quantity of 0; a
// failure is told to the user and leaves the card as it is.
bool writeOpeningMovement(qint32 cardId, const QString &unit, const OpeningMovement &movement);

// Deletes a saved card after the rights and the user's Yes: its barcodes
// and its row in one unit, refused when it has movements; its picture file
// goes after the commit. True when the card is gone.
bool deleteCard(const TStokValueAllOf &saved);

} // namespace stock
