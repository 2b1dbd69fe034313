// The offer and order editor: one window per opened record, its lines in a
// private line table of its own; the commands are the offers logic's.
#pragma once

#include "core/contracts/teklif.h"
#include "offers/line_table.h"
#include "core/ui/field_table.h"
#include "offers/offer_records.h"

#include <QWidget>

struct ModuleRights;

class AmountBox;
class BarcodePanel;
class LineEntry;
class DateBox;
class EntryGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

class Tyeni_teklif_2 : public QWidget, public contracts::Tyeni_teklif_2 {
    Q_OBJECT
public:
    explicit Tyeni_teklif_2(QWidget *parent = nullptr);
    ~Tyeni_teklif_2() override;

    // The commands, as the buttons and keys run them.
    void ToolButton29Click();  // save a new offer
    void ToolButton6Click();   // save the changes
    void ToolButton7Click();   // revert to the stored record
    void ToolButton11Click();  // delete the record
    void tdrm1Click();         // waiting
    void tdrm2Click();         // converted or finished
    void tdrm3Click();         // cancelled
    void ToolButton5Click();   // delete the current line
    void ToolButton8Click();   // deliveries
    void ToolButton10Click();  // printout
    void StokSecClick();       // F6
    void ReceteSecClick();     // F7
    void StokBulClick();       // F8
    void StokBilgiClick();     // F11
    void OpenLinked(TRECTYPE mode);

    // True when nothing differs from the stored record: no row pending or
    // being edited, and the header's edits as at the last load or save.
    bool TeklifUnchanged() const;
    bool isLocked() const { return m_locked; }
    QString TmpTableName() const { return m_lines.name(); }
    offers::OfferLines &lines() { return m_lines; }
    EntryGrid *grid() const { return DBGrid1; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void saveKey();  // F2 by the mode
    void goToLines();  // Ctrl+D
    void setUp();
    void kindSettings();
    bool loadRecord();
    void showHeader(const offers::Header &h);
    offers::Header headerFromControls() const;
    // Reads the list box as a number; false after its warning.
    bool readList(Money &value) const;
    // The checks both saves make first; h is the header and lines the new
    // and changed lines to store when they pass.
    bool prepare(TRECTYPE mode, const QString &linesFailure, offers::Header &h, QList<QVariantMap> &lines);
    bool settleLines(const QString &failure);
    // The header as shown, which the change test compares.
    void snapshot();
    // The totals from the lines, each that cannot be shown as "Tutar çok
    // büyük". False when the lines could not be read (told), or for a save
    // (refuseUnshown) when a total cannot be shown (said once).
    bool recalcTotals(bool refuseUnshown = false);
    void lock();
    // The stored record shown again, unsaved edits dropped.
    void reload();
    // After a refused write: a record another user locked meanwhile is
    // shown as it now is, locked.
    void showIfLocked();
    void showStatus(int status);
    // "Beklemede" or "İptal" from the status menu.
    void changeStatus(offers::Status status);
    bool lineCommandsAllowed() const;
    // The saved lines marked stored, the totals and the snapshot taken.
    void showSaved(const offers::SavedOffer &saved);
    void pickedOrFound(bool found);
    // The quick stock card for a code no card has, into the current line.
    bool defineStock(const QString &code);
    int currency() const;

    offers::Kind kind() const { return offers::kindOf(FormType_); }
    // An offer follows the offers' rights, an order the orders'.
    const ModuleRights &moduleRights() const;

    offers::OfferLines m_lines;
    LineEntry *m_entry = nullptr;
    offers::Header m_header;
    FieldTable m_fields;  // the header boxes by column
    offers::Header m_snapshot;
    bool m_shown = false;
    bool m_failed = false;
    bool m_locked = false;
    bool m_tracking = false;  // Fdrm
    bool m_deleted = false;
    qint32 T2S_ID = -1;

public:
    // Toolbar
    QToolButton *ToolButton29 = nullptr, *ToolButton1 = nullptr, *ToolButton6 = nullptr, *ToolButton7 = nullptr,
                *ToolButton11 = nullptr, *ToolButton2 = nullptr, *ToolButton9 = nullptr, *ToolButton8 = nullptr,
                *ToolButton10 = nullptr, *ToolButton12 = nullptr;
    QAction *tdrm1 = nullptr, *tdrm2 = nullptr, *tdrm3 = nullptr;
    // Groups
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr, *GroupBox4 = nullptr;
    QWidget *ToolBar = nullptr;
    // Firm
    QLineEdit *CariNo = nullptr, *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
              *Edit4x = nullptr, *Edit5 = nullptr, *Edit6 = nullptr;
    // Record
    QLabel *lblNo = nullptr, *lblDurum = nullptr, *lblInsDate = nullptr, *lblInsUser = nullptr, *lblUpdDate = nullptr,
           *lblUpdUser = nullptr;
    QLineEdit *txtSR = nullptr;
    // Other
    DateBox *DateTimePicker1 = nullptr, *DateTimePicker2 = nullptr, *DateTimePicker3 = nullptr;
    QCheckBox *chk1 = nullptr, *chk2 = nullptr, *chk3 = nullptr;
    QLineEdit *CurrentEditx = nullptr, *Edit8 = nullptr, *ComboBox2 = nullptr, *Edit9x = nullptr, *Edit9 = nullptr,
              *Memo1 = nullptr;
    QComboBox *Liste = nullptr, *ComboBox1 = nullptr, *Edit10 = nullptr, *PT = nullptr;
    AmountBox *Edit11 = nullptr, *CurrencyEdit3 = nullptr;
    // Totals
    AmountBox *Toplam = nullptr, *Iskonto = nullptr, *KdvTutar = nullptr, *NetToplam = nullptr, *GenelToplam = nullptr,
              *Bakiye = nullptr;
    // Lines
    QWidget *LinePanel = nullptr;
    QToolButton *StokBilgi = nullptr, *StokSec = nullptr, *ReceteSec = nullptr, *StokBul = nullptr,
                *SatirIptal = nullptr, *StokSil = nullptr, *TumunuSil = nullptr;
    BarcodePanel *SearchPanel = nullptr;  // F8
    EntryGrid *DBGrid1 = nullptr;
};
