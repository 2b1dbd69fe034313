// The company's own header data: the one row of firmablg, shown on printed
// documents and in the main window's caption. The table has no key, so only
// its first row is read and written: a second row copied in from elsewhere
// is never overwritten too.
#pragma once

#include <QHash>
#include <QStringList>

// The columns of firmablg the program reads and writes, in screen order.
const QStringList &companyInfoColumns();

// The first row by column name; empty when the table has no row or the
// read failed (reported).
QHash<QString, QString> readCompanyInfo();

// Writes values into the first row, or adds the row when there is none, in
// one unit of work; false after a failure (reported).
bool saveCompanyInfo(const QHash<QString, QString> &values);

// Reloads FirmaAdi, FirmaAdresi, FirmaAdresi2 and FirmaTel1 from firmablg
// (empty texts when it has no row).
void FirmaBilgileriniYukle();
