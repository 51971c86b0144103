#include "commandfile.h"

#include "regularfile.h"

#include <QFile>
#include <QStringView>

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

} // namespace

QStringList readCommandFile(const QString &path)
{
    const std::optional<QByteArray> contents = readRegularFile(QFile::encodeName(path));
    if (!contents)
        return {};
    // The pointer-and-size form: the QByteArray overload would stop at the first NUL byte.
    return commandLines(QString::fromLocal8Bit(contents->constData(), contents->size()));
}

} // namespace catalog
