#pragma once

#include <QString>
#include <QStringView>

namespace catalog {

// Whether a command file line holding this character is left out of the command box: a box
// shows it as nothing, or as something other than what runs. Controls other than tab (C0, DEL,
// C1), bidirectional controls, zero-width characters and the line and paragraph separators.
bool isHiddenCharacter(char32_t c);

// The text as it is to be shown where what runs must be read exactly: every tab, every control
// or invisible character (the hidden ones above, other format characters, spaces other than
// U+0020) written as ⟨U+202E⟩ and the like, and every run of spaces that one would misread (more
// than one, or at either end) written as ⟨3 spaces⟩.
QString visibleText(QStringView text);

} // namespace catalog
