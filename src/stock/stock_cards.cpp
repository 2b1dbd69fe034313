// The stock card's rules; see stock_cards.h.
#include "stock/stock_cards.h"

#include "books/books.h"
#include "core/applog.h"
#include "core/globals.h"
#include "core/line_arithmetic.h"
#include "core/recid.h"
#include "core/rights.h"
#include "core/sqlformat.h"
#include "platform/datetime.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/inifile.h"
#include "platform/prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace stock {

namespace {

// Checks, stores and deletes the cards of anastokgirisi and keeps each card's picture file in step
// with its row. saveCard cleans a copy of the card, checks texts, rights and duplicates, settles
// what happens to the picture, and then recounts, draws an id, copies the file and writes the row
// in one transaction. Files are not covered by a rollback, so PictureCopy::finish repeats the
// outcome on disk afterwards. Deletions of pictures that belong to stored rows wait until the
// commit. Messages that depend on the outcome are shown once the transaction is closed.
const QString kDikkat = QStringLiteral("Dikkat");
const QString kCards = QStringLiteral("anastokgirisi");

void rightsRefused()
{
    prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                       prompt::Icon::Error);
}

void codeTaken()
{
    prompt::messageBox(kDikkat,
                       QStringLiteral("\r\nKayıt işlemi durduruldu..\r\n\r\nGirmeye çalıştırğınız \"Stok Kodu\" tanımlı."),
                       prompt::Icon::Warning);
}

// A text is never stored as NULL: an empty one is ''.
const QString kEmpty = QStringLiteral("");
// The overload is chosen by the field's type as forEachColumn hands it over. Only a null QString
// is replaced; an empty one already binds as ''.
QVariant columnValue(const QString &text) { return text.isNull() ? kEmpty : text; }
QVariant columnValue(Money amount) { return amount.toDouble(); }
QVariant columnValue(bool flag) { return int(flag); }

// The pairs come in the order of forEachColumn, and writeCardRow inserts one more by position.
db::Values cardValues(const TStokValueAllOf &c)
{
    db::Values values;
    forEachColumn(c, [&values](const QString &column, const auto &value) {
        values.append({column, columnValue(value)});
    });
    return values;
}

} // namespace

// Groups and classes keep their " ; " separators: the lists join several
// names with them and the filters and the length cap rely on them, so they
// are bound, not cleaned.
void cleanTexts(TStokValueAllOf &c)
{
    // The code is stored in Turkish upper case, so the duplicate count sees "ab1" and "AB1" as the
    // same code.
    c.STOK_KODU = TrUpperCase(CleanSqlText(c.STOK_KODU));
    for (QString *s : {&c.CINSI, &c.BIRIMI, &c.ACIKLAMA1, &c.ACIKLAMA2, &c.OZELKOD1, &c.OZELKOD2, &c.RAFNO,
                       &c.GOZNO, &c.BIRIMI2})
        *s = CleanSqlText(*s);
    c.GRUBU = c.GRUBU.trimmed();
    c.SINIFI = c.SINIFI.trimmed();
}

namespace {

// The picture of a save: decided before the unit (the warning may show),
// copied inside it, and put back as it was when the unit rolls back.
class PictureCopy {
public:
    // source: the chosen file, empty when nothing is copied.
    void plan(const QString &source) { m_source = source; }
    bool planned() const { return !m_source.isEmpty(); }
    // Card 15 with the file foto.jpg gets "15.jpg"; a file without a suffix gives "15". Only this
    // name goes into the row, and pictureFolder() is put before it when the file is needed.
    QString storedName(qint32 id) const
    {
        const QString suffix = QFileInfo(m_source).suffix();
        return QString::number(id) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    }
    // False when the copy failed; the card is then stored without picture.
    bool copy(qint32 id)
    {
        // The result is not needed: without the folder, the copy below fails and reports it.
        ensurePictureFolder();
        m_target = pictureFolder() + storedName(id);
        m_backup.clear();
        // QFile::copy does not overwrite, so a picture already under this name is moved aside. It
        // also becomes the backup for a rollback.
        if (QFile::exists(m_target)) {
            m_backup = m_target + QStringLiteral(".old");
            // A leftover backup has to go first, because QFile::rename refuses an existing target.
            QFile::remove(m_backup);
            if (!QFile::rename(m_target, m_backup))
                return false;
        }
        m_copied = QFile::copy(m_source, m_target);
        // The old picture returns at once when the copy fails, and finish() then has nothing to
        // undo.
        if (!m_copied)
            restore();
        return m_copied;
    }
    // Must run after the transaction has ended, with its real outcome. A commit drops the backup;
    // otherwise the new file goes and the old one takes its name again.
    void finish(bool committed)
    {
        if (!m_copied)
            return;
        if (committed) {
            if (!m_backup.isEmpty())
                QFile::remove(m_backup);
        } else {
            QFile::remove(m_target);
            restore();
        }
        // Cleared so that a second call does nothing.
        m_copied = false;
    }

private:
    void restore()
    {
        if (!m_backup.isEmpty())
            QFile::rename(m_backup, m_target);
        m_backup.clear();
    }
    QString m_source, m_target, m_backup;
    bool m_copied = false;
};

bool isChosenFile(const QString &name)
{
    // A newly chosen file arrives with its full path, while a stored name such as "15.jpg" is
    // relative and so does not count as chosen.
    const QFileInfo info(name);
    return info.isAbsolute() && info.isFile();
}

} // namespace

// The text is handed to db::Transaction; callers test rowGone() afterwards so they do not add a
// second message.
db::RecordGone cardGone()
{
    return {QStringLiteral("\r\nStok kaydı bulunamadı..."), QStringLiteral("Uyarı")};
}

// field is placed into the statement as text and must be a column name from the code; the value is
// bound. self leaves the card itself out, so an unchanged code gives 0, and a failed count gives
// -1.
int othersWith(const QString &field, const QString &value, qint32 self)
{
    return int(db::count(QStringLiteral("SELECT COUNT(*) FROM anastokgirisi WHERE %1 = ? AND REFID <> ?").arg(field),
                         {value, self}, QStringLiteral("SQLFILTER"))
                   .value_or(-1));
}

bool writeCardRow(const TStokValueAllOf &card, bool inserting)
{
    db::Values values = cardValues(card);
    if (!inserting)
        return db::updateRow(kCards, {QStringLiteral("REFID"), card.REFID}, db::Expect::One, values,
                             QStringLiteral("Update_SQL_"));
    // Only a new card gets its registration date; an update leaves the stored KYTR alone. The
    // position counts the pairs from cardValues, so forEachColumn must supply at least 22 of them.
    values.insert(22, {QStringLiteral("KYTR"), Clock::today().toString(Qt::ISODate)});
    return db::insertRow(kCards, {QStringLiteral("REFID"), card.REFID}, values, QStringLiteral("InsertSQL"));
}

// REFID is not compared. A column added to the card must be added here too, or an edit of that
// column alone would end as Unchanged and not be stored.
bool sameCard(const TStokValueAllOf &a, const TStokValueAllOf &b)
{
    return a.STOK_KODU == b.STOK_KODU && a.CINSI == b.CINSI && a.BIRIMI == b.BIRIMI && a.SINIFI == b.SINIFI
           && a.GRUBU == b.GRUBU && a.ACIKLAMA1 == b.ACIKLAMA1 && a.ACIKLAMA2 == b.ACIKLAMA2
           && a.AFIY1 == b.AFIY1 && a.SFIY1 == b.SFIY1 && a.AFIY2 == b.AFIY2 && a.SFIY2 == b.SFIY2
           && a.AFIY3 == b.AFIY3 && a.SFIY3 == b.SFIY3 && a.AF_KDV_DAHIL == b.AF_KDV_DAHIL
           && a.SF_KDV_DAHIL == b.SF_KDV_DAHIL && a.KRITIK == b.KRITIK && a.KDV == b.KDV
           && a.ISKONTO == b.ISKONTO && a.RESADI == b.RESADI && a.OZELKOD1 == b.OZELKOD1
           && a.OZELKOD2 == b.OZELKOD2 && a.RAFNO == b.RAFNO && a.GOZNO == b.GOZNO && a.BIRIMI2 == b.BIRIMI2
           && a.BIRIMI2_CARPAN == b.BIRIMI2_CARPAN && a.BIRIMI2_BOLEN == b.BIRIMI2_BOLEN;
}

TStokValueAllOf newCard()
{
    TStokValueAllOf c;
    c.AF_KDV_DAHIL = true;
    c.SF_KDV_DAHIL = true;
    return c;
}

// The closing slash lets a file name be appended directly; CompanyDir() must likewise end with a
// separator.
QString pictureFolder() { return CompanyDir() + QStringLiteral("resimler/"); }

// mkpath also succeeds when the folder is already there, so this may be called before every copy.
bool ensurePictureFolder() { return QDir().mkpath(pictureFolder()); }

// saved is the card as last read and matters only when editing. The outcome goes back through
// save: the stored card and picture name after Saved, and pictureMissing when the named file was
// not found.
SaveOutcome saveCard(CardSave &save, const TStokValueAllOf &saved)
{
    if (save.mode != NEW__ && save.mode != EDIT__)
        return SaveOutcome::Unchanged;
    // Work goes on in a copy, so a refused save leaves the typed texts alone. The code is the
    // exception: its cleaned form is written back at once.
    TStokValueAllOf card = save.card;
    cleanTexts(card);
    save.card.STOK_KODU = card.STOK_KODU;
    if (card.STOK_KODU.isEmpty()) {
        prompt::messageDlg(QStringLiteral("\r\nStok Kodu belirtilmemiş."), prompt::DlgType::Warning);
        return SaveOutcome::Refused;
    }
    if (card.CINSI.isEmpty()) {
        prompt::messageDlg(QStringLiteral("\r\nStok Cinsi belirtilmemiş."), prompt::DlgType::Warning);
        return SaveOutcome::Refused;
    }
    const bool inserting = save.mode == NEW__;
    if (!(inserting ? Rights_yeni_stok_karti.Insx : Rights_yeni_stok_karti.Updx)) {
        rightsRefused();
        return SaveOutcome::Refused;
    }
    // An edit takes its id from the card as read, not from the edited one; 0 stands for a card
    // that has no id yet.
    const qint32 self = inserting ? 0 : saved.REFID;
    card.REFID = self;
    // Set for the comparison below, so that a changed picture alone counts as a change. The final
    // name is decided further down.
    card.RESADI = save.picture;
    if (!inserting && sameCard(card, saved))
        return SaveOutcome::Unchanged;

    // Counted before the transaction so that a taken code is reported before the user is asked
    // about the name. A repeated code is refused, a repeated name only needs a Yes.
    const int codes = othersWith(QStringLiteral("STOK_KODU"), card.STOK_KODU, self);
    if (codes < 0)
        return SaveOutcome::Failed;
    if (codes > 0) {
        codeTaken();
        return SaveOutcome::Refused;
    }
    const int names = othersWith(QStringLiteral("CINSI"), card.CINSI, self);
    if (names < 0)
        return SaveOutcome::Failed;
    if (names > 0
        && prompt::messageDlg(
               QStringLiteral("\r\nGirmeye çalıştırğınız \"Stok Cinsi\" tanımlı.\r\n\r\nKayıt işlemine devam edilsin mi?"),
               prompt::DlgType::Warning, prompt::Yes | prompt::No, prompt::No)
               != prompt::Yes)
        return SaveOutcome::Refused;

    // The picture: the stored name again, cleared, a newly chosen file, or
    // a name whose file is gone.
    PictureCopy picture;
    // Remembered here and deleted after the commit, so a failed save keeps the old picture.
    QString oldPictureToRemove;
    if (!inserting && save.picture == saved.RESADI) {
        card.RESADI = saved.RESADI;
    } else if (save.picture.isEmpty()) {
        card.RESADI.clear();
        if (!inserting && !saved.RESADI.isEmpty())
            oldPictureToRemove = pictureFolder() + saved.RESADI;
    } else if (isChosenFile(save.picture)) {
        picture.plan(save.picture);
        // Left empty until the copy has worked; if it fails, the card is stored without a picture
        // name.
        card.RESADI.clear();
    } else {
        // The save still goes on after this warning, with the picture name cleared.
        prompt::messageDlg(QStringLiteral("\r\nResim Bulunmadı:\r\n") + save.picture, prompt::DlgType::Warning);
        save.pictureMissing = true;
        save.picture.clear();
        card.RESADI.clear();
    }

    // These flags carry the reason out of the block, so the message boxes open after the
    // transaction is closed.
    bool noId = false;
    bool takenMeanwhile = false;
    bool gone = false;
    bool committed = false;
    {
        db::Transaction t(cardGone());
        if (t.isActive()) {
            // Counted again inside the unit: another program may have
            // stored the code since the first count.
            const int again = othersWith(QStringLiteral("STOK_KODU"), card.STOK_KODU, self);
            takenMeanwhile = again > 0;
            // A failed count gives -1: not taken, but not ok either, so it ends in the general
            // failure message.
            bool ok = again == 0;
            if (ok && inserting) {
                // An id is drawn only once the code is known to be free; a value below 1 means
                // none was obtained.
                card.REFID = GetRecID(QStringLiteral("ref_anastokgirisi"));
                noId = card.REFID < 1;
                ok = !noId;
            }
            // The order matters: the file is named after the id, and the row stores the file's
            // name, so the copy stands between the two.
            if (ok && picture.planned() && picture.copy(card.REFID))
                card.RESADI = picture.storedName(card.REFID);
            committed = ok && writeCardRow(card, inserting) && t.commit();
            t.rollback();
            gone = t.rowGone();
        }
    }
    picture.finish(committed);
    if (!committed) {
        // The most specific reason comes first. When the row was gone, nothing is added, because
        // the transaction already had the text of cardGone().
        if (takenMeanwhile)
            codeTaken();
        else if (noId)
            prompt::messageBox(kDikkat, QStringLiteral("Hata oluştu. kayıt İşlemine devam edilemiyor."),
                               prompt::Icon::Error);
        else if (!gone)
            prompt::messageBox(kDikkat,
                               inserting ? QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi.")
                                         : QStringLiteral("\r\nKayıt Güncelleme işlemi gerçekleştirilemedi."),
                               prompt::Icon::Error);
        return takenMeanwhile ? SaveOutcome::Refused : SaveOutcome::Failed;
    }
    if (!oldPictureToRemove.isEmpty())
        QFile::remove(oldPictureToRemove);
    save.card = card;
    save.picture = card.RESADI;
    return SaveOutcome::Saved;
}

// Runs in its own transaction and needs the id of a card already stored. A quantity of zero means
// there is nothing to carry over and counts as success.
bool writeOpeningMovement(qint32 cardId, const QString &unit, const OpeningMovement &m)
{
    if (m.quantity == Money())
        return true;
    // Worked out before the transaction, so a total out of range writes nothing. A quantity of
    // 12.5 at a price of 4 gives 50.
    const std::optional<Money> total = exact::multiply(m.quantity, m.price);
    if (!total) {
        prompt::messageBox(kDikkat, lines::tooLargeMessage(QStringLiteral("Tutar")), prompt::Icon::Warning);
        return false;
    }
    bool ok = false;
    {
        db::Transaction t;
        books::StockMovement row;
        row.cardId = cardId;
        row.date = Clock::today();
        row.description = m.description;
        row.in = m.quantity;
        row.unit = unit;
        row.price = m.price;
        row.total = *total;
        row.warehouse = m.warehouse;
        ok = t.isActive() && books::insertStockMovement(row) > 0 && t.commit();
    }
    if (!ok)
        prompt::messageBox(kDikkat, QStringLiteral("\r\nDevir kayıt işlemi gerçekleştirilemedi!"), prompt::Icon::Error);
    return ok;
}

bool deleteCard(const TStokValueAllOf &saved)
{
    if (!Rights_yeni_stok_karti.Delx) {
        rightsRefused();
        return false;
    }
    if (prompt::messageDlg(QStringLiteral("\r\nAktif Stok Kartı Silinecek.\r\n\r\nişleme devam edilsin mi?"),
                           prompt::DlgType::Warning, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return false;
    // Stays at -1 when the transaction or the count fails, which leads to the general message and
    // not to the one about movements.
    int movements = -1;
    bool deleted = false;
    {
        db::Transaction t(cardGone());
        if (t.isActive()) {
            movements = int(db::count(QStringLiteral("SELECT COUNT(*) FROM stokhareketi WHERE STOK_REFID = ?"),
                                      {saved.REFID}, QStringLiteral("SQLFILTER"))
                                .value_or(-1));
            // The steps stop at the first failure. Barcodes go before their card and may number
            // none, hence Expect::Any, while the card itself must be exactly one row.
            deleted = movements == 0
                      && db::deleteRow(QStringLiteral("anastokgirisi_bar"), {QStringLiteral("REFID"), saved.REFID},
                                       db::Expect::Any, QStringLiteral("DELETE_RECORD_"))
                      && db::deleteRow(kCards, {QStringLiteral("REFID"), saved.REFID}, db::Expect::One,
                                       QStringLiteral("DELETE_RECORD_"))
                      && t.commit();
        }
        t.rollback();
        // The user has been told through cardGone(), so no further message follows.
        if (t.rowGone())
            return false;
    }
    if (movements > 0) {
        prompt::messageBox(kDikkat,
                           QStringLiteral("\r\nSilmeye çalıştığınız Stok Kartına bağlı  %1 kayıt bulundu."
                                          "\r\n\r\nStok kartı silinemedi.")
                               .arg(movements),
                           prompt::Icon::Warning);
        return false;
    }
    if (!deleted) {
        prompt::messageDlg(QStringLiteral("\r\nKayıt silinemedi."), prompt::DlgType::Warning);
        return false;
    }
    // After the commit: a failed delete must not lose the picture of a
    // card that stays.
    if (!saved.RESADI.isEmpty())
        QFile::remove(pictureFolder() + saved.RESADI);
    WriteAppLog(saved.STOK_KODU + QStringLiteral(" Numaralı ve ") + saved.CINSI
                + QStringLiteral(" isimli stok kartı silindi."));
    prompt::messageDlg(QStringLiteral("\r\nİşlem tamamlandı."), prompt::DlgType::Warning);
    return true;
}

bool pictureStretched()
{
    return IniFile(AppDir + QStringLiteral("Ayarlar.ini")).readBool(QStringLiteral("AYARLAR"), QStringLiteral("resimotosigdir"), false);
}

// Writes the same key that pictureStretched() reads; false means the file could not be written.
bool setPictureStretched(bool on)
{
    return IniFile(AppDir + QStringLiteral("Ayarlar.ini"))
        .writeBool(QStringLiteral("AYARLAR"), QStringLiteral("resimotosigdir"), on);
}

// A suggestion taken from the counter that also numbers the cards: a value of 41 gives "42". It
// reserves nothing, so saveCard still checks the code.
QString nextCardCode() { return QString::number(GetRecordIDValue(QStringLiteral("ref_anastokgirisi")) + 1); }

} // namespace stock
