// Creating a company: checking its number and name, making its folder with
// the settings files, building its database from the company script, and
// registering it in the shared table Kblg. The creation dialog and the first
// run call these steps; neither holds SQL of its own.
//
// The company is built in a temporary folder of the data root and renamed
// to its number only when complete, just before it is registered: a failed
// creation never leaves a folder of the number, so the number can always be
// tried again (the next start removes a killed run's temporary folder).
// Until its row is written the folder holds a mark of the run making it; a
// run killed between the rename and the row leaves a marked folder, which
// the data root's opening recognises and removes (or, when the row made it,
// keeps without the mark). The script runs in one transaction and stops at the first failing
// statement. The company number names a folder under the data root, so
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

#include <functional>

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

// A company's folder while it is built: a temporary folder in the data
// root, renamed to the number by place() once complete. Unless kept, the
// object removes on destruction what it made, placed or not.
class CompanyBuild {
public:
    // Makes the temporary folder; warns when it cannot (ok() false).
    explicit CompanyBuild(const QString &no);
    ~CompanyBuild();
    CompanyBuild(const CompanyBuild &) = delete;
    CompanyBuild &operator=(const CompanyBuild &) = delete;

    bool ok() const { return !m_dir.isEmpty(); }
    // Where to build now: the temporary folder, after place() the company's
    // own; ends with "/".
    QString dir() const { return m_dir; }
    // Renames the folder to the number: DizinMevcut, with its warning, when
    // a folder of the number appeared meanwhile; DizinOlusmadi when the
    // rename fails otherwise.
    Sonuc place();
    // The company is registered: its folder stays, its mark goes.
    void keep();

private:
    QString m_no;
    QString m_dir;
    bool m_kept = false;
};

// The settings files, then the database in companyDir with every statement
// of the script and every upgrade step in one transaction, at the latest
// schema version. statements: neutral statements to run in place of the
// script in the given order (for tests and tools); empty means the script.
// The session is left without a company open.
Sonuc SirketTablolariniKur(const QString &companyDir, schema::Order order,
                           const QStringList &statements = {});

// The name of the mark a folder carries while its company is unregistered.
QString UnregisteredMark();
// In the data root: removes each company folder that a gone run marked and
// never registered, and the mark of one it did register. The session must
// be open on the data root.
void RemoveUnregisteredFolders();

// The Kblg row; failures go to the error window under "InsUsr".
bool SirketKaydet(const QString &no, const QString &ad);

// After SirketDenetle: the folder, the schema, the rename into place and
// the registration. busy(true) once the folder is made and the long work
// starts, busy(false) when it has ended. A failure leaves no folder and no
// row (the caller shows kTabloHatasi when busy had been told true).
Sonuc SirketiKur(const QString &no, const QString &ad, const std::function<void(bool)> &busy = {},
                 schema::Order order = schema::Order::CompanyCreation, const QStringList &statements = {});

// The whole creation without a window: no and ad are normalised in place,
// then the checks (refusals show their message) and SirketiKur.
Sonuc YeniSirketOlustur(QString &no, QString &ad,
                        schema::Order order = schema::Order::CompanyCreation,
                        const QStringList &statements = {});

} // namespace sirket
