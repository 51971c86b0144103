#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace base {

// Whether a text holding this character is not offered or run: a box shows it as nothing, as
// white space other than the ASCII space, or as something other than what runs. Controls other
// than tab (C0, DEL, C1), format characters (bidirectional controls, zero-width characters, the
// soft hyphen, tags), spaces other than U+0020 (no-break, ideographic and the like), line and
// paragraph separators, every Default_Ignorable_Code_Point (the Hangul fillers, variation
// selectors, musical formatting characters and the ones not yet assigned), the blank Braille
// pattern, and surrogate code units, which stand for no character on their own.
bool isHiddenCharacter(char32_t c);

// The first hidden character of the text, an unpaired surrogate counting as one, or nothing.
std::optional<char32_t> firstHiddenCharacter(QStringView text);

// The character as a marker: ⟨U+3164⟩.
QString codePointMarker(char32_t c);

// The text as it is to be shown where what runs must be read exactly: every tab, every control
// or invisible character (the hidden ones above) written as ⟨U+202E⟩ and the like, every run of
// spaces that one would misread (more than one, or at either end) written as ⟨3 spaces⟩, and
// every right-to-left run (from a right-to-left letter to the last one before a left-to-right
// letter) marked as ⟨RTL: …⟩ and isolated, so that it cannot move other text around.
QString visibleText(QStringView text);

} // namespace base
