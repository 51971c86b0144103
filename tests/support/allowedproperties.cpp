#include "tests/support/allowedproperties.h"

#include "tests/support/formedits.h"

#include <QTest>

void allowedPropertyTable()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QByteArray>("property");

    // A property that the form does not set yet, on the object of that name.
    const auto add = [](const char *file, const char *object, const char *property, const QByteArray &value) {
        QTest::addRow("%s on %s", property, object)
            << file << withInside(builtInForm(file), object, propertyElement(property, value)) << object << QByteArray(property);
    };
    // A property that the form sets, with another value.
    const auto change = [](const char *file, const char *object, const char *property, const QByteArray &from, const QByteArray &to) {
        const QByteArray name = "<property name=\"" + QByteArray(property) + "\">";
        QTest::addRow("%s on %s", property, object)
            << file << builtInForm(file).replace(QByteArray(name + from), QByteArray(name + to)) << object << QByteArray(property);
    };
    const auto onDialog = [&add](const char *object, const char *property, const QByteArray &value) {
        add("tolvane.ui", object, property, value);
    };
    const auto onAbout = [&add](const char *object, const char *property, const QByteArray &value) {
        add("about.ui", object, property, value);
    };
    // Every widget.
    onAbout("label_version", "geometry", "<rect><x>0</x><y>0</y><width>90</width><height>30</height></rect>");
    onDialog("pushButton_about", "sizePolicy",
             "<sizepolicy hsizetype=\"Expanding\" vsizetype=\"Fixed\"><horstretch>1</horstretch><verstretch>0</verstretch></sizepolicy>");
    onDialog("pushButton_go", "minimumSize", "<size><width>120</width><height>0</height></size>");
    onDialog("pushButton_go", "maximumSize", "<size><width>300</width><height>60</height></size>");
    // As large as Designer writes it.
    onDialog("Tolvane", "maximumSize", "<size><width>16777215</width><height>600</height></size>");
    onAbout("label_version", "font", "<font><pointsize>7</pointsize><bold>true</bold><italic>true</italic><weight>75</weight></font>");
    onDialog("groupBox_options", "windowTitle", "<string>Options</string>");
    onDialog("pushButton_about", "toolTip", "<string>Who made this</string>");
    onDialog("checkBox_sudo", "whatsThis", "<string>Runs the command as root</string>");
    onDialog("checkBox_sudo", "accessibleName", "<string>sudo</string>");
    onDialog("checkBox_sudo", "accessibleDescription", "<string>Runs the command as root</string>");
    onDialog("checkBox_sudo", "enabled", "<bool>false</bool>");
    onDialog("pushButton_about", "focusPolicy", "<enum>Qt::NoFocus</enum>");
    // The window.
    onAbout("About", "modal", "<bool>true</bool>");
    onDialog("Tolvane", "sizeGripEnabled", "<bool>true</bool>");
    // Frames: the label and the status area.
    onAbout("label_version", "frameShape", "<enum>QFrame::Box</enum>");
    onDialog("plainTextEdit_status", "frameShadow", "<enum>QFrame::Raised</enum>");
    onDialog("plainTextEdit_status", "lineWidth", "<number>3</number>");
    onDialog("plainTextEdit_status", "midLineWidth", "<number>2</number>");
    // Their own.
    change("tolvane.ui", "groupBox_options", "title", "<string>Options</string>", "<string>Choices</string>");
    onDialog("groupBox_options", "flat", "<bool>true</bool>");
    onDialog("groupBox_options", "alignment", "<set>Qt::AlignRight</set>");
    change("tolvane.ui", "label_destination", "text", "<string>&amp;Destination:</string>", "<string>&amp;Where:</string>");
    onDialog("label_destination", "alignment", "<set>Qt::AlignRight|Qt::AlignVCenter</set>");
    onDialog("label_destination", "wordWrap", "<bool>true</bool>");
    onDialog("label_destination", "margin", "<number>4</number>");
    onDialog("label_destination", "indent", "<number>6</number>");
    change("tolvane.ui", "comboBox_destination", "editable", "<bool>true</bool>", "<bool>false</bool>");
    change("tolvane.ui", "comboBox_destination", "insertPolicy", "<enum>QComboBox::NoInsert</enum>", "<enum>QComboBox::InsertAtTop</enum>");
    change("tolvane.ui", "comboBox_destination", "sizeAdjustPolicy", "<enum>QComboBox::AdjustToMinimumContentsLengthWithIcon</enum>",
           "<enum>QComboBox::AdjustToContents</enum>");
    change("tolvane.ui", "comboBox_destination", "minimumContentsLength", "<number>32</number>", "<number>12</number>");
    onDialog("comboBox_destination", "maxVisibleItems", "<number>20</number>");
    onDialog("comboBox_destination", "frame", "<bool>false</bool>");
    change("tolvane.ui", "checkBox_sudo", "text", "<string>Run with &amp;sudo</string>", "<string>As &amp;root</string>");
    onDialog("checkBox_sudo", "checked", "<bool>true</bool>");
    change("tolvane.ui", "pushButton_go", "text", "<string>&amp;Run</string>", "<string>&amp;Go</string>");
    onDialog("pushButton_go", "autoDefault", "<bool>false</bool>");
    change("tolvane.ui", "pushButton_go", "default", "<bool>true</bool>", "<bool>false</bool>");
    onDialog("pushButton_go", "flat", "<bool>true</bool>");
    change("tolvane.ui", "plainTextEdit_status", "readOnly", "<bool>true</bool>", "<bool>false</bool>");
    change("tolvane.ui", "plainTextEdit_status", "tabChangesFocus", "<bool>true</bool>", "<bool>false</bool>");
    onDialog("plainTextEdit_status", "lineWrapMode", "<enum>QPlainTextEdit::NoWrap</enum>");
    onDialog("plainTextEdit_status", "placeholderText", "<string>Nothing yet</string>");
    change("about.ui", "buttonBox", "standardButtons", "<set>QDialogButtonBox::Close</set>", "<set>QDialogButtonBox::Ok</set>");
    change("about.ui", "buttonBox", "centerButtons", "<bool>true</bool>", "<bool>false</bool>");
    onAbout("buttonBox", "orientation", "<enum>Qt::Vertical</enum>");
    // Layouts.
    onDialog("layout_main", "spacing", "<number>12</number>");
    onDialog("layout_main", "sizeConstraint", "<enum>QLayout::SetFixedSize</enum>");
    onDialog("layout_choice", "horizontalSpacing", "<number>14</number>");
    onDialog("layout_choice", "verticalSpacing", "<number>3</number>");
    change("tolvane.ui", "layout_choice", "fieldGrowthPolicy", "<enum>QFormLayout::AllNonFixedFieldsGrow</enum>",
           "<enum>QFormLayout::FieldsStayAtSizeHint</enum>");
    onDialog("layout_choice", "rowWrapPolicy", "<enum>QFormLayout::WrapAllRows</enum>");
    onDialog("layout_choice", "labelAlignment", "<set>Qt::AlignRight</set>");
    onDialog("layout_choice", "formAlignment", "<set>Qt::AlignHCenter|Qt::AlignTop</set>");
}

void allowedBuilderPropertyTable()
{
    QTest::addColumn<QByteArray>("form");

    const auto onDialog = [](const char *object, const char *property, const QByteArray &value) {
        QTest::addRow("%s on %s", property, object) << withInside(builtInForm("tolvane.ui"), object, propertyElement(property, value));
    };
    onDialog("label_command", "buddy", "<cstring>comboBox_destination</cstring>");
    for (const char *margin : { "leftMargin", "topMargin", "rightMargin", "bottomMargin" })
        onDialog("layout_main", margin, "<number>2</number>");
    onDialog("layout_options", "horizontalSpacing", "<number>14</number>");
    onDialog("layout_options", "verticalSpacing", "<number>3</number>");
    onDialog("spacer_buttons", "sizeType", "<enum>QSizePolicy::Fixed</enum>");
    onDialog("spacer_buttons", "orientation", "<enum>Qt::Vertical</enum>");
    onDialog("spacer_buttons", "sizeHint", "<size><width>20</width><height>10</height></size>");
}
