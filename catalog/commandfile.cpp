#include "commandfile.h"

#include "regularfile.h"

#include <QFile>
#include <QStringView>
#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QStringDecoder>
#else
#include <QTextCodec>
#endif

#include <langinfo.h>

namespace catalog {

namespace {

QStringList commandLines(QStringView text)
{
    QStringList commands;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        commands.append(text.mid(lineStart, i - lineStart).trimmed().toString());
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        lineStart = i + 1;
    }
    if (lineStart < text.size())
        commands.append(text.mid(lineStart).trimmed().toString());
    return commands;
}

// Decodes with the encoding of the locale (LC_CTYPE), bytes invalid in it becoming replacement
// characters. Spelt out because Qt 6's fromLocal8Bit() reads UTF-8 whatever the locale says;
// both Qt versions look the locale's name up in the same (ICU) converters.
QString decodedWithLocaleEncoding(const QByteArray &bytes)
{
    const char *encoding = nl_langinfo(CODESET);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QStringDecoder decoder(encoding);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
#else
    const QTextCodec *codec = QTextCodec::codecForName(encoding);
    if (!codec)
        codec = QTextCodec::codecForName("UTF-8");
    return codec->toUnicode(bytes);
#endif
}

} // namespace

QStringList readCommandFile(const QString &path)
{
    const std::optional<QByteArray> contents = readRegularFile(QFile::encodeName(path));
    if (!contents)
        return {};
    return commandLines(decodedWithLocaleEncoding(*contents));
}

} // namespace catalog
