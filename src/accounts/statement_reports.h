// The statement window's reports: the account card (rpt_cari) with its
// picture, the movement lists (rpt_cari_harlist, rpt_cari_harlist2) with
// the account's totals in each currency, and the list windows' output
// choice ("Raporla" of Ayarlar.ini). No windows here.
#pragma once

#include "core/records.h"

#include <QString>

#include <memory>

namespace report {
class Report;
}

namespace statement_reports {

// 1 "Raporla" (preview), 2 "Yazdır", 3 "Veri Aktar"; any other stored
// value counts as 1.
int output();
bool setOutput(int choice);

// rpt_cari filled from the card; its picture is data root + "cariRes/" +
// company code + "_" + RCN + ".jpg", left out when there is none.
std::unique_ptr<report::Report> cardReport(const TCariValueAllOf &card, const QString &groupName);

// rpt_cari_harlist or rpt_cari_harlist2 with the account's code, title and
// group and, for each currency, its debit, credit, balance and cheque
// difference (GetCariBakiyeDetay) in the TL display mask.
std::unique_ptr<report::Report> movementsReport(const QString &name, qint32 account, const QString &code,
                                                const QString &title, const QString &group);

// rpt_hareketler1 or rpt_hareketler2 with, for each currency, the debit,
// credit and balance of the movements the WHERE line lists.
std::unique_ptr<report::Report> listedMovementsReport(const QString &name, const QString &where);

} // namespace statement_reports
