/*
 * Tries the locale as the system has it, and only if that fails builds it and tries again with
 * LOCPATH set for that one call. The static folder is shared by all objects of the run, so a built
 * name is found there next time.
 */
#include "tests/support/scopedlocale.h"

#include "tests/support/fixturetree.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>

namespace {

// The folder that the locales built for this run stand in.
const QTemporaryDir &builtLocales()
{
    static const QTemporaryDir folder;
    return folder;
}

// "zh_TW.BIG5" is split into -i zh_TW and -f BIG5; a name without a dot cannot be built.
bool build(const QByteArray &name)
{
    const QString path = builtLocales().filePath(QString::fromLatin1(name));
    if (QDir(path).exists())
        return true;
    const auto dot = name.indexOf('.');
    if (dot < 0)
        return false;
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"), { QStringLiteral("--no-warnings=ascii"), QStringLiteral("-i"),
                                                   QString::fromLatin1(name.left(dot)), QStringLiteral("-f"),
                                                   QString::fromLatin1(name.mid(dot + 1)), path });
    if (!localedef.waitForFinished(60000)) {
        localedef.kill();
        localedef.waitForFinished();
        return false;
    }
    // The exit code is not consulted, since localedef can return nonzero for mere warnings; the
    // folder it wrote decides.
    return localedef.exitStatus() == QProcess::NormalExit && QDir(path).exists();
}

} // namespace

// Given nullptr, setlocale() only queries; the name is copied because later calls may overwrite
// it.
ScopedLocale::ScopedLocale(const QByteArray &name)
    : m_previous(std::setlocale(LC_CTYPE, nullptr))
{
    m_set = std::setlocale(LC_CTYPE, name.constData()) != nullptr;
    if (m_set || !build(name))
        return;
    // glibc reads LOCPATH on each setlocale(), and keeps what it loaded once it is gone.
    const ScopedEnvironment localePath("LOCPATH", QFile::encodeName(builtLocales().path()));
    m_set = std::setlocale(LC_CTYPE, name.constData()) != nullptr;
}

ScopedLocale::~ScopedLocale()
{
    std::setlocale(LC_CTYPE, m_previous.constData());
}

bool ScopedLocale::isSet() const
{
    return m_set;
}
