// Creating a company: checking its number and name, making its folder with
// the settings files, building its database from the company script, and
// registering it in the shared table Kblg. The creation dialog and the first
// run call these steps; neither holds SQL of its own.
//
// The script runs in one transaction and stops at the first failing
// statement; a failed creation removes the folder it made, so the number can
// be tried again. The company number names a folder under the data root, so
// only a signed whole number is accepted: it can never name the data root
// itself or a folder outside it.
//
// Every step expects the engine session open on the data root
// (db::session().open) and reports to the user through the prompt service.
#pragma once

#include "core/schema.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Runs one script statement on db (default: the session's connection). On
// failure shows the error window with the step "ExecUserSql" and the
// engine's message, CR CR LF and the statement, and returns false.
bool ExecUserSql(const QString &sql, const QSqlDatabase &db = QSqlDatabase());

namespace sirket {

// The message shown when leaving the busy state after a failure.
inline const QString kTabloHatasi = QStringLiteral("\r\nTablo oluşturma işlemi başarısız !");
inline const QString kTabloHatasiBaslik = QStringLiteral("Hata oluştu");

enum class Sonuc {
    Tamam,
    NoGecersiz,      // number is not a whole number of 32 bits, or -1
    AdBos,           // name empty after apostrophes and blanks are gone
    SayimHatasi,     // Kblg could not be read
    NoTanimli,       // number registered already
    DizinMevcut,     // folder of that number exists
    DizinOlusmadi,   // folder could not be made
    DosyaHatasi,     // a settings file could not be written
    TabloHatasi,     // the database or a script statement failed
    KayitHatasi,     // the Kblg row could not be written
};

// The width of a company number (the qsno field and Kblg.KOD).
inline constexpr int kSirketNoGenisligi = 10;

// A company number as typed (after trimming): ASCII digits with an optional
// minus sign, at most ten characters, within 32 bits, not -1. Leading zeros
// stay part of the number.
bool SirketNoGecerli(const QString &no);

// The company's folder under the data root, ending with "/".
QString SirketDizini(const QString &no);

// Trims the number; removes every apostrophe from the name and trims it.
void GirdileriDuzenle(QString &no, QString &ad);

// The checks before anything is made, each with its message: the number,
// the name, the number not yet in Kblg (read failures go to the error
// window under countStep) and no folder of that number.
Sonuc SirketDenetle(const QString &no, const QString &ad,
                    const QString &countStep = QStringLiteral("UserCnt"));

// Makes the company folder; the folder must not exist yet.
Sonuc SirketDiziniOlustur(const QString &no);

// The settings files, then the database with every statement of the script
// in one transaction. statements: neutral statements to run in place of the
// script in the given order (for tests and tools); empty means the script.
// On failure the folder is removed again. The session is left without a
// company open.
Sonuc SirketTablolariniKur(const QString &no, schema::Order order,
                           const QStringList &statements = {});

// The Kblg row; failures go to the error window under "InsUsr".
bool SirketKaydet(const QString &no, const QString &ad);

// Removes the folder of a creation that did not finish.
void SirketDizininiKaldir(const QString &no);

// The whole creation, as the creation dialog runs it: no and ad are
// normalised in place. Refusals show their message; a failure after the
// folder was made removes it again (the caller shows kTabloHatasi when the
// result is TabloHatasi or KayitHatasi).
Sonuc YeniSirketOlustur(QString &no, QString &ad,
                        schema::Order order = schema::Order::CompanyCreation,
                        const QStringList &statements = {});

} // namespace sirket
