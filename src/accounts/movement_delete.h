// Deleting one account movement with everything posted from it: its cash
// and bank rows and, when it heads a due-dated record, the record's
// payments with their movements and postings, its instalments, its header
// and every movement of the record. A payment movement of such a record
// takes its payment row with it; the instalment it paid stays as it is, as
// when the payment is deleted from the record itself. An invoice's movement
// goes alone with its postings; the invoice stays.
//
// The whole delete is one unit: a failing statement leaves every row in
// place. The application log gets its lines once the unit has committed.
#pragma once

#include <QtGlobal>

#include <optional>

namespace movement_delete {

// The link columns of the movement row.
struct Links {
    qint64 id = 0;
    qint64 linkedId = 0;    // CAHAID
    qint64 groupId = 0;     // HAREKET_GRUP
    qint64 cashId = 0;      // KASA_ID
    qint64 invoiceId = 0;   // FATURA_ID
    qint64 paymentRef = 0;  // TAKS_OD_ID
    qint64 recordId = 0;    // VDL_ID
    qint64 bankId = 0;      // BANKA_ID
};

// nullopt when the movement is not there (or the read failed, reported).
std::optional<Links> readLinks(qint64 id);

// True when the movement and its linked rows are gone; false leaves every
// row as it was (the error window has said why).
bool deleteWithLinks(const Links &links);

} // namespace movement_delete
