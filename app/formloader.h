#pragma once

#include <QString>

class QWidget;

// Where the Designer form fileName is read from: ui/ under the working directory when the file
// is there, else the copy built into the program.
QString formPath(const QString &fileName);

// Loads the Designer form at path onto target, which becomes the form's top-level widget: the
// form's top-level properties (title, size) apply to it and the form's widgets become its
// children, and its labels show plain text. Returns false when the form cannot be read or built,
// or holds anything that a form may not (a class, property, element or rich text outside what
// the built-in forms use), with *errorMessage naming the file and saying why.
bool loadForm(QWidget *target, const QString &path, QString *errorMessage);
