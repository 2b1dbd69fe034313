// What a killed run leaves behind, and its removal at the next start.
//
// Whatever the program builds in steps (a company folder, a settings file, a
// backup archive, the shared database) is written under a temporary name
// that carries the writer's process id and machine, and renamed into place
// only when whole. A run killed halfway therefore leaves only such
// temporary names, never a half-made final one, and the next start removes
// those whose writer is gone: not its own, not those of another program
// still running, and not those written on another machine (a shared data
// root), whose processes this machine cannot see.
#pragma once

#include <QString>

namespace leftovers {

// finalPath + ".part-<process id>-<machine>": the name to build finalPath
// under (a file or a folder).
QString PartPath(const QString &finalPath);

// "<process id>-<machine>": this run's mark in the names it builds under.
QString WriterMark();
// True when mark is a WriterMark of a run on this machine that is gone
// (never this run's, never another machine's).
bool WriterGone(const QString &mark);

// True while a process of this machine with that id exists.
bool ProcessAlive(qint64 pid);

// Removes, in folder, the temporary names (PartPath) whose writer is gone,
// and the work databases ("work-<pid>.db" with their side files) of runs
// that are gone. Folders are removed with everything in them.
void RemoveDeadLeftovers(const QString &folder);

// The start-up's clean-up: the data root and each folder in it, the
// temporary folder, the program folder with its "Private$", and each
// company's folder of the backup folder.
void CleanUpAtStart();

} // namespace leftovers
