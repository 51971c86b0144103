/*
 * Holds the tables of what a form may contain. A class name leads to its properties, each property
 * to a kind of value, and that kind is a key of valueRules(), which gives its parts and
 * attributes; isNumber() then tells which plain texts are numbers. A kind named in a property
 * table therefore needs an entry in valueRules(). The tables are local statics, built on first use
 * and handed out by const reference, so callers share one copy.
 */
#include "forms/formrules.h"

#include <functional>
#include <initializer_list>

namespace forms {

namespace {

// Merged into the window's rule and each widget's, so a property added here is allowed on all of
// them.
const Properties &widgetProperties()
{
    static const Properties properties {
        { "geometry", "rect" },     { "sizePolicy", "sizepolicy" }, { "minimumSize", "size" },
        { "maximumSize", "size" },  { "font", "font" },             { "windowTitle", "string" },
        { "toolTip", "string" },    { "whatsThis", "string" },      { "accessibleName", "string" },
        { "enabled", "bool" },      { "focusPolicy", "enum" },      { "accessibleDescription", "string" },
    };
    return properties;
}

const Properties &frameProperties()
{
    static const Properties properties { { "frameShape", "enum" }, { "frameShadow", "enum" }, { "lineWidth", "number" },
                                         { "midLineWidth", "number" } };
    return properties;
}

// Merges the inherited tables into own, the class's own properties. On a name in both, insert()
// lets the inherited kind replace the own one, so own cannot override. QLabel, for example, gets
// 12 widget, 4 frame and 6 own properties, 22 in all.
ClassRule widgetRule(std::initializer_list<std::reference_wrapper<const Properties>> inherited, Properties own, bool holdsWidgets = false)
{
    for (const Properties &properties : inherited)
        own.insert(properties);
    return { own, holdsWidgets };
}

} // namespace

// Kept apart from widgetRules(), so modal and sizeGripEnabled are allowed on the window alone.
const ClassRule &windowRule()
{
    static const ClassRule rule = widgetRule({ widgetProperties() }, { { "modal", "bool" }, { "sizeGripEnabled", "bool" } }, true);
    return rule;
}

// A widget that can show a document, a URL, an image or a link is not among them.
const QHash<QString, ClassRule> &widgetRules()
{
    // Only QWidget, QFrame and QGroupBox pass true and may hold widgets; the rest keep the
    // default, false.
    static const QHash<QString, ClassRule> rules {
        { "QWidget", widgetRule({ widgetProperties() }, {}, true) },
        { "QFrame", widgetRule({ widgetProperties(), frameProperties() }, {}, true) },
        { "QGroupBox", widgetRule({ widgetProperties() }, { { "title", "string" }, { "flat", "bool" }, { "alignment", "set" } }, true) },
        { "QLabel",
          widgetRule({ widgetProperties(), frameProperties() },
                     { { "text", "string" }, { "alignment", "set" }, { "wordWrap", "bool" }, { "margin", "number" },
                       { "indent", "number" }, { "buddy", "cstring" } }) },
        { "QComboBox",
          widgetRule({ widgetProperties() },
                     { { "editable", "bool" }, { "insertPolicy", "enum" }, { "sizeAdjustPolicy", "enum" },
                       { "minimumContentsLength", "number" }, { "maxVisibleItems", "number" }, { "frame", "bool" } }) },
        { "QCheckBox", widgetRule({ widgetProperties() }, { { "text", "string" }, { "checked", "bool" } }) },
        { "QPushButton",
          widgetRule({ widgetProperties() }, { { "text", "string" }, { "autoDefault", "bool" }, { "default", "bool" }, { "flat", "bool" } }) },
        { "QPlainTextEdit",
          widgetRule({ widgetProperties(), frameProperties() },
                     { { "readOnly", "bool" }, { "tabChangesFocus", "bool" }, { "lineWrapMode", "enum" }, { "placeholderText", "string" } }) },
        { "QDialogButtonBox",
          widgetRule({ widgetProperties() }, { { "standardButtons", "set" }, { "centerButtons", "bool" }, { "orientation", "enum" } }) },
    };
    return rules;
}

// Each table extends a copy of the one before: box has 6 properties, grid 8 and form 12. The
// statics must stay in this order, and a property added to box reaches all four layouts.
const QHash<QString, Properties> &layoutRules()
{
    static const Properties box { { "spacing", "number" },     { "leftMargin", "number" },   { "topMargin", "number" },
                                  { "rightMargin", "number" }, { "bottomMargin", "number" }, { "sizeConstraint", "enum" } };
    static const Properties grid = [] {
        Properties properties = box;
        properties.insert({ { "horizontalSpacing", "number" }, { "verticalSpacing", "number" } });
        return properties;
    }();
    static const Properties form = [] {
        Properties properties = grid;
        properties.insert({ { "fieldGrowthPolicy", "enum" }, { "rowWrapPolicy", "enum" }, { "labelAlignment", "set" },
                            { "formAlignment", "set" } });
        return properties;
    }();
    static const QHash<QString, Properties> rules { { "QVBoxLayout", box },
                                                    { "QHBoxLayout", box },
                                                    { "QGridLayout", grid },
                                                    { "QFormLayout", form } };
    return rules;
}

const Properties &spacerProperties()
{
    static const Properties properties { { "orientation", "enum" }, { "sizeType", "enum" }, { "sizeHint", "size" } };
    return properties;
}

const QHash<QString, ValueRule> &valueRules()
{
    // Parts come first, then attributes. An empty rule means one plain text without attributes;
    // string is also plain text but may have three attributes, while size needs its width and
    // height parts and takes no attributes.
    static const QHash<QString, ValueRule> rules {
        { "bool", {} },
        { "number", {} },
        { "enum", {} },
        { "set", {} },
        { "cstring", {} },
        { "string", { {}, { "notr", "comment", "extracomment" } } },
        { "rect", { { "x", "y", "width", "height" }, {} } },
        { "size", { { "width", "height" }, {} } },
        { "sizepolicy", { { "horstretch", "verstretch" }, { "hsizetype", "vsizetype" } } },
        { "font", { { "pointsize", "weight", "bold", "italic" }, {} } },
    };
    return rules;
}

bool isNumber(const QString &element)
{
    // Besides number itself, these are parts from valueRules(), so a new numeric part must be
    // added in both places. Of font's four parts, pointsize and weight are numbers, bold and
    // italic are not. An unlisted name gives false.
    static const QStringList numbers { "number", "x", "y", "width", "height", "horstretch", "verstretch", "pointsize", "weight" };
    return numbers.contains(element);
}

} // namespace forms
