// A user without report rights pressing a window's report, export and print
// doors: every report right taken away, each door pressed (a button
// clicked, every item of its menu triggered, an action triggered, a key
// typed), and every report preview or export dialog that comes up noted
// and closed. With a ScriptedPrompts given no answers, any question, file
// choice or message fails the test as well.
#pragma once

#include "core/rights.h"
#include "support/ok_to_all.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace report_doors {

inline void withoutReportRights()
{
    for (ModuleRights *r : {&Rights_ayarlar, &Rights_banka, &Rights_cari, &Rights_cari_hareket, &Rights_cek,
                            &Rights_fatura, &Rights_kasa, &Rights_kayit_sihirbazi, &Rights_kurtakip, &Rights_notlar,
                            &Rights_personel, &Rights_tanimlar, &Rights_vadeli_islemler, &Rights_veriaktar,
                            &Rights_yeni_stok_hareketi, &Rights_yeni_stok_karti, &Rights_ts_teklif, &Rights_ts_siparis})
        r->Repx = false;
}

// Notes (and closes) every report preview and export dialog shown.
class ReportWatch : public QObject {
public:
    ReportWatch() { qApp->installEventFilter(this); }
    ~ReportWatch() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const QString name = QString::fromLatin1(watched->metaObject()->className());
            if (name == QLatin1String("report::PreviewDialog") || name == QLatin1String("dataexport::ExportDialog")) {
                shown << name;
                if (auto *d = qobject_cast<QDialog *>(watched))
                    QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

inline void triggerAll(QMenu *menu)
{
    if (!menu)
        return;
    for (QAction *a : menu->actions()) {
        if (a->menu())
            triggerAll(a->menu());
        else if (!a->isSeparator() && !a->isCheckable())
            a->trigger();
    }
}

// A menu a button drops down by hand: each of its items pressed.
inline void pressMenu(QMenu *menu)
{
    triggerAll(menu);
    QCoreApplication::processEvents();
}

// Presses the door named door inside window: it must be disabled, and
// whatever it leads to must do nothing when reached anyway.
inline void press(QWidget *window, const QString &door)
{
    const QList<QObject *> found = window->findChildren<QObject *>(door);
    ASSERT_FALSE(found.isEmpty()) << door.toStdString();
    for (QObject *o : found) {
        if (auto *b = qobject_cast<QAbstractButton *>(o)) {
            EXPECT_FALSE(b->isEnabled()) << door.toStdString();
            if (auto *t = qobject_cast<QToolButton *>(b))
                triggerAll(t->menu());
            else if (auto *p = qobject_cast<QPushButton *>(b))
                triggerAll(p->menu());
            emit b->clicked();
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();  // a menu the click dropped down
        } else if (auto *a = qobject_cast<QAction *>(o)) {
            triggerAll(a->menu());
            if (!a->menu())
                emit a->triggered();
        }
        QCoreApplication::processEvents();
    }
}

// Types key on the window, as a user does with the window active; what it
// said (a key its rights table refuses says "Yetkiniz Yetersiz !").
inline QStringList pressKey(QWidget *window, const QKeySequence &key)
{
    OkToAll said;
    const QKeyCombination k = key[0];
    QTest::keyClick(window, k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
    return said.asked;
}

inline const QStringList kRefused{QStringLiteral("\r\nYetkiniz Yetersiz !")};

} // namespace report_doors
