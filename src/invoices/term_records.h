// The term records and payments page of an invoice: its two lists, and the
// log codes its commands write. The commands themselves are the term
// record's (accounts/term_record.h): each one unit, a payment removed with
// its movement and whatever that movement posted.
#pragma once

#include "accounts/term_record.h"

class DataModule;

namespace invoices {

// SQL_TAKS and SQL_ODM (:ID the invoice), added to TDATA_TABLOLAR.
void addTermDatasets(DataModule &m);

// "Ödeme Sil" 9, "Gerial" 8, every payment of a deleted invoice 7.
inline const term_record::LogCodes kPageLogCodes{.remove = 9, .restore = 8, .removeAll = 7};

} // namespace invoices
