// The holders of the account report layouts; see frm_cari_raporlar.h.
#include "accounts/ui/frm_cari_raporlar.h"

#include "accounts/account_layouts.h"
#include "core/ui/window_keys.h"

// Builds a report layout for each name at construction and keeps ownership in a map of shared
// pointers, while the three derived holders differ only in the name list and object name they
// supply.
LayoutHolder::LayoutHolder(const QStringList &names, QWidget *parent) : QWidget(parent)
{
    WindowKeys::keepEscape(this, "holds report layouts; never shown to the user");
    for (const QString &name : names)
        m_layouts.insert(name, std::shared_ptr<report::Report>(account_layouts::make(name)));
}

LayoutHolder::~LayoutHolder() = default;

// value() yields an empty pointer for an unknown name, so the result is then null. The holder
// keeps ownership; callers must not delete it.
report::Report *LayoutHolder::find(const QString &name) const
{
    return m_layouts.value(name).get();
}

void LayoutHolder::setListRowHeight(int height)
{
    // as_const keeps the loop from detaching the shared hash.
    for (const auto &layout : std::as_const(m_layouts))
        account_layouts::setRowHeight(*layout, height);
}

Tcari_raporlar::Tcari_raporlar(QWidget *parent) : LayoutHolder(account_layouts::raporlar(), parent)
{
    setObjectName(QStringLiteral("cari_raporlar"));
}

Tcari_raporlar2::Tcari_raporlar2(QWidget *parent) : LayoutHolder(account_layouts::raporlar2(), parent)
{
    setObjectName(QStringLiteral("cari_raporlar2"));
}

Tcari_hareket_raporlari::Tcari_hareket_raporlari(QWidget *parent)
    : LayoutHolder(account_layouts::hareketRaporlari(), parent)
{
    setObjectName(QStringLiteral("cari_hareket_raporlari"));
}
