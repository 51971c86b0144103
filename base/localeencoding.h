#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QStringDecoder>
#include <QStringEncoder>
#else
class QTextCodec;
#endif

namespace base {

// The encoding of the locale (LC_CTYPE, as nl_langinfo(CODESET) names it) when constructed, in
// both Qt versions: Qt 6's fromLocal8Bit() and toLocal8Bit() assume UTF-8 whatever the locale
// says. Both look the name up in the same (ICU) converters and fall back to UTF-8 for a name
// they lack.
class LocaleEncoding
{
public:
    LocaleEncoding();
    // The encoding of that name, as a locale's would be.
    explicit LocaleEncoding(const QByteArray &name);

    // Bytes that are invalid in the encoding, or that end the text with an incomplete sequence,
    // become replacement characters.
    QString decode(const QByteArray &bytes) const;
    // Characters that the encoding lacks become its substitute.
    QByteArray encode(QStringView text) const;

    // Its name, as the converters know it.
    QByteArray name() const;

    // The first character of the text that the encoding cannot write as itself (it would become
    // a '?', or a look-alike), or nothing.
    std::optional<char32_t> firstUnwritable(QStringView text) const;
    // Whether a character of the encoding can hold a byte of printable ASCII after its first,
    // as Big5, GBK, GB18030 and Shift_JIS can: a shell reading bytes sees a '`' or '\' in 亡 or 許.
    bool hidesAsciiInCharacters() const;
    // The first character of the text, not ASCII, that the encoding writes with a byte of ASCII
    // punctuation (亡 is A4 60 in Big5): a shell that reads bytes, as one in the C or a UTF-8
    // locale does, reads that byte as itself, a backquote. Nothing in an encoding without them.
    std::optional<char32_t> firstHidingPunctuation(QStringView text) const;

private:
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    mutable QStringDecoder m_decoder;
    mutable QStringEncoder m_encoder;
#else
    const QTextCodec *m_codec;
#endif
};

} // namespace base
