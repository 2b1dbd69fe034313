// The three holders of the account report layouts (account_layouts.h):
// made at start-up, kept, never shown. A caller takes a layout by name,
// fills its captions and lays it out over its list.
#pragma once

#include "core/contracts/cari.h"
#include "platform/report/report.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <memory>

class LayoutHolder : public QWidget {
public:
    explicit LayoutHolder(const QStringList &names, QWidget *parent = nullptr);
    ~LayoutHolder() override;
    report::Report *find(const QString &name) const;
    void setListRowHeight(int height);

private:
    QHash<QString, std::shared_ptr<report::Report>> m_layouts;
};

class Tcari_raporlar : public LayoutHolder, public contracts::RaporSatirYuksekligi {
    Q_OBJECT
public:
    explicit Tcari_raporlar(QWidget *parent = nullptr);
    report::Report *layout(const QString &name) const override { return find(name); }
    void setRowHeight(int height) override { setListRowHeight(height); }
};

class Tcari_raporlar2 : public LayoutHolder, public contracts::RaporSatirYuksekligi {
    Q_OBJECT
public:
    explicit Tcari_raporlar2(QWidget *parent = nullptr);
    report::Report *layout(const QString &name) const override { return find(name); }
    void setRowHeight(int height) override { setListRowHeight(height); }
};

class Tcari_hareket_raporlari : public LayoutHolder, public contracts::CariRaporDuzenleri {
    Q_OBJECT
public:
    explicit Tcari_hareket_raporlari(QWidget *parent = nullptr);
    report::Report *layout(const QString &name) const override { return find(name); }
};
