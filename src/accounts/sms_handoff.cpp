// The SMS recipient file and the sender's start; see sms_handoff.h.
#include "accounts/sms_handoff.h"

#include "core/globals.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/launcher.h"
#include "platform/prompt.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

namespace sms_handoff {

namespace {

// Hands a list of recipients to an outside program through a small SQLite file. ready checks that
// a hand-off can start and clears the old file, rowsOf copies the list's rows into plain records,
// and send writes them and launches the program. AppDir and TmpDir are joined to file names
// without a separator, so both must end with one.
const QString kStep = QStringLiteral("sms_list");
const QString kProgram = QStringLiteral("Pelsor.exe");

// The sender reads the table by these columns, in this order.
const QString kCreate = QStringLiteral(
    "CREATE TABLE \"sms_listesi\"(GONDER BOOLEAN, MUSTERI_KODU CHAR(25), UNVANI CHAR(50), SOYADI_ADI CHAR(30), "
    "CEP_TEL CHAR(20), DOGUM_TARIHI DATE, ODEME_TUTARI NUMERIC, ODEME_TARIHI DATE, BITIS_TARIHI DATE, "
    "GONDERILDI BOOLEAN, UYARI CHAR(150))");

bool writeFile(const QString &path, const QList<Row> &rows)
{
    const QString connection = QStringLiteral("sms_listesi");
    bool ok = false;
    {
        // The inner block ends the life of this handle before removeDatabase runs below; Qt wants
        // no open handle on a connection that is being removed.
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        file.setDatabaseName(path);
        if (!file.open()) {
            db::reportError(kStep, file.lastError(), path);
        } else if (db::run(kCreate, kStep, file)) {
            // Table creation comes before the transaction, the rows inside it; the transaction
            // object is gone before the file is closed.
            db::Transaction t(file);
            ok = t.isActive();
            for (const Row &r : rows) {
                const QString gsm = r.gsm.trimmed();
                // After the first failed insert the remaining rows are passed over, and ok stays
                // false so that commit is not reached.
                if (!ok || gsm.isEmpty())
                    continue;
                // Missing amounts and invalid dates go in as NULL; valid dates are written as ISO
                // text.
                ok = db::insertRow(QStringLiteral("sms_listesi"), {},
                                   {{QStringLiteral("MUSTERI_KODU"), r.code},
                                    {QStringLiteral("UNVANI"), r.title},
                                    {QStringLiteral("SOYADI_ADI"), r.name},
                                    {QStringLiteral("CEP_TEL"), gsm},
                                    {QStringLiteral("ODEME_TUTARI"), r.amount ? QVariant(r.amount->toDouble()) : QVariant()},
                                    {QStringLiteral("ODEME_TARIHI"), r.paymentDate.isValid()
                                                                         ? QVariant(r.paymentDate.toString(Qt::ISODate))
                                                                         : QVariant()}},
                                   kStep, file);
            }
            ok = ok && t.commit();
        }
        // Statements prepared on this connection have to go while it still exists, before the file
        // is closed.
        db::forgetPreparedStatements(connection);
        file.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

} // namespace

QList<Row> rowsOf(const db::Dataset &list, const Columns &columns)
{
    QList<Row> rows;
    for (int r = 0; r < list.count(); ++r) {
        const QString title = list.value(r, QStringLiteral("UNVANI")).toString();
        // The cut at 30 matches the width of SOYADI_ADI. The amount is set for each row read here,
        // so an empty amount in the list arrives as 0 and not as NULL.
        rows << Row{.code = list.value(r, QStringLiteral("CARIKODU")).toString(),
                    .title = title,
                    .name = columns.name.isEmpty() ? title.left(30) : list.value(r, columns.name).toString(),
                    .gsm = list.value(r, QStringLiteral("GSM")).toString(),
                    .paymentDate = columns.paymentDate.isEmpty() ? QDate() : list.value(r, columns.paymentDate).toDate(),
                    .amount = Money::fromDouble(list.value(r, columns.amount).toDouble())};
    }
    return rows;
}

QString filePath()
{
    return TmpDir + QStringLiteral("sms_listesi.db");
}

bool ready(bool listHasRows)
{
    // The missing program is reported even when the list is empty, because this check comes first.
    if (!QFileInfo::exists(AppDir + kProgram)) {
        prompt::messageDlg(QStringLiteral("\r\nDosya bulunamadı.\r\n\r\nPelsor.exe"), prompt::DlgType::Error);
        return false;
    }
    if (!listHasRows)
        return false;
    // A file that cannot be deleted stops the hand-off here, before any rows are gathered.
    if (QFileInfo::exists(filePath()) && !QFile::remove(filePath())) {
        prompt::messageDlg(QStringLiteral("Dosya silinemedi. \"\\sms_listesi.db\"\r\nSMS Gönderme formu açık olabilir."),
                           prompt::DlgType::Error);
        return false;
    }
    return true;
}

bool send(const QList<Row> &rows)
{
    // This result goes unchecked: if an old file stays, creating the table in it fails and
    // writeFile returns false.
    QFile::remove(filePath());
    if (!writeFile(filePath(), rows)) {
        QFile::remove(filePath());
        prompt::messageDlg(QStringLiteral("\r\nSMS için Geçici dosya oluşturulamadı !"), prompt::DlgType::Warning);
        return false;
    }
    // The file is left in place after the start, since the program reads it from there.
    return launchProgram(AppDir, kProgram, {QStringLiteral("sms@borc")});
}

} // namespace sms_handoff
