#include "base/localeencoding.h"

#include <QVector>
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#include <QTextCodec>
#endif

#include <langinfo.h>

#include <algorithm>
#include <cctype>

namespace base {

namespace {

// A sequence left incomplete at the end of a text would wait in the converter for a next call,
// dropped: a line end after it, which no character of any encoding holds, makes it a
// replacement character. The line end is then taken off again.
QString withoutLineEnd(QString decoded)
{
    if (decoded.endsWith(QLatin1Char('\n')))
        decoded.chop(1);
    return decoded;
}

} // namespace

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)

LocaleEncoding::LocaleEncoding()
    : LocaleEncoding(nl_langinfo(CODESET))
{
}

LocaleEncoding::LocaleEncoding(const QByteArray &name)
    : m_decoder(name.constData(), QStringConverter::Flag::ConvertInitialBom)
    , m_encoder(name.constData())
{
    if (!m_decoder.isValid() || !m_encoder.isValid()) {
        m_decoder = QStringDecoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
        m_encoder = QStringEncoder(QStringEncoder::Utf8);
    }
}

// Each call stands alone: a sequence left incomplete at the end of one text is not continued
// by the next. A byte-order mark is a character like any other.
QString LocaleEncoding::decode(const QByteArray &bytes) const
{
    m_decoder.resetState();
    return withoutLineEnd(m_decoder.decode(bytes + '\n'));
}

QByteArray LocaleEncoding::encode(QStringView text) const
{
    m_encoder.resetState();
    return m_encoder.encode(text);
}

QByteArray LocaleEncoding::name() const
{
    return m_encoder.name();
}

#else

LocaleEncoding::LocaleEncoding()
    : LocaleEncoding(nl_langinfo(CODESET))
{
}

LocaleEncoding::LocaleEncoding(const QByteArray &name)
    : m_codec(QTextCodec::codecForName(name))
{
    if (!m_codec)
        m_codec = QTextCodec::codecForName("UTF-8");
}

QString LocaleEncoding::decode(const QByteArray &bytes) const
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QByteArray ended = bytes + '\n';
    return withoutLineEnd(m_codec->toUnicode(ended.constData(), static_cast<int>(ended.size()), &state));
}

QByteArray LocaleEncoding::encode(QStringView text) const
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return m_codec->fromUnicode(text.data(), static_cast<int>(text.size()), &state);
}

QByteArray LocaleEncoding::name() const
{
    return m_codec->name();
}

#endif

namespace {

bool isAscii(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isAsciiPunctuation(char c)
{
    return c > 0x20 && c < 0x7f && !std::isalnum(static_cast<unsigned char>(c));
}

// Whether a byte of ASCII punctuation follows one above 0x7f, as it must where a character
// holds one.
bool holdsPunctuationAfterHighByte(const QByteArray &bytes)
{
    for (decltype(bytes.size()) i = 1; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i - 1]) >= 0x80 && isAsciiPunctuation(bytes[i]))
            return true;
    }
    return false;
}

} // namespace

// A character is written as itself when its bytes read back as it: a substitute or a best-fit
// look-alike does not.
std::optional<char32_t> LocaleEncoding::firstUnwritable(QStringView text) const
{
    if (isAscii(text) || decode(encode(text)) == text)
        return std::nullopt;
    const QVector<uint> characters = text.toUcs4();
    for (const uint c : characters) {
        const QString character = QString::fromUcs4(&c, 1);
        if (c >= 0x80 && decode(encode(character)) != character)
            return c;
    }
    // Each character alone is written, the whole not: the first that is not ASCII stands for it.
    return *std::find_if(characters.cbegin(), characters.cend(), [](uint c) { return c >= 0x80; });
}

std::optional<char32_t> LocaleEncoding::firstHidingPunctuation(QStringView text) const
{
    if (isAscii(text) || !holdsPunctuationAfterHighByte(encode(text)))
        return std::nullopt;
    for (const uint c : text.toUcs4()) {
        if (c < 0x80)
            continue;
        const QByteArray bytes = encode(QString::fromUcs4(&c, 1));
        if (bytes.size() > 1 && std::any_of(bytes.cbegin(), bytes.cend(), isAsciiPunctuation))
            return c;
    }
    return std::nullopt;
}

// Every lead byte is tried with every byte of printable ASCII after it: where the pair does not
// read as the lead's reading followed by that very byte, the encoding took the byte into a
// character.
bool LocaleEncoding::hidesAsciiInCharacters() const
{
    // UTF-8, the encoding of almost every locale, writes each character above ASCII with bytes
    // above 0x7f alone: it is answered without the twelve thousand decodings below, which a
    // program asking as it starts would wait for.
    if (name() == "UTF-8")
        return false;
    for (int lead = 0x80; lead <= 0xff; ++lead) {
        for (char trail = 0x21; trail < 0x7f; ++trail) {
            const char pair[] = { static_cast<char>(lead), trail };
            if (!decode(QByteArray(pair, 2)).endsWith(QLatin1Char(trail)))
                return true;
        }
    }
    return false;
}

} // namespace base
