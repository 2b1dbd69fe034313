// Account cards (cari_ustblg): the one save routine of the card editor and
// the quick card, with its gathered messages, rights, duplicate checks and
// the write in one transaction; the card deletion with its movements, the
// cash and bank rows they posted and the picture; the groups a card may
// belong to, the last card issued and the code proposed on "*".
#pragma once

#include "core/records.h"

#include <QList>
#include <QString>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

// Calls f(column, field) for the card's text columns in table order: the
// code, the title and the 27 texts from ADRES1 to ACIKLAMA2.
template <class Card, class F>
void forEachCardText(Card &c, F &&f)
{
    f(QStringLiteral("CARIKODU"), c.CARIKODU);
    f(QStringLiteral("UNVANI"), c.UNVANI);
    f(QStringLiteral("ADRES1"), c.ADRES1);
    f(QStringLiteral("ADRES2"), c.ADRES2);
    f(QStringLiteral("SEMT"), c.SEMT);
    f(QStringLiteral("IL"), c.IL);
    f(QStringLiteral("ILCE"), c.ILCE);
    f(QStringLiteral("ULKE"), c.ULKE);
    f(QStringLiteral("POSTAKODU"), c.POSTAKODU);
    f(QStringLiteral("FAKS"), c.FAKS);
    f(QStringLiteral("TEL1"), c.TEL1);
    f(QStringLiteral("TEL2"), c.TEL2);
    f(QStringLiteral("GSM"), c.GSM);
    f(QStringLiteral("IADI_SOYADI"), c.IADI_SOYADI);
    f(QStringLiteral("IUNVAN"), c.IUNVAN);
    f(QStringLiteral("EPOSTA"), c.EPOSTA);
    f(QStringLiteral("WWW"), c.WWW);
    f(QStringLiteral("OZELKOD1"), c.OZELKOD1);
    f(QStringLiteral("OZELKOD2"), c.OZELKOD2);
    f(QStringLiteral("VERGI_NO"), c.VERGI_NO);
    f(QStringLiteral("VERGI_DR"), c.VERGI_DR);
    f(QStringLiteral("BANKA1_AD"), c.BANKA1_AD);
    f(QStringLiteral("BANKA1_SB"), c.BANKA1_SB);
    f(QStringLiteral("BANKA1_HES"), c.BANKA1_HES);
    f(QStringLiteral("BANKA2_AD"), c.BANKA2_AD);
    f(QStringLiteral("BANKA2_SB"), c.BANKA2_SB);
    f(QStringLiteral("BANKA2_HES"), c.BANKA2_HES);
    f(QStringLiteral("ACIKLAMA1"), c.ACIKLAMA1);
    f(QStringLiteral("ACIKLAMA2"), c.ACIKLAMA2);
}

// The card's text columns for a form's field table (core/ui/field_table.h).
template <class Card, class F>
    requires std::same_as<std::remove_const_t<Card>, TCariValueAllOf>
void forEachColumn(Card &c, F &&f)
{
    forEachCardText(c, f);
}

// The 31 values a save writes are the same (KART_TRH, FVR and RCN aside).
bool sameCardValues(const TCariValueAllOf &a, const TCariValueAllOf &b);

// What a card window holds when the user saves: the boxes as typed (the
// record cuts each to its column), the state index and the chosen group.
struct CardForm {
    TCariValueAllOf card;
    bool groupChosen = false;
    QString groupTyped;  // a group name the box shows that names no group
    bool groupIdRead = true;  // the id kept beside the chosen item was readable
    bool stateChosen = true;
};

// The please-wait window of the calling window, shown while the checks and
// the write run; unset parts do nothing.
struct CardSaveBusy {
    std::function<void(const QString &)> show;
    std::function<void()> hide;
};

enum class CardSaveResult {
    Saved,          // card.RCN is the card's id
    NothingToSave,  // an unchanged saved card, or a card shown read-only
    Stopped,        // a message or a question stopped it; nothing written
    Failed,         // the write failed (reported); nothing written
};

enum class CardEditor { Card, QuickCard };

// Saves form.card: inserts it in NEW__ mode (RCN taken in the same unit),
// updates card loaded in EDIT__ mode, does nothing in LOOK__. The code is
// trimmed and put in Turkish capitals first, code and title cut to their
// columns, and form.card holds these texts afterwards whatever the result.
CardSaveResult saveAccountCard(CardForm &form, TRECTYPE mode, const TCariValueAllOf &loaded,
                               CardEditor editor, const CardSaveBusy &busy = {});

enum class CardDeleteResult { Deleted, Stopped, Failed };

// The "Cari Sil" of a card shown in mode: rights, questions, then the card,
// its movements and archived movements in one unit, the cash-book rows they
// posted released (CRHID 0) and their bank rows unmarked; the picture after
// the commit. Refused while invoices or due-dated records name the card.
CardDeleteResult deleteAccountCard(qint32 rcn, TRECTYPE mode);

// The picture file of card rcn in the shared cariRes folder.
QString accountPicturePath(qint32 rcn);

// The account groups in name order: GRP_ID and GRUPADI.
QList<std::pair<int, QString>> accountGroups();

// The code "*" proposes: the counter's current value + 1 (not advanced).
QString proposedAccountCode();

// The information box on the last card issued ("Son Cari Kart Bilgileri").
void showLastAccountCard();

// The card with that RCN (GetCariFieldsAllOf); false after a failed read.
bool loadAccountCard(qint32 rcn, TCariValueAllOf &card);
