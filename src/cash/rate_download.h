// The day's EUR and USD rates from the central bank's daily exchange-rate
// file (today.xml), and storing them as today's Para_Kuru row. The main
// window's first show and the rates window's download button call
// kur_bilgilerini_getir(); both wait for it, so a load that takes longer
// than its limit counts as failed. Every failure is silent: nothing is
// written and nothing is shown.
//
// The address is the central bank's, unless the environment variable
// NORVAN_RATES_URL names another (tests point it at a local server).
#pragma once

#include "core/money.h"

#include <QByteArray>
#include <QDate>
#include <QDeadlineTimer>
#include <QString>

#include <chrono>
#include <optional>

namespace rates {

// TL per one unit; 0 for a currency the document does not give.
struct DayRates {
    Money usd;
    Money eur;
    QDate bulletinDay;  // the document's own date (Tarih), invalid when it gives none
};

// How long a load may take, reading the document included: start-up waits
// for it.
inline constexpr std::chrono::milliseconds kDownloadLimit{5000};

// The largest reply read: the daily file is a few kilobytes, and a reply
// past this is dropped as it arrives rather than held.
inline constexpr qint64 kMaxReplyBytes = qint64(1) << 20;

// The setting kur_islem_turu_v2: 0 to 3 choose the element read
// (ForexBuying, ForexSelling, BanknoteBuying, BanknoteSelling); 4 switches
// the download off.
inline constexpr int kDownloadOff = 4;

// Reads the rates out of a document whose rate texts use ayrac as their
// decimal point: the first 18 Currency items of the root Tarih_Date, "USD"
// and "EUR" by their Kod, a later item of one code replacing an earlier.
// A rate text is read strictly (no thousands separators), so that a wrong
// separator setting fails instead of turning "34.567" into 34567. Nothing
// for a document that does not parse, lacks the root, or holds a chosen
// rate that is not a number, or when deadline passes while reading.
std::optional<DayRates> readRatesDocument(const QByteArray &xml, int Alis_satis, const QString &ayrac,
                                          QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

// Loads the document and reads it; nothing after a failed load, a reply
// past kMaxReplyBytes, or when loading and reading take longer than limit.
std::optional<DayRates> getDoviz(int Alis_satis, const QString &ayrac,
                                 std::chrono::milliseconds limit = kDownloadLimit);

// Stores today's rates, with the settings' rate kind and separator, when
// Para_Kuru has no row for today and both rates are above 0. True when a
// row was stored. A bulletin of another day (a holiday's) is stored under
// today all the same, and its date is told after the store.
bool kur_bilgilerini_getir(std::chrono::milliseconds limit = kDownloadLimit);

} // namespace rates
