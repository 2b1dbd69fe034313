// The offer, order and due-delivery lists: their statements and the
// condition their criteria build. Every typed value is bound; the texts of
// number, series, firm and contact are trimmed and put into Turkish upper
// case first, as the window shows them afterwards.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace offers {

enum class FormList { Offers, Orders, DueDeliveries };

// styp: how the firm and the contact are matched.
enum class TextMatch { Equals = 0, Prefix = 1, Suffix = 2, Contains = 3 };

struct DateCriterion {
    bool used = false;  // the box beside the pickers unticked
    QDate from, to;
};

struct FormCriteria {
    int status = 0;  // form_drm: 0 all, else FDRUMU
    QString number, series, accountCode, firm, contact;  // Edit1, Edit2, Edit7, Edit3, Edit4
    DateCriterion recorded, ends, deadline;             // KAYIT_TARIHI, BITIS_TARIHI, TARMIN_TARIHI
    QString optionDays, tolerance;                      // Edit5, Edit6
    int freight = 0;                                    // ComboBox2: 0 none, 1, 2
    QString paymentTerm;                                // ComboBox3
    QString list;                                       // Liste__: empty none
    TextMatch match = TextMatch::Prefix;
    int deliveryState = 0;  // tesdrmx (due deliveries only): 0 to deliver, 1 complete
};

// Trims number, series, firm and contact and puts them into Turkish upper case.
void tidyCriteria(FormCriteria &c);

// The conditions joined by "and", each in brackets, with the values each
// names; or the refusal that stops the run.
struct FormCondition {
    QString text;
    QVariantMap params;
    QString refusal;
};
FormCondition formCondition(FormList list, const FormCriteria &c);

// The list's statement: its select line, the "/*Where*/" line and the
// "/*Order By*/" line; and its order.
QStringList formListStatement(FormList list);
QString formListOrder(FormList list);

} // namespace offers
