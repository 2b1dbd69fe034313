// The end of the session as the user takes it from the main window: the
// exit dialog answered "Evet" with its backup box ticked, and each question
// a window asks on the way answered from the script, noting whether the
// company was still open and not yet backed up when it came. And a plain
// window holding work, for the tests that need no editor of a subsystem.
#pragma once

#include "core/globals.h"
#include "core/ui/frm_cikis.h"
#include "core/ui/frm_main.h"
#include "platform/db/session.h"
#include "support/scripted_prompts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>

class SessionEnd : public ScriptedPrompts {
public:
    using ScriptedPrompts::answer;

    prompt::Answer answer(const prompt::Request &request) override
    {
        m_booksOpen.push_back(db::session().hasCompany() && !backedUp());
        return ScriptedPrompts::answer(request);
    }

    // Closes the main window through its exit dialog; true when it closed.
    static bool exit(Tmain_form &w)
    {
        QTimer::singleShot(0, [&w] {
            Tcikiss *d = w.cikisPenceresi();
            d->CheckBox1->setChecked(true);
            d->Evet->click();
        });
        const bool closed = w.close();
        // The window system's turn: the window that stayed, brought
        // forward to ask, is the active one.
        QCoreApplication::processEvents();
        return closed;
    }

    // An archive in the company's backup folder.
    static bool backedUp()
    {
        return !QDir(BackupDir + CompanyCode).entryList({QStringLiteral("*.zip")}, QDir::Files).isEmpty();
    }

    // Every question so far came while the books were open, before the backup.
    bool askedWhileTheBooksWereOpen() const
    {
        return std::all_of(m_booksOpen.cbegin(), m_booksOpen.cend(), [](bool open) { return open; });
    }

private:
    std::vector<bool> m_booksOpen;
};

// A window holding unsaved work, as an editor asks on its close: it stays
// open on "Hayır".
class WindowWithWork : public QWidget {
public:
    static QString question() { return QStringLiteral("\r\nDeğişiklikler kaydedilmedi. Kapatılsın mı?"); }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (!prompt::question(QStringLiteral("Uyarı"), question(), prompt::No))
            event->ignore();
    }
};
