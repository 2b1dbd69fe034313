// Account cards from a spreadsheet; see account_import.h.
#include "accounts/account_import.h"

#include "books/books.h"
#include "core/recid.h"
#include "core/sheet_amounts.h"
#include "core/sqlformat.h"
#include "platform/datetime.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>

namespace account_import {

const std::array<TextColumn, kTextColumns> &textColumns()
{
    static const std::array<TextColumn, kTextColumns> columns = {{
        {"CARIKODU", "Cari No", 25},
        {"UNVANI", "Ünvanı", 50},
        {"MGRP_ID", "Cari Grubu", 30},
        {"ADRES1", "Adres 1", 50},
        {"ADRES2", "Adres 2", 50},
        {"SEMT", "Semt", 30},
        {"IL", "İl", 30},
        {"ILCE", "İlçe", 30},
        {"ULKE", "Ülke", 30},
        {"POSTAKODU", "Posta Kodu", 15},
        {"FAKS", "Faks", 15},
        {"TEL1", "Telefon 1", 15},
        {"TEL2", "Telefon 2", 15},
        {"GSM", "GSM", 15},
        {"IADI_SOYADI", "Yetkili Adı Soyadı", 30},
        {"IUNVAN", "Ünvanı", 30},
        {"EPOSTA", "E-Posta", 35},
        {"WWW", "WWW", 40},
        {"VERGI_NO", "Vergi No", 15},
        {"VERGI_DR", "Vergi Dairesi", 29},
    }};
    return columns;
}

namespace {

const QString kStep = QStringLiteral("Teximport3");
constexpr int kStatusColumn = 0;
constexpr int kDebitColumn = kTextColumns + 1;
constexpr int kCreditColumn = kTextColumns + 2;
constexpr int kSheetColumns = kTextColumns + 2;  // the texts, the debit and the credit


// The first group in key order whose name begins with name, matching case.
std::optional<qint64> findGroup(const QString &name)
{
    const std::optional<QVariant> id =
        db::value(QStringLiteral("SELECT GRP_ID FROM cari_gruplari WHERE substr(GRUPADI, 1, length(?)) = ? "
                                 "ORDER BY GRP_ID LIMIT 1"),
                  {name, name}, kStep);
    if (!id)
        return std::nullopt;
    return id->isValid() ? id->toLongLong() : 0;
}

// The group's id, the group made when none begins with its name; -1 after
// a failure.
qint64 groupId(const QString &name)
{
    std::optional<qint64> id = findGroup(name);
    if (id && *id == 0) {
        if (!db::insertRow(QStringLiteral("cari_gruplari"), {}, {{QStringLiteral("GRUPADI"), name}}, kStep))
            return -1;
        id = findGroup(name);
    }
    return id && *id > 0 ? *id : -1;
}

bool carryOver(qint64 account, int side, const Money &amount)
{
    const int group = GetRecID(QStringLiteral("ref_grup"));
    if (group < 0)
        return false;
    books::Movement m;
    m.accountId = account;
    m.date = Clock::today();
    m.kind = 6;  // DEVİR
    m.side = side;
    m.description = side == 1 ? QStringLiteral("BORÇ DEVİR TUTARI") : QStringLiteral("ALACAK DEVİR TUTARI");
    m.amount = amount;
    m.currency = 1;
    m.linkedId = -1;
    m.groupId = group;
    m.cashId = -1;
    m.bankId = -1;
    return books::insertMovement(m, books::Audit::None, kStep) > 0;
}

// The card and its movements; false leaves the row's writes to be taken
// back.
// The groups met so far in this import, by the name a row gave: found or
// made by a row that was kept, so they stay what the lookup would give.
using Groups = QHash<QString, qint64>;

bool writeCard(const StagedRow &row, Groups &groups, qint64 &groupMade)
{
    const QString name = CleanSqlText(row.group());
    qint64 group = groups.value(name, 0);
    if (group == 0) {
        group = groupId(name);
        groupMade = group;
    }
    if (group < 0)
        return false;
    const int rcn = GetRecID(QStringLiteral("ref_cari_ustblg"));
    if (rcn < 1)
        return false;
    db::Values values;
    for (int i = 0; i < kTextColumns; ++i) {
        const QString field = QLatin1String(textColumns()[i].field);
        if (field == QLatin1String("MGRP_ID")) {
            values.append({QStringLiteral("KART_DRM"), 0});
            values.append({field, group});
            continue;
        }
        // The code is stored as it was staged: neither capitals nor trimmed.
        values.append({field, row.texts[i]});
        if (field == QLatin1String("WWW")) {
            values.append({QStringLiteral("OZELKOD1"), QString(QLatin1String(""))});
            values.append({QStringLiteral("OZELKOD2"), QString(QLatin1String(""))});
        }
    }
    for (const char *empty : {"BANKA1_AD", "BANKA1_SB", "BANKA1_HES", "BANKA2_AD", "BANKA2_SB", "BANKA2_HES",
                              "ACIKLAMA1", "ACIKLAMA2"})
        values.append({QLatin1String(empty), QString(QLatin1String(""))});
    values.append({QStringLiteral("KART_TRH"), Clock::today().toString(Qt::ISODate)});
    values.append({QStringLiteral("FVR"), 0});
    if (!db::insertRow(QStringLiteral("cari_ustblg"), {QStringLiteral("RCN"), rcn}, values, kStep))
        return false;
    if (row.debit != Money() && !carryOver(rcn, 1, row.debit))
        return false;
    return row.credit == Money() || carryOver(rcn, 2, row.credit);
}

// What of the code, title and group a row lacks ("ünvanı ve grubu boş"),
// empty when it has them all.
QString missingText(const StagedRow &row)
{
    QStringList missing;
    if (row.code().trimmed().isEmpty())
        missing << QStringLiteral("cari kodu");
    if (row.title().trimmed().isEmpty())
        missing << QStringLiteral("ünvanı");
    if (row.group().trimmed().isEmpty())
        missing << QStringLiteral("grubu");
    return missing.isEmpty() ? QString() : missing.join(QStringLiteral(" ve ")) + QStringLiteral(" boş");
}

} // namespace

Staging::Staging(QObject *parent) : QAbstractTableModel(parent) {}

QStringList Staging::fields()
{
    QStringList out{QStringLiteral("durum")};
    for (const TextColumn &c : textColumns())
        out << QLatin1String(c.field);
    out << QStringLiteral("CRBORC") << QStringLiteral("CRALACAK") << QStringLiteral("RCID");
    return out;
}

void Staging::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int Staging::rowsLeft() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const StagedRow &row) { return row.status != kAdded; }));
}

int Staging::stage(const spreadsheet::Sheet &sheet, const Progress &progress)
{
    const int rows = std::max(sheet.rowCount - 1, 0);
    QVector<StagedRow> read;
    m_leftOut = {};
    for (int i = 0; i < rows; ++i) {
        const int r = i + 2;
        // The sheet's own line, which the user finds it by.
        const int line = sheet.firstRow + r - 1;
        if (sheet.cell(r, 1).toText().trimmed().isEmpty()) {
            if (sheet_amounts::rowHolds(sheet, line, sheet.firstColumn, sheet.firstColumn + kSheetColumns - 1))
                m_leftOut.add(sheet_amounts::notTaken(QStringLiteral("cari kodu boş")), line);
        } else {
            const std::optional<Money> debit = sheet_amounts::amountOrZero(sheet.cell(r, 21));
            const std::optional<Money> credit = sheet_amounts::amountOrZero(sheet.cell(r, 22));
            if (!debit || !credit) {
                m_leftOut.add(sheet_amounts::notTaken(sheet_amounts::amountReason()), line);
            } else {
                StagedRow row;
                row.rcid = m_next++;
                row.sheetLine = line;
                for (int c = 0; c < kTextColumns; ++c)
                    row.texts[c] = sheet.cell(r, c + 1).toText().left(textColumns()[c].width);
                row.debit = *debit;
                row.credit = *credit;
                read.append(row);
            }
        }
        if (progress)
            progress(i + 1, rows);
    }
    if (!read.isEmpty()) {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + read.size() - 1));
        m_rows += read;
        endInsertRows();
    }
    return int(read.size());
}

ImportResult Staging::importRows(const Progress &progress)
{
    ImportResult result;
    sheet_amounts::ImportEnd &end = result.end;
    const int total = int(m_rows.size());
    // Every way out shows the rows' new marks.
    const auto shown = qScopeGuard([&] {
        if (total > 0)
            emit dataChanged(index(0, kStatusColumn), index(total - 1, kStatusColumn));
    });
    Groups groups;
    // Each row behind its own save point in the one unit.
    {
        const db::TempStoreInMemory copies;
        db::Transaction unit;
        if (!unit.isActive()) {
            for (StagedRow &row : m_rows) {
                row.status = kFailed;
                end.left.add(sheet_amounts::failedReason(), row.sheetLine);
            }
            result.failed = total;
            end.failed = true;
            return result;
        }
        for (int i = 0; i < total; ++i) {
            StagedRow &row = m_rows[i];
            if (const QString missing = missingText(row); !missing.isEmpty()) {
                ++result.skipped;
                end.left.add(sheet_amounts::notWritten(missing), row.sheetLine);
            } else {
                const std::optional<qint64> held =
                    db::count(QStringLiteral("SELECT COUNT(*) FROM cari_ustblg WHERE CARIKODU = ?"),
                              {row.code()}, kStep);
                if (!held) {
                    row.status = kFailed;
                    ++result.failed;
                } else if (*held > 0) {
                    row.status = kDefined;
                    ++result.defined;
                    end.left.add(sheet_amounts::notWritten(QStringLiteral("cari kodu tanımlı")), row.sheetLine);
                } else {
                    db::SavePoint point;
                    qint64 groupMade = 0;
                    if (point.isActive() && writeCard(row, groups, groupMade)) {
                        point.keep();
                        if (groupMade > 0)
                            groups.insert(CleanSqlText(row.group()), groupMade);
                        row.status = kAdded;
                        ++result.added;
                    } else {
                        row.status = kFailed;
                        ++result.failed;
                    }
                }
                if (row.status == kFailed)
                    end.left.add(sheet_amounts::failedReason(), row.sheetLine);
            }
            if (progress)
                progress(i + 1, total);
        }
        if (unit.commit()) {
            db::optimize();
        } else {
            // Nothing was kept: no row says it was added.
            for (StagedRow &row : m_rows)
                if (row.status == kAdded) {
                    row.status = kFailed;
                    end.left.add(sheet_amounts::failedReason(), row.sheetLine);
                }
            result.failed += result.added;
            result.added = 0;
            end.failed = true;
        }
    }
    end.written = result.added;
    return result;
}

int Staging::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int Staging::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Staging::kRcidColumn + 1; }

QVariant Staging::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const StagedRow &row = m_rows[index.row()];
    const int c = index.column();
    if (c == kStatusColumn)
        return row.status;
    if (c <= kTextColumns)
        return row.texts[c - 1];
    if (c == kDebitColumn || c == kCreditColumn) {
        const Money m = c == kDebitColumn ? row.debit : row.credit;
        return role == Qt::EditRole ? QVariant(m.toDouble()) : QVariant(QLocale().toString(m.toDouble(), 'f', 2));
    }
    return row.rcid;
}

QVariant Staging::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == kStatusColumn)
        return QStringLiteral("durum");
    if (section <= kTextColumns)
        return QString::fromUtf8(textColumns()[section - 1].title);
    static const QStringList rest = {QStringLiteral("BORÇ"), QStringLiteral("ALACAK"), QStringLiteral("RCID")};
    return rest.value(section - kDebitColumn);
}

} // namespace account_import
