#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

// The resources of a static library are linked in only when something names them.
static void registerBuiltInTranslations()
{
    Q_INIT_RESOURCE(translations);
}

Translations::Translations(const QLocale &locale)
{
    registerBuiltInTranslations();
    const auto install = [this, &locale](const QString &name, const QString &directory) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(locale, name, QStringLiteral("_"), directory) && QCoreApplication::installTranslator(translator.get()))
            m_installed.push_back(std::move(translator));
    };
    // Qt's own texts, such as those of a line edit's context menu, where the system has them.
    install(QStringLiteral("qtbase"), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    install(QStringLiteral("tolvane"), QStringLiteral(":/translations"));
}

Translations::~Translations()
{
    for (const std::unique_ptr<QTranslator> &translator : m_installed)
        QCoreApplication::removeTranslator(translator.get());
}
