// Finding or making a locale with a decimal comma for the tests.
#include "CommaLocale.h"

#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr const char* CompiledName = "de_DE.UTF-8";

bool setCommaLocale(const char* name)
{
    return std::setlocale(LC_NUMERIC, name) != nullptr && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}

// Compiles the German locale once per test program into a private folder that the C
// library searches (LOCPATH); false where localedef or its sources are missing.
bool compileCommaLocale()
{
    static std::unique_ptr<QTemporaryDir> folder;
    static bool compiled = false;
    if (folder)
        return compiled;
    folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        return false;
    const QString target = folder->filePath(QString::fromLatin1(CompiledName));
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                                  QStringLiteral("UTF-8"), target});
    compiled = localedef.waitForFinished(60000) && localedef.exitStatus() == QProcess::NormalExit
               && localedef.exitCode() == 0;
    if (compiled)
        setenv("LOCPATH", folder->path().toLocal8Bit().constData(), 1);
    return compiled;
}

}

CommaLocale::CommaLocale()
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
        if (setCommaLocale(name)) {
            m_active = true;
            return;
        }
    }
    m_active = compileCommaLocale() && setCommaLocale(CompiledName);
}

CommaLocale::~CommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
