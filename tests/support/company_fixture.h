// A real company for tests: inside a ProgramFolder it writes the shared
// system.db, opens the engine session on the data root, creates a company
// through the real schema script and opens the session on it, so that a
// test starts from a real company database (db::connection()).
//
//   ProgramFolder folder;
//   CompanyFixture company(folder);          // company "1", open
//   ASSERT_TRUE(company.ok());
#pragma once

#include "support/program_folder.h"

#include <QString>

class CompanyFixture {
public:
    explicit CompanyFixture(const ProgramFolder &folder, const QString &code = QStringLiteral("1"),
                            const QString &name = QStringLiteral("DENEME ŞİRKETİ"));
    ~CompanyFixture();  // closes the session
    CompanyFixture(const CompanyFixture &) = delete;
    CompanyFixture &operator=(const CompanyFixture &) = delete;

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    QString code() const { return m_code; }
    QString dir() const;  // the company folder, ending with "/"

    // Writes dataRoot + "system.db" from the shared-table script (when
    // missing) and opens the session on the data root without a company.
    static bool openDataRoot(QString *error = nullptr);

private:
    QString m_code;
    QString m_error;
    bool m_ok = false;
};
