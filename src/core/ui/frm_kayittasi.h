// Two-date dialog: moves a record to another day (the first date fixed), or
// asks for a range when the caller enables the first date.
#pragma once

#include "core/program_state.h"
#include "core/ui/date_box.h"

#include <QDialog>

class QLabel;
class QPushButton;

// True after "Degistir" accepted the dates; cleared at every show.
inline bool &KayitTasiDrm = program_state_detail::instance.flags.recordMoveAccepted;

class Tfrm_kayittasi : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_kayittasi(QWidget *parent = nullptr);
    DateBox *DateTimePicker1;  // "Kayıt Tarihi", disabled unless a range is asked
    DateBox *DateTimePicker2;  // "Taşınacak Tarih"
    QLabel *Label1;
    QLabel *Label2;
    QPushButton *SpeedButton1;   // "Degistir"
    QPushButton *Vazgec;
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent *event) override;
};
