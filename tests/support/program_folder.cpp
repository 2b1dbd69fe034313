/*
 * Sets up a temporary folder per object and hands its path to one shared binding; the function
 * that returns is run by the destructor.
 */
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
ProgramFolder::Binding &binding()
{
    // Built on first use, so setBinding works even during static initialisation.
    static ProgramFolder::Binding b;
    return b;
}
} // namespace

ProgramFolder::ProgramFolder()
{
    QDir(path()).mkpath(QStringLiteral("dbs"));
    QDir(path()).mkpath(QStringLiteral("tmp"));
    if (binding())
        m_unbind = binding()(path());
}

ProgramFolder::~ProgramFolder()
{
    // Runs before m_dir is destroyed, so the folder still exists here.
    if (m_unbind)
        m_unbind();
}

void ProgramFolder::setBinding(Binding b)
{
    binding() = std::move(b);
}

QString ProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

void ProgramFolder::writeFile(const QString &relative, const QByteArray &content) const
{
    const QString full = file(relative);
    // QFile does not create missing parent folders.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}
