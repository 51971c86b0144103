#pragma once

#include <QByteArray>

// Sets LC_CTYPE to a locale for the lifetime of the object, then restores it. A locale that the
// system has not generated (zh_TW.BIG5, en_US.ISO-8859-1) is built by localedef from the
// system's sources into a folder of the test's own, once per run, and read from there.
class ScopedLocale
{
public:
    // name: language_TERRITORY.CHARMAP, as localedef's -i and -f take them, or C, or C.UTF-8.
    explicit ScopedLocale(const QByteArray &name);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;

    // Whether the locale is set: it may not be built where localedef or its sources are missing.
    bool isSet() const;

private:
    QByteArray m_previous;
    bool m_set = false;
};
