// The window side of the backup and of the schema upgrade on open.
#include "core/ui/company_progress.h"

#include "core/ui/frm_islem_yapiliyor.h"
#include "core/company_health.h"
#include "core/schema.h"
#include "platform/prompt.h"

namespace backup {

// Runs long company work while a window shows that it is under way. The backup reports bytes done,
// which become steps of a hundred on its own progress window; once that is hidden, a failure or a
// damaged database is reported. A damaged database still counts as a successful backup, so the
// result is true and the message names the archive. The upgrade uses the shared busy window
// instead and passes its result straight on.
bool BackupCompanyWithProgress(const Request &request)
{
    constexpr int kSteps = 100;
    Tislem_yapiliyordurlan window;
    window.setBilgi(QStringLiteral("Yedekleme işlemi sürüyor... Lütfen bekleyin..."));
    window.start(kSteps);
    int shown = 0;
    const Result result = BackupCompany(request, [&](qint64 done, qint64 total) {
        // A repaint per megabyte would cost more than the work: only whole steps.
        const int step = total > 0 ? int(done * kSteps / total) : kSteps;
        if (step != shown)
            window.setProgress(shown = step);
    });
    window.hide();
    if (!result.ok)
        prompt::messageBox(QStringLiteral("Hata"),
                           QStringLiteral("\r\nYedekleme yapılamadı.\r\n\r\n") + result.error,
                           prompt::Icon::Error, prompt::Ok);
    else if (result.damaged)
        prompt::messageBox(QStringLiteral("Dikkat"),
                           company_health::DamageMessage(request.companyDir + QStringLiteral("company.db"),
                                                         result.damage)
                               + QStringLiteral("\r\n\r\nBu yedek şuraya yazıldı:\r\n") + result.archive,
                           prompt::Icon::Error, prompt::Ok);
    return result.ok;
}

} // namespace backup

bool UpgradeOpenCompany()
{
    // Set only when the callback runs, so an upgrade with nothing to do never shows the busy
    // window, nor hides one that somebody else put up.
    bool shown = false;
    const bool ok = schema::UpgradeOpenCompany([&shown] {
        busyWindow()->showCaption(QStringLiteral("Şirket veritabanı güncelleniyor... Lütfen bekleyin..."));
        shown = true;
    });
    if (shown)
        busyWindow()->hide();
    return ok;
}
