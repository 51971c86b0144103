#pragma once

#include <QString>

namespace forms {

// Where the Designer form fileName is read from: ui/ under the working directory when the file
// is there, else the copy built into the program.
QString formPath(const QString &fileName);

} // namespace forms
