// The statements behind the main window's commands: the export lists, the
// VAT sums and the work tables, so that the commands build none.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The statement lines of the cash (Kasa2Excel) or bank (tbanka) export.
QStringList KasaAktarimSql(bool tumKayitlar, const QDate &ilk, const QDate &son);
QStringList BankaAktarimSql(bool tumKayitlar, const QDate &ilk, const QDate &son);
// The account cards with their group names (CKEXPORT), for a data module
// whose CKEXPORT has no statement yet.
QString CariAktarimSql();

// The VAT sums of invoices between two days, by kind, exact; a sum past
// 64 bits is no figure, and so is a difference made of one.
struct KdvToplamlari {
    Money alis;       // A_S 1
    Money alisIade;   // A_S -1
    Money satis;      // A_S 2
    Money satisIade;  // A_S -2
    Money fark() const { return (alis - alisIade) - (satis - satisIade); }
};
// KDV_TOP four times; a kind with no invoice sums to 0. False after a
// failed statement (reported in the error window).
bool KDV_TOP(const QDate &ba, const QDate &bi, KdvToplamlari &toplamlar);

// The statements that make a work table on the company's connection.
QStringList isTablosuSql(const QString &table);
// Drops the work table and creates it from statements; a failure shows the
// engine's message and the statement, and gives false.
bool IsTablosuKur(const QString &tablo, const QStringList &statements);
