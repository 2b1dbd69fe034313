// The cash book's transaction types (Turler): which side a type may be used
// on, adding, changing, deleting and renaming types, and the policy for a
// type the cash book does not know. Every posting that meets a new type (the
// cash book, the bank-to-cash posting, personnel and cheque postings) adds
// it here, so the open type lists refresh in one place. A type is matched
// whatever its Turkish letter case: "kira" is "KİRA".
#pragma once

#include <QString>
#include <optional>

namespace cash_types {

inline const QString kIncome = QStringLiteral("GELİR");
inline const QString kExpense = QStringLiteral("GİDER");

// CINSI of the type named (Turkish case folded: "kira" is "KİRA"): "GELİR",
// "GİDER" or empty for both sides; nothing when the type is unknown or the
// table cannot be read (reported).
std::optional<QString> kindOf(const QString &name);

// How many types bear the name (any case); -1 when the table cannot be read.
// More than one stops a posting: which of them it means cannot be told.
int typeCount(const QString &name);

// Adds the type with kind unless a type of that name (any case) exists.
// Joins the caller's unit of work when one is open. The open type lists
// are refreshed after the unit ends. False when the write failed.
bool ensure(const QString &name, const QString &kind = {});

// The kind of the unknown-type prompt's side: 0 "GELİR", 1 "GİDER",
// anything else empty (both sides).
QString kindOfSide(int side);

enum class Change {
    Done,
    Duplicate,  // a type of that name exists (any case); nothing written
    Failed,     // the write failed (reported); nothing written
};

// A new type; its name is taken as given (the caller cleans it).
Change add(const QString &name, const QString &kind);
// Type oldName becomes name with kind. A changed name (exact comparison)
// must not match any type, ignoring case, the row itself included, so that
// a change of letter case only is refused too. Cash rows keep the name
// they carry.
Change update(const QString &oldName, const QString &name, const QString &kind);
// Deletes the type; cash rows keep the name they carry.
bool remove(const QString &name);

enum class Rename {
    Done,        // cash rows and the list renamed
    CashOnly,    // cash rows renamed, the list left as asked
    ListKept,    // cash rows renamed into the existing type newName; the
                 // old type stays in the list (warned)
    Failed,      // nothing written (reported)
};
// Renames oldName in every cash row that carries it (any case) and, unless
// cashOnly, in the list (its side unchanged), in one unit of work.
Rename renameEverywhere(const QString &oldName, const QString &newName, bool cashOnly);

// The position in the list (types in name order, counted from 0) of the
// first type whose name begins with prefix, ignoring case; 0 for an empty
// prefix, -1 when none begins with it.
int positionOfFirst(const QString &prefix);
// The position in the list of the type named exactly so (the names before
// it); -1 after a failure.
int positionOf(const QString &name);

// The policy for unknown types (0 ask, 1 define automatically, 2 never
// ask): stored for the run and in Ayarlar.ini, key islem_tur_secim of
// section AYARLAR. False when the file could not be written.
int unknownTypePolicy();
bool setUnknownTypePolicy(int policy);

} // namespace cash_types
