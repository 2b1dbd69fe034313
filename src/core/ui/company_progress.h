// Company work that takes a while, run with a window that shows it is under
// way: the rotating backup with the progress window, and the schema upgrade
// of the company being opened with the busy window. The work itself is
// logic without windows (backup.h, schema.h); this is its window side.
#pragma once

#include "core/backup.h"

namespace backup {

// BackupCompany with the progress window "Yedekleme işlemi sürüyor...
// Lütfen bekleyin..." while it runs, and a failure reported to the user.
bool BackupCompanyWithProgress(const Request &request);

} // namespace backup

// Brings the company open in the engine session to the latest schema
// version, with the busy window up while a step runs. False after a failed
// step (shown in the error window); the company stays open either way.
bool UpgradeOpenCompany();
