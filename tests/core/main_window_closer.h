// While startup::Run runs its message loop: closes the main window once it
// shows, answers its exit question "Evet" without a backup, and keeps the
// window's caption. The close is queued, not done in the timer's slot: a
// timer's slot is not run again while the exit dialog's loop runs inside it.
#pragma once

#include "core/ui/frm_cikis.h"

#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

class MainWindowCloser {
public:
    MainWindowCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *exit = qobject_cast<Tcikiss *>(top); exit && exit->isVisible()) {
                    exit->CheckBox1->setChecked(false);
                    exit->Evet->click();
                } else if (qobject_cast<QMainWindow *>(top) && top->isVisible() && mainTitle.isEmpty()) {
                    mainTitle = top->windowTitle();
                    QTimer::singleShot(0, top, &QWidget::close);
                }
            }
        });
        m_timer.start(10);
    }
    void stop() { m_timer.stop(); }

    QString mainTitle;  // the main window's caption when it showed

private:
    QTimer m_timer;
};
