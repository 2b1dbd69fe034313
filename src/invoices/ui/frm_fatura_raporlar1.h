// Tfatura_raporlar1: the holder of the printed document lists
// (invoices/list_layouts.h), made at start-up, kept, never shown.
#pragma once

#include "core/contracts/fatura.h"
#include "platform/report/report.h"

#include <QHash>
#include <QWidget>

#include <memory>

class Tfatura_raporlar1 : public QWidget, public contracts::FaturaRaporlari {
    Q_OBJECT
public:
    explicit Tfatura_raporlar1(QWidget *parent = nullptr);
    ~Tfatura_raporlar1() override;
    report::Report *layout(const QString &name) const override;

private:
    QHash<QString, std::shared_ptr<report::Report>> m_layouts;
};
