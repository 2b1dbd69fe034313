// The first run on an empty data root: the first company from the schema
// script and its administrator with every right, made in one step from the
// login window's panel. The shared-table rows are written in one unit of
// system.db after the company's schema has succeeded, and a failure removes
// the company folder this run made, so that the first run can be tried again.
#pragma once

#include <QString>
#include <functional>

namespace first_run {

// Fills the new company's folder (ends with "/"): its settings files and
// its schema in the first-run order, company.db included. True on success;
// a failing statement has been reported already.
using SchemaRunner = std::function<bool(const QString &companyDir)>;

// Without a runner the settings files and the company script run; tests set
// a runner to make the schema fail.
void setSchemaRunner(SchemaRunner runner);
bool runSchema(const QString &companyDir);

// The panel's fields; trimmed and cleaned in place.
struct Input {
    QString sno;      // company number
    QString sadi;     // company name
    QString kadi;     // administrator name
    QString parola;
    QString parola2;
};

// Which field the panel focuses after a refusal.
enum class Focus { None, Sno, Sadi, Kadi, Parola };

struct Result {
    bool done = false;
    Focus focus = Focus::None;
    bool clearPasswords = false;
};

// Every check with its message, then the company, the user, its rights and
// the Kblg row. The engine session must be open on the data root. busy is
// told when the writing starts (true) and ends (false); the refusals before
// it leave the panel as it was, and a failure leaves the busy state before
// its message shows.
Result Run(Input &input, const std::function<void(bool)> &busy = {});

} // namespace first_run
