#pragma once

#include "forms/checkedform.h"

#include <QString>

class QWidget;

namespace forms {

// Builds the checked form onto target, which becomes the form's top-level widget: the form's
// top-level properties (title, size) apply to it and the form's widgets become its children,
// and its labels show plain text. A target that is already on screen gets what showing it
// afterwards would have given it: its widgets shown and laid out before its first paint, and a
// dialog's default button chosen as QDialog chooses it when shown. False when the form cannot
// be built, with *errorMessage naming the file and saying why.
bool buildForm(const CheckedForm &form, QWidget *target, QString *errorMessage);

// Reads and builds the form at path onto target, as CheckedForm::read() and buildForm() do.
bool loadForm(QWidget *target, const QString &path, QString *errorMessage);

} // namespace forms
