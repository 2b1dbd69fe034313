// The busy window while a unit of work waits its turn for another user's
// write lock: it says so, keeps the program's windows from taking input
// meanwhile, and Esc gives up the wait.
#pragma once

#include "platform/db/transaction.h"

#include <QObject>

class LockWaitWindow : public QObject, public db::LockWait {
public:
    static const QString kCaption;

    void begin() override;
    bool keepWaiting() override;
    void end() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_cancelled = false;
};

// Hands the one lock-wait window to every unit of work.
void installLockWaitWindow();
