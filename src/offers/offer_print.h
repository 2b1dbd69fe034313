// What the printout of an offer or order needs besides the editor: the
// approving person kept in Ayarlar.ini, and the company's footer lines.
#pragma once

#include <QString>
#include <QStringList>

namespace offers {

struct Approver {
    QString name;   // [tmbk] v9
    QString title;  // [tmbk] v9y
};
Approver readApprover();
void writeApprover(const Approver &a);

// The four centred footer lines, only when firmablg holds exactly one row.
QStringList companyFooter();

// The logo: AppDir + CompanyCode + ".bmp"; empty when there is none.
QString logoFile();

} // namespace offers
