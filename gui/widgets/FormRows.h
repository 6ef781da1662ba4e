// A form as data: one row per widget (object name, caption, kind, place in its layout, the member it fills).
#pragma once

// The kinds a row builds, complete, so that a row's member of any of them can be filled.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <span>

class QLayout;

namespace form {

enum class Kind {
    // Controls; the caption is their text.
    Label,
    Edit,
    Combo,      // the caption's lines are its items
    TabBar,     // the caption's lines are its tabs
    Check,
    Radio,
    Button,
    ToolButton,
    DateTime,   // a date-time edit with a calendar
    Date,       // a date edit with a calendar, shown as yyyy-MM-dd
    Tree,       // a tree widget without root decoration
    TreeView,   // a tree view without root decoration
    Table,
    Progress,
    List,       // a list widget
    Plain,      // an empty widget
    Placed,     // a widget made elsewhere (of a class of its own), taken from the row's member
    // Containers: the rows up to their End go inside; the caption is a group's title or a tab's text.
    Group,      // no layout: its owner places what it holds
    GroupV,
    GroupH,
    GroupGrid,
    Sheet,      // a widget (a tab sheet, a panel) with no layout
    SheetV,     // a widget with a layout
    SheetH,
    SheetGrid,
    SheetForm,
    Strip,      // a row of controls in a widget of its own, no margins
    Column,     // a column of controls in a widget of its own, no margins
    NestH,      // a row layout inside the enclosing layout
    NestV,
    NestGrid,
    ToolBar,
    Tabs,
    End,
    // Layout items.
    Stretch,    // a stretch in a row or column layout, by the place's stretch factor (at least 1)
    Gap,        // a stretch of factor 0: it shares the spare room with the expanding controls
    Separator,  // a tool bar's separator
    RadioGroup, // the radios after it, up to the next one or the container's end, exclude each other
};

// Where a row sits in its container's layout.
struct Place {
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    int stretch = 0;
    Qt::Alignment align = {};
    const char *formLabel = nullptr; // the caption of a form layout's row
};

// In a grid.
constexpr Place At(int row, int column, int rowSpan = 1, int columnSpan = 1, Qt::Alignment align = {})
{
    return {row, column, rowSpan, columnSpan, 0, align, nullptr};
}
// In a row or column, with a stretch factor.
constexpr Place Grow(int stretch) { return {0, 0, 1, 1, stretch, {}, nullptr}; }
// In no layout: its owner places it.
constexpr Place Loose() { return {-1, 0, 1, 1, 0, {}, nullptr}; }
// In a form layout, beside its caption ("" for none); a row's default place there spans both columns.
constexpr Place Beside(const char *label) { return {0, 0, 1, 1, 0, {}, label}; }

enum Flag : unsigned {
    Hidden = 1u << 0,
    Checked = 1u << 1,
    Editable = 1u << 2,
    WordWrap = 1u << 3,
    AlignRight = 1u << 4,   // right and vertically centred
    AlignCenter = 1u << 5,
    NoAutoDefault = 1u << 6,
    Disabled = 1u << 7,
    DayFormat = 1u << 8,    // yyyy-MM-dd
    ThinMargins = 1u << 9,  // a strip with one pixel above and below
    NotEditable = 1u << 10, // a combo box that says so
    TextUnderIcon = 1u << 11,
    AutoRaise = 1u << 12,   // a tool button drawn flat, as a tool bar's own buttons are
    Expanding = 1u << 13,   // takes the spare width of its row
    Framed = 1u << 14,      // a label in a panel's frame
};

// What a row sets beyond its caption.
struct Look {
    int minWidth = 0;
    int fixedWidth = 0;
    int maxWidth = 0;
    unsigned flags = 0;
    unsigned stretchColumns = 0;        // a grid's columns (bit i: column i) that share the spare width
    const char *widthOfText = nullptr;  // at least as wide as this text, plus 4 pixels
};

// The settings sheets' common looks: a caption right of its edit, a sheet's button of at least 96 pixels.
inline constexpr Look kSheetCaption{.flags = AlignRight};
inline constexpr Look kSheetButton{.minWidth = 96};

// The member a row's widget is stored in, of whatever widget type it has.
class Member {
public:
    Member() = default;
    template <typename T>
    Member(T *&slot) : m_slot(&slot), m_set(&Set<T>), m_get(&Get<T>) {} // NOLINT: rows name members plainly
    void Fill(QWidget *widget) const;
    QWidget *Get() const { return m_get ? m_get(m_slot) : nullptr; }

private:
    template <typename T> static bool Set(void *slot, QWidget *widget)
    {
        auto *typed = dynamic_cast<T *>(widget);
        *static_cast<T **>(slot) = typed;
        return typed != nullptr;
    }
    template <typename T> static QWidget *Get(void *slot) { return *static_cast<T **>(slot); }
    void *m_slot = nullptr;
    bool (*m_set)(void *, QWidget *) = nullptr;
    QWidget *(*m_get)(void *) = nullptr;
};

struct Row {
    const char *name = "";    // object name ("" for none)
    const char *caption = ""; // UTF-8
    Kind kind = Kind::Plain;
    Place place = {};
    Member member = {};
    Look look = {};
};

// A widget of a class of its own, with its object name set, as the window's parts are found by name.
template <typename T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Builds the rows into the layout of `parent` (or into `parent` itself when it is a tool bar, a
// status bar or a tab widget, or with no place when it is none of them). Returns the first widget
// built at the top level.
QWidget *Build(std::span<const Row> rows, QWidget *parent = nullptr, QLayout *layout = nullptr);

} // namespace form
