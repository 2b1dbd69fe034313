// "Uyarı Sistemi": the start-up alert page in a small borderless window.
// Made at start-up and kept; the main window has it build the page at its
// first show and again from its tool button. Links open the lists they
// name and leave the page as it is.
#pragma once

#include "core/contracts/cek.h"

#include <QWidget>

class QLabel;
class QTextBrowser;
class QToolButton;
class QUrl;

class Tcek_uyari_sistemi_uyari : public QWidget, public contracts::Tcek_uyari_sistemi_uyari {
    Q_OBJECT
public:
    explicit Tcek_uyari_sistemi_uyari(QWidget *parent = nullptr);

    // Builds alerts.htm and shows it when anything is due; with nothing due
    // the user who asked is told so. True once any build of this run was
    // completed, so that a template removed later leaves the tool button
    // as it was.
    bool uyariSayfasiniKur(bool asked) override;
    // What a click on a link does.
    void followLink(const QUrl &url);

    QLabel *kayitx;
    QToolButton *kapat;
    QTextBrowser *alert_b;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_built = false;
};
