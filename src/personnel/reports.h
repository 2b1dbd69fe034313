// The six layouts of the personnel window on the report engine, laid out
// over statements of their own (A4 portrait, amounts "#,###0.00"): the
// person report and the archive report of one card (optionally for a date
// range), the two summary lists and the payment table (filled first with
// fillPaymentTable).
#pragma once

#include "personnel/period.h"
#include "platform/report/document.h"

#include <optional>

namespace personnel {

// "ŞAHIS RAPORU" (layout rapor) or, with a range, its dated form (QuickRep3).
report::Document personReport(int cardSn, const std::optional<Period> &range = std::nullopt);
// "Arşivleri Raporla" (arsiv_rap), optionally restricted to a range.
report::Document archiveReport(int cardSn, const std::optional<Period> &range = std::nullopt);
// "ÖZET RAPOR-1" (QuickRep1) and "ÖZET RAPOR-2" (QuickRep2).
report::Document summaryReport1();
report::Document summaryReport2();
// The payment table "ÖDEME TABLOSU" (PER_OZETRAPORU) over pers_ozetrapor.
report::Document paymentTableReport();

} // namespace personnel
