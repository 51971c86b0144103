/*
 * Rewrites text so that characters a reader could miss or misjudge appear as bracketed marks.
 * visibleText() walks the text by whole code points, gathers spaces into runs, and passes other
 * characters but tab through isInvisible(), which widens isHiddenCharacter() by Unicode category.
 */
#include "catalog/visibletext.h"

#include <QChar>
#include <QVector>

namespace catalog {

namespace {

bool isInvisible(char32_t c)
{
    if (isHiddenCharacter(c))
        return true;
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Format || category == QChar::Other_Surrogate
        || (category == QChar::Separator_Space && c != ' ');
}

QString marked(const QString &what)
{
    return QStringLiteral("\u27e8") + what + QStringLiteral("\u27e9");
}

QString codePoint(char32_t c)
{
    // Pads to at least four digits and never cuts: 0x7 gives U+0007, 0xe0001 gives U+E0001.
    return marked(QStringLiteral("U+") + QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace

bool isHiddenCharacter(char32_t c)
{
    // Tab is let through here, so visibleText() has to mark it itself.
    return (c < 0x20 && c != '\t') || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f
        || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || (c >= 0x200b && c <= 0x200d)
        || c == 0x2060 || c == 0xfeff || c == 0x2028 || c == 0x2029;
}

QString visibleText(QStringView text)
{
    const auto characters = text.toUcs4();
    const auto count = characters.size();
    QString shown;
    for (decltype(characters.size()) i = 0; i < count;) {
        const char32_t c = characters[i];
        if (c == ' ') {
            auto end = i;
            while (end < count && characters[end] == ' ')
                ++end;
            const auto run = end - i;
            // Only a lone space with something on both sides stays plain: " a  b c" becomes
            // ⟨space⟩a⟨2 spaces⟩b c.
            if (run == 1 && i > 0 && end < count)
                shown += QLatin1Char(' ');
            else
                shown += marked(run == 1 ? QStringLiteral("space") : QStringLiteral("%1 spaces").arg(run));
            // Continues after the whole run, so that it yields one mark.
            i = end;
        } else {
            if (c == '\t')
                shown += marked(QStringLiteral("tab"));
            else if (isInvisible(c))
                shown += codePoint(c);
            else
                shown += QString::fromUcs4(&characters[i], 1);
            ++i;
        }
    }
    return shown;
}

} // namespace catalog
