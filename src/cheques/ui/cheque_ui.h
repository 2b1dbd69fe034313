// What the cheque windows share: the cash dialog run for a posting, the
// two fixed state menus with their post-to-cash toggles.
#pragma once

#include "cheques/cheque_posting.h"

#include <QString>

#include <functional>

class QMenu;
class QWidget;

// Runs "Çek İşlemleri" for a posting; false when it was left without "&Kaydet".
bool runCashDialog(cheques::CashDialog &dialog);

// Opens cheque id in its entry window to edit it, modally; a cheque no
// longer there is told. False when the window did not run.
bool editChequeWindow(cheques::Kind kind, qint32 id);

// The toggle's key in section AYARLAR of Ayarlar.ini (default true).
QString postToggleKey(cheques::Kind kind);
bool postToggle(cheques::Kind kind);
void setPostToggle(cheques::Kind kind, bool on);

// The fixed state menu of a book: each item hands its state (the hint;
// "(BOŞ)" an empty one) and whether it is the item that may post; the
// toggle item flips and writes its key at once. Its check mark is read
// again by refreshStateMenu(), at each show of the window holding it.
QMenu *stateMenu(cheques::Kind kind, QWidget *parent, std::function<void(const QString &state, bool posts)> chosen);
void refreshStateMenu(QMenu *menu, cheques::Kind kind);
