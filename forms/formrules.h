#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace forms {

// The properties that a form may set on a kind of widget, layout or spacer, each with the one
// kind of value that it takes: the element that holds the value in the form.
using Properties = QHash<QString, QString>;

// What a form may hold of a class, and whether it may lay out widgets of its own in it.
struct ClassRule
{
    Properties properties;
    bool holdsWidgets = false;
};

// The parts of each kind of value, each part a plain text, and the attributes the value may have.
struct ValueRule
{
    QStringList parts;
    QStringList attributes;
};

// Qt's QWIDGETSIZE_MAX, the largest size of a widget, which Qt Widgets defines: the form
// builder holds the two equal.
constexpr int largestWidgetSize = (1 << 24) - 1;

// The form's window: the dialog or the about window.
const ClassRule &windowRule();

// The widgets that the dialog and the about window use, and plain containers, by class name.
const QHash<QString, ClassRule> &widgetRules();

// The layouts, by class name.
const QHash<QString, Properties> &layoutRules();

const Properties &spacerProperties();

// The kinds of value, by the element that holds one.
const QHash<QString, ValueRule> &valueRules();

// Whether the plain text in an element of that name is a number.
bool isNumber(const QString &element);

} // namespace forms
