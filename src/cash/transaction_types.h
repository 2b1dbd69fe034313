// The cash book's transaction types (Turler): which side a type may be used
// on, and adding a type. Every posting that meets a new type (the cash book,
// the bank-to-cash posting, personnel and cheque postings) adds it here, so
// the open type lists refresh in one place.
#pragma once

#include <QString>
#include <optional>

namespace cash_types {

// CINSI of the type named (Turkish case folded: "kira" is "KİRA"): "GELİR",
// "GİDER" or empty for both sides; nothing when the type is unknown or the
// table cannot be read (reported).
std::optional<QString> kindOf(const QString &name);

// Adds the type with kind unless a type of that name (any case) exists.
// Joins the caller's unit of work when one is open. The open type lists
// are refreshed after the unit ends. False when the write failed.
bool ensure(const QString &name, const QString &kind = {});

} // namespace cash_types
