// The firm's own bank accounts (Firma_Banka_Bilgileri): the text a bank row
// carries for an account, the list the bank book and the bank reports offer,
// and the editor's Turkish alphabetical order. The save rules (names given,
// bank and branch unique) are the data module's post check of tbanka_tanim.
#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Dataset;
}

namespace bank_accounts {

// What banka.BANKA holds for an account: the bank, " / ", the branch.
QString accountText(const QString &bank, const QString &branch);

// Every account as accountText, in Turkish alphabetical order; ok false
// after the error window.
QStringList accountTexts(bool *ok = nullptr);

// Lists the accounts of the editor's dataset (tbanka_tanim) by bank and
// branch in Turkish alphabetical order.
void orderByName(db::Dataset &tanim);

} // namespace bank_accounts
