#pragma once

#include <QByteArray>
#include <QString>

// Edits of the project's forms, to make the forms under test.

// The project's form of that name in ui/, as it is in the source tree.
QByteArray builtInForm(const QString &fileName);

// A table of the copies of the project's forms built into the program: the column path.
void builtInFormTable();

QByteArray propertyElement(const char *name, const QByteArray &value);

// The form with an element (a property, say) put first into the widget, layout or spacer of
// that name.
QByteArray withInside(QByteArray form, const QByteArray &objectName, const QByteArray &element);

// The main form with a property put on the dialog, before its title.
QByteArray withWindowProperty(const QByteArray &property);

// The main form with widgets added at the top of the dialog.
QByteArray withWidget(const QByteArray &widget);

// The main form with the destination's label showing text.
QByteArray withLabelText(const QByteArray &text);

// The main form without the geometry that gives the dialog its size.
QByteArray withoutWindowGeometry();

// The main form with no geometry nor title on the dialog, and each on one of its widgets.
QByteArray withGeometryAndTitleOnWidgetsOnly();
