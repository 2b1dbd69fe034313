// "Kayıtlı İrsaliyeler": the saved dispatch notes (SQL_IRS), the invoice
// list's twin over the dispatch-note editor. Several rows can be chosen
// (Ctrl and Shift) and turned into one invoice of their account and kind.
#pragma once

#include "core/records.h"
#include "invoices/ui/document_list.h"

class Tcari_irsaliyeler : public DocumentList {
    Q_OBJECT
public:
    explicit Tcari_irsaliyeler(QWidget *parent = nullptr);

    // The selected notes in list order.
    QList<TSelectIrsaliye> selectedNotes() const;
    // "Seçili İrsaliyeyi/İrsaliyeleri Faturaya Dönüştür".
    void AktifrsaliyeyiFaturayaDntr1Click();
    // "İrsaliye Yardım": block y5 of helpmsg.txt in the help window.
    void showHelp();

    QAction *actDonustur;
};
