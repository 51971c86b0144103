#include "catalog/localeencoding.h"

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#include <QTextCodec>
#endif

#include <langinfo.h>

namespace catalog {

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)

LocaleEncoding::LocaleEncoding()
    : m_decoder(nl_langinfo(CODESET), QStringConverter::Flag::ConvertInitialBom)
    , m_encoder(nl_langinfo(CODESET))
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
    return m_decoder.decode(bytes);
}

QByteArray LocaleEncoding::encode(QStringView text) const
{
    m_encoder.resetState();
    return m_encoder.encode(text);
}

#else

LocaleEncoding::LocaleEncoding()
    : m_codec(QTextCodec::codecForName(nl_langinfo(CODESET)))
{
    if (!m_codec)
        m_codec = QTextCodec::codecForName("UTF-8");
}

QString LocaleEncoding::decode(const QByteArray &bytes) const
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return m_codec->toUnicode(bytes.constData(), bytes.size(), &state);
}

QByteArray LocaleEncoding::encode(QStringView text) const
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return m_codec->fromUnicode(text.data(), static_cast<int>(text.size()), &state);
}

#endif

} // namespace catalog
