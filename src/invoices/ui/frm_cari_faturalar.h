// "Kayıtlı Faturalar": the saved invoices (SQL_FATS), opened, started,
// copied and returned in the invoice editor. The account windows show it
// and then ask for one account's invoices.
#pragma once

#include "invoices/ui/document_list.h"

class Tcari_faturalar : public DocumentList, public contracts::Tcari_faturalar {
    Q_OBJECT
public:
    explicit Tcari_faturalar(QWidget *parent = nullptr);
    void list_cari_raturalar(const QString &accountCode) override { listAccount(accountCode); }
};
