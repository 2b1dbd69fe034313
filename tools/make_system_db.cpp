// Build step: makes the shared database (system.db) of a fresh program
// folder from the built-in shared-table script, so that the very first start
// offers to create the first company and user. An existing file is never
// touched: a rebuild must not wipe users or companies.
//
//   make_system_db <program folder>/dbs/system.db
#include "core/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make_system_db <path of system.db>\n");
        return 2;
    }
    const QString path = QFileInfo(args.at(1)).absoluteFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    switch (schema::WriteSystemDb(path, &error)) {
    case schema::SystemDbResult::Created:
        std::printf("made %s\n", qPrintable(path));
        return 0;
    case schema::SystemDbResult::Existed:
        return 0;
    case schema::SystemDbResult::Failed:
        break;
    }
    std::fprintf(stderr, "make_system_db: %s\n", qPrintable(error));
    return 1;
}
