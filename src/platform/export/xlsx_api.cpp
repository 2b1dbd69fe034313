// Loads libxlsxwriter into a link-map namespace of its own (see the header
// for why) once, and keeps it for the life of the program.
#include "platform/export/xlsx_api.h"

#include <dlfcn.h>

namespace {

// Outcome of the one load attempt. The api table is meant for use only when ok is true, since a
// failed lookup leaves the entries after it null.
struct Loaded {
    XlsxApi api{};
    QString error;
    bool ok = false;
};

// F is deduced from the table field, so the symbol is cast to whatever type that field declares.
// Nothing checks the two against each other: a name paired with the wrong field would still bind.
template <typename F>
bool bind(void *handle, const char *name, F &target, QString &error)
{
    target = reinterpret_cast<F>(dlsym(handle, name));
    if (!target)
        error = QStringLiteral("libxlsxwriter: %1 yok").arg(QLatin1String(name));
    return target != nullptr;
}

Loaded load()
{
    Loaded l;
    void *h = nullptr;
    for (const char *name : {"libxlsxwriter.so.4", "libxlsxwriter.so"}) {
        // RTLD_NOW resolves the library's undefined functions here, so an unmet one fails the load
        // instead of a later call.
        h = dlmopen(LM_ID_NEWLM, name, RTLD_NOW | RTLD_LOCAL);
        if (h)
            break;
    }
    if (!h) {
        // dlerror() describes the latest failure, so the text concerns the unversioned name, tried
        // last.
        l.error = QStringLiteral("libxlsxwriter yüklenemedi: ") + QString::fromLocal8Bit(dlerror());
        return l;
    }
    auto &a = l.api;
    // The && chain stops at the first missing symbol, and l.error names that one.
    l.ok = bind(h, "workbook_new_opt", a.workbook_new_opt, l.error)
           && bind(h, "workbook_add_worksheet", a.workbook_add_worksheet, l.error)
           && bind(h, "workbook_add_format", a.workbook_add_format, l.error)
           && bind(h, "workbook_close", a.workbook_close, l.error)
           && bind(h, "format_set_num_format", a.format_set_num_format, l.error)
           && bind(h, "format_set_bold", a.format_set_bold, l.error)
           && bind(h, "worksheet_write_string", a.worksheet_write_string, l.error)
           && bind(h, "worksheet_write_number", a.worksheet_write_number, l.error)
           && bind(h, "worksheet_write_datetime", a.worksheet_write_datetime, l.error)
           && bind(h, "worksheet_write_boolean", a.worksheet_write_boolean, l.error)
           && bind(h, "worksheet_write_formula_str", a.worksheet_write_formula_str, l.error)
           && bind(h, "worksheet_set_column", a.worksheet_set_column, l.error)
           && bind(h, "lxw_strerror", a.lxw_strerror, l.error);
    return l;
}

} // namespace

const XlsxApi *xlsxApi(QString *error)
{
    // Initialised on the first call, even with several threads calling. A failure is kept too, so
    // later calls repeat the same error without trying again.
    static const Loaded loaded = load();
    if (!loaded.ok) {
        if (error)
            *error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}
