// The holder of the printed document lists; see frm_fatura_raporlar1.h.
#include "invoices/ui/frm_fatura_raporlar1.h"

#include "core/ui/window_keys.h"
#include "invoices/list_layouts.h"

Tfatura_raporlar1::Tfatura_raporlar1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fatura_raporlar1"));
    WindowKeys::keepEscape(this, "holds the list layouts; never shown to the user");
    // The holder owns every report for its lifetime. QHash needs copyable values, hence
    // shared_ptr.
    for (const QString &name : invoices::listLayoutNames())
        m_layouts.insert(name, std::shared_ptr<report::Report>(invoices::makeListLayout(name)));
}

Tfatura_raporlar1::~Tfatura_raporlar1() = default;

report::Report *Tfatura_raporlar1::layout(const QString &name) const
{
    // An unknown name yields an empty pointer, so the result is null. Callers borrow the report
    // and must not delete it.
    return m_layouts.value(name).get();
}
