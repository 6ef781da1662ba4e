/*
 * Turns a flat array of Row records into a widget tree. Build walks the rows once and keeps a
 * stack of frames. Container rows and Nest rows push a frame, End rows pop one, and every other
 * row is made or fetched, dressed from its Look, placed into the current frame and handed to its
 * Member. Stretch, gap, separator and radio-group rows change the current frame without making a
 * widget. Build returns the first widget made at the base level, which is normally the outermost
 * container.
 */
#include "gui/widgets/FormRows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace form {

void Member::Fill(QWidget *widget) const
{
    // m_set returns false when the member's pointer type does not fit the widget; the program then
    // stops, naming the widget.
    if (m_set && !m_set(m_slot, widget))
        qFatal("form row: the member's type does not match the widget of %s",
               qPrintable(widget->objectName()));
}

namespace {

QString U(const char *text) { return QString::fromUtf8(text); }

// The container the next rows go into.
struct Frame {
    QWidget *widget = nullptr;
    QLayout *layout = nullptr;
    // The group that new radio buttons join after a RadioGroup row. Nested layouts keep it, while
    // new containers start without one.
    QButtonGroup *radios = nullptr;
};

// This depends on the enum order: every kind from Group to Tabs opens a frame.
bool IsContainer(Kind kind) { return kind >= Kind::Group && kind <= Kind::Tabs; }

// Kinds not listed get no layout, including plain Group, ToolBar and Tabs. Their children are
// placed through the widget instead.
QLayout *NewLayout(Kind kind, QWidget *owner)
{
    switch (kind) {
    case Kind::GroupV:
    case Kind::SheetV:
        return new QVBoxLayout(owner);
    case Kind::SheetH:
    case Kind::GroupH:
    case Kind::Strip:
        return new QHBoxLayout(owner);
    case Kind::Column:
        return new QVBoxLayout(owner);
    case Kind::GroupGrid:
    case Kind::SheetGrid:
        return new QGridLayout(owner);
    case Kind::SheetForm:
        return new QFormLayout(owner);
    default:
        return nullptr;
    }
}

QWidget *NewWidget(const Row &row, QWidget *parent)
{
    const QString caption = U(row.caption);
    switch (row.kind) {
    case Kind::Label:
        return new QLabel(caption, parent);
    case Kind::Edit:
        return new QLineEdit(parent);
    case Kind::Combo: {
        auto *combo = new QComboBox(parent);
        if (!caption.isEmpty())
            combo->addItems(caption.split(QLatin1Char('\n')));
        return combo;
    }
    case Kind::TabBar: {
        auto *bar = new QTabBar(parent);
        for (const QString &tab : caption.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            bar->addTab(tab);
        return bar;
    }
    case Kind::TreeView: {
        auto *view = new QTreeView(parent);
        view->setRootIsDecorated(false);
        return view;
    }
    case Kind::Check:
        return new QCheckBox(caption, parent);
    case Kind::Radio:
        return new QRadioButton(caption, parent);
    case Kind::Button:
        return new QPushButton(caption, parent);
    case Kind::ToolButton: {
        auto *button = new QToolButton(parent);
        button->setText(caption);
        return button;
    }
    case Kind::DateTime: {
        auto *picker = new QDateTimeEdit(parent);
        picker->setCalendarPopup(true);
        return picker;
    }
    case Kind::Date: {
        auto *picker = new QDateEdit(parent);
        picker->setDisplayFormat("yyyy-MM-dd");
        picker->setCalendarPopup(true);
        return picker;
    }
    case Kind::Tree: {
        auto *tree = new QTreeWidget(parent);
        tree->setRootIsDecorated(false);
        return tree;
    }
    case Kind::Table:
        return new QTableWidget(parent);
    case Kind::Progress:
        return new QProgressBar(parent);
    case Kind::List:
        return new QListWidget(parent);
    case Kind::Group:
    case Kind::GroupV:
    case Kind::GroupH:
    case Kind::GroupGrid:
        return new QGroupBox(caption, parent);
    case Kind::ToolBar:
        return new QToolBar(parent);
    case Kind::Tabs:
        return new QTabWidget(parent);
    default:
        return new QWidget(parent);
    }
}

void Dress(QWidget *widget, const Row &row)
{
    const Look &look = row.look;
    // An empty name leaves the object name as it is.
    if (*row.name)
        widget->setObjectName(QString::fromLatin1(row.name));
    if (look.minWidth > 0)
        widget->setMinimumWidth(look.minWidth);
    if (look.fixedWidth > 0)
        widget->setFixedWidth(look.fixedWidth);
    // This comes after minWidth, so the text's width plus 4 pixels wins over it.
    if (look.widthOfText)
        widget->setMinimumWidth(widget->fontMetrics().horizontalAdvance(U(look.widthOfText)) + 4);
    if (look.maxWidth > 0)
        widget->setMaximumWidth(look.maxWidth);
    const unsigned flags = look.flags;
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // Editability changes only when one of the two flags is set; with neither, the combo keeps
        // its default.
        if (flags & (Editable | NotEditable))
            combo->setEditable(flags & Editable);
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget); button && (flags & Checked))
        button->setChecked(true);
    if (auto *button = qobject_cast<QToolButton *>(widget)) {
        if (flags & TextUnderIcon)
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        if (flags & AutoRaise)
            button->setAutoRaise(true);
    }
    if (auto *button = qobject_cast<QPushButton *>(widget); button && (flags & NoAutoDefault))
        button->setAutoDefault(false);
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (flags & WordWrap)
            label->setWordWrap(true);
        if (flags & AlignRight)
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // This comes after AlignRight, so centring wins when both flags are set.
        if (flags & AlignCenter)
            label->setAlignment(Qt::AlignCenter);
    }
    if (auto *picker = qobject_cast<QDateTimeEdit *>(widget); picker && (flags & DayFormat))
        picker->setDisplayFormat("yyyy-MM-dd");
    if (auto *label = qobject_cast<QLabel *>(widget); label && (flags & Framed))
        label->setFrameShape(QFrame::StyledPanel);
    if (flags & Expanding)
        widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (flags & Disabled)
        widget->setEnabled(false);
}

void PlaceWidget(const Frame &frame, QWidget *widget, const Row &row)
{
    const Place &p = row.place;
    // A negative row leaves the widget unplaced, a child of the frame's widget only.
    if (p.row < 0)
        return;
    // The frame's layout is tried first. Tool bars, status bars and tab widgets come from kinds
    // without a layout, so they fall through to the widget checks.
    if (auto *grid = qobject_cast<QGridLayout *>(frame.layout))
        grid->addWidget(widget, p.row, p.column, p.rowSpan, p.columnSpan, p.align);
    else if (auto *formLayout = qobject_cast<QFormLayout *>(frame.layout)) {
        if (p.formLabel)
            formLayout->addRow(U(p.formLabel), widget);
        else
            formLayout->addRow(widget);
    }
    else if (auto *box = qobject_cast<QBoxLayout *>(frame.layout))
        box->addWidget(widget, p.stretch, p.align);
    else if (auto *bar = qobject_cast<QToolBar *>(frame.widget))
        bar->addWidget(widget);
    else if (auto *status = qobject_cast<QStatusBar *>(frame.widget))
        status->addWidget(widget, p.stretch);
    else if (auto *tabs = qobject_cast<QTabWidget *>(frame.widget))
        tabs->addTab(widget, U(row.caption));
}

void PlaceLayout(const Frame &frame, QLayout *layout, const Row &row)
{
    const Place &p = row.place;
    if (auto *grid = qobject_cast<QGridLayout *>(frame.layout))
        grid->addLayout(layout, p.row, p.column, p.rowSpan, p.columnSpan, p.align);
    else if (auto *formLayout = qobject_cast<QFormLayout *>(frame.layout)) {
        if (p.formLabel)
            formLayout->addRow(U(p.formLabel), layout);
        else
            formLayout->addRow(layout);
    }
    else if (auto *box = qobject_cast<QBoxLayout *>(frame.layout))
        box->addLayout(layout, p.stretch);
}

// A layout item of the row, in the frame; false when the row is no layout item.
bool AddLayoutItem(std::vector<Frame> &frames, const Row &row)
{
    Frame &frame = frames.back();
    switch (row.kind) {
    case Kind::End:
        // The base frame is never popped, so an extra End row does nothing.
        if (frames.size() > 1)
            frames.pop_back();
        return true;
    case Kind::Stretch:
    case Kind::Gap:
        if (auto *box = qobject_cast<QBoxLayout *>(frame.layout))
            box->addStretch(row.kind == Kind::Gap ? 0 : std::max(row.place.stretch, 1));
        return true;
    case Kind::Separator:
        if (auto *bar = qobject_cast<QToolBar *>(frame.widget))
            bar->addSeparator();
        return true;
    case Kind::RadioGroup:
        // The group is owned by the frame's widget and replaces any earlier group for the radios
        // that follow.
        frame.radios = new QButtonGroup(frame.widget);
        return true;
    case Kind::NestH:
    case Kind::NestV:
    case Kind::NestGrid: {
        QLayout *nested = row.kind == Kind::NestH   ? static_cast<QLayout *>(new QHBoxLayout)
                          : row.kind == Kind::NestV ? static_cast<QLayout *>(new QVBoxLayout)
                                                    : new QGridLayout;
        PlaceLayout(frame, nested, row);
        // The nested frame keeps the same widget, so children are parented to it and radios keep
        // joining the same group.
        const Frame inner{frame.widget, nested, frame.radios};
        frames.push_back(inner);
        return true;
    }
    default:
        return false;
    }
}

// The layout a container row holds its rows in.
QLayout *ContainerLayout(QWidget *widget, const Row &row)
{
    QLayout *inner = NewLayout(row.kind, widget);
    // Each set bit n of stretchColumns gives grid column n a stretch of 1. For example, 0b101
    // stretches columns 0 and 2.
    if (auto *grid = qobject_cast<QGridLayout *>(inner))
        for (int column = 0; column < 32; ++column)
            if (row.look.stretchColumns & (1u << column))
                grid->setColumnStretch(column, 1);
    if (row.kind == Kind::Strip || row.kind == Kind::Column) {
        // Strips and columns get no side margins, and 1 pixel top and bottom only with
        // ThinMargins.
        const int thin = (row.look.flags & ThinMargins) ? 1 : 0;
        inner->setContentsMargins(0, thin, 0, thin);
    }
    return inner;
}

} // namespace

QWidget *Build(std::span<const Row> rows, QWidget *parent, QLayout *layout)
{
    // The base frame is the caller's parent and layout; either may be null.
    std::vector<Frame> frames{{parent, layout, nullptr}};
    QWidget *first = nullptr;
    for (const Row &row : rows) {
        if (AddLayoutItem(frames, row))
            continue;
        const Frame &frame = frames.back();
        // A tab widget's sheets have no parent until they become its pages.
        const bool page = qobject_cast<QTabWidget *>(frame.widget) && !frame.layout;
        QWidget *widget = row.kind == Kind::Placed ? row.member.Get()
                                                   : NewWidget(row, page ? nullptr : frame.widget);
        if (!widget)
            continue; // a widget made elsewhere that is not there
        Dress(widget, row);
        if (auto *radio = qobject_cast<QRadioButton *>(widget); radio && frame.radios)
            frame.radios->addButton(radio);
        // This returns null for every kind that is not a container with its own layout.
        QLayout *inner = ContainerLayout(widget, row);
        // Hidden before it is placed: a tool bar then keeps its action hidden too.
        if (row.look.flags & Hidden)
            widget->hide();
        PlaceWidget(frame, widget, row);
        row.member.Fill(widget);
        if (!first && frames.size() == 1)
            first = widget;
        // The container is pushed only after it has been placed in the outer frame, so the rows
        // that follow go inside it.
        if (IsContainer(row.kind))
            frames.push_back({widget, inner, nullptr});
    }
    return first;
}

} // namespace form
