#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

// The program's texts, and Qt's own, in the language of a locale, for as long as this lives.
// The program's translations are built into it; English, the source language, needs none.
class Translations
{
public:
    explicit Translations(const QLocale &locale = QLocale());
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

private:
    std::vector<std::unique_ptr<QTranslator>> m_installed;
};
