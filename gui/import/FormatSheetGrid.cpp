// The format sheet's mapping grid: filled from the format, edited in place
// with the conversion box, read back for the save and the sample workbook.
#include "gui/import/FormatSheet.h"

#include "import/WaybillEx.h"

#include "platform/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace {

// The caption cell of each filled row holds the index of its format entry under this role; a row
// without it, such as the single blank row, is skipped by SaveFormat.
constexpr int kIndexRole = Qt::UserRole;

// True only for one or two ASCII letters, as "b" or "AB"; an empty text, three letters or any
// digit or sign gives false.
bool IsColumnLetters(const QString &text)
{
    if (text.isEmpty() || text.size() > 2)
        return false;
    for (QChar c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

// Every item is enabled and selectable; the editable flag adds only in-place editing.
QTableWidgetItem *GridItem(const std::string &text, bool editable)
{
    auto *item = new QTableWidgetItem(Q(text));
    item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                            : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

void TFormatSheet::ResetTermGrid()
{
    m_fillingTermGrid = true;
    FactorComboBox->hide();
    // Dropping to zero rows first clears every item, so the single row left after the column count
    // is set is empty and carries no index.
    TermStringGrid->setRowCount(0);
    TermStringGrid->setColumnCount(3);
    TermStringGrid->setRowCount(1);
    m_fillingTermGrid = false;
}

// Entries for which GetBool of their name is true get no row, so a grid row and its format index
// can differ; the index is kept on the caption. Only the expression column is editable; the code
// column changes through the conversion box. With no entry shown, one empty row is left.
void TFormatSheet::FillTermGrid()
{
    const TWaybillEx &format = Format();
    m_fillingTermGrid = true;
    TermStringGrid->setRowCount(0);
    for (std::int32_t i = 0; i < format.Count(); ++i) {
        if (format.GetBool(format.Names(i)))
            continue;
        const int row = TermStringGrid->rowCount();
        TermStringGrid->insertRow(row);
        auto *caption = GridItem(format.ValueFromIndex(i), false);
        caption->setData(kIndexRole, int(i));
        caption->setTextAlignment(Qt::AlignCenter);
        caption->setBackground(TermStringGrid->palette().window());
        TermStringGrid->setItem(row, 0, caption);
        TermStringGrid->setItem(row, 1, GridItem(format.GetExpress(i), true));
        TermStringGrid->setItem(row, 2, GridItem(format.GetCode(i), false));
    }
    if (TermStringGrid->rowCount() == 0)
        TermStringGrid->setRowCount(1);
    m_fillingTermGrid = false;
}

void TFormatSheet::FieldTabSheetResize(QObject *)
{
    FactorComboBox->hide();
    // The page's width: the grid's own is not laid out yet when this runs.
    const int columns = TermStringGrid->columnCount();
    // The client width left after the scroll bar, both frames and a margin of 24.
    const int client = contentsRect().width() - TermStringGrid->verticalScrollBar()->sizeHint().width()
        - 2 * TermStringGrid->frameWidth() - 24;
    // With three columns, a page 600 wide, a scroll bar of 17 and a frame of 1: client is 557, 557
    // / 3 is 185 by integer division, minus 4.5 gives 180 per column; no column goes under 40.
    const int width = int(client / columns - 1 * columns * 1.5);
    for (int c = 0; c < columns; ++c)
        TermStringGrid->setColumnWidth(c, std::max(width, 40));
}

void TFormatSheet::SaveFormat(const std::string &name)
{
    std::vector<TFormatEdit> edits;
    for (int row = 0; row < TermStringGrid->rowCount(); ++row) {
        const QTableWidgetItem *caption = TermStringGrid->item(row, 0);
        // Rows without an index on their caption are not part of the format and are left out of
        // the save.
        if (!caption || !caption->data(kIndexRole).isValid())
            continue;
        const auto text = [&](int column) {
            const QTableWidgetItem *item = TermStringGrid->item(row, column);
            return item ? item->text().toStdString() : std::string();
        };
        edits.push_back({caption->data(kIndexRole).toInt(), text(1), text(2)});
    }
    // The header box's state goes to the save with the edits.
    Commands().Save(name, Format(), edits, cbxFirstHeader->isChecked());
}

void TFormatSheet::TermStringGridSelectCell(QObject *, int column, int row, bool &canSelect)
{
    // Edits are switched off first, so only column 1 can be typed into; column 2 takes its value
    // from the conversion box.
    TermStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid is given the row counted from one, so row 0 maps to no grid row and selects nothing
    // to edit.
    const int modelRow = row - 1;
    if (modelRow >= 0) {
        if (column == 1) {
            TermStringGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                            | QAbstractItemView::EditKeyPressed
                                            | QAbstractItemView::AnyKeyPressed);
            TermStringGrid->setFocus();
        } else if (column == 2) {
            if (const QTableWidgetItem *item = TermStringGrid->item(modelRow, column)) {
                // A code the box does not offer gives index -1, which leaves the box with no
                // choice, and FactorComboBoxExit then writes nothing back.
                FactorComboBox->setCurrentIndex(FactorComboBox->findText(item->text(), Qt::MatchExactly));
                ShowFactorComboBox(FactorComboBox, TermStringGrid->visualItemRect(item));
            }
        }
    }
    canSelect = true;
    const QTableWidgetItem *item = modelRow >= 0 ? TermStringGrid->item(modelRow, column) : nullptr;
    TermEditCell[0] = column;
    // The row is kept as given, not the shifted grid row.
    TermEditCell[1] = row;
    TermEditText = item ? item->text().toStdString() : std::string();
    // Each selection also wraps any bare column letters in the expression column.
    WrapColumnReferences();
}

void TFormatSheet::ShowFactorComboBox(QComboBox *box, const QRect &cellRect)
{
    // The cell's rectangle is in viewport coordinates; it is mapped to the box's parent, moved and
    // grown by one pixel, then raised above the grid and focused so the keys go to it.
    const QPoint topLeft = TermStringGrid->viewport()->mapTo(box->parentWidget(), cellRect.topLeft());
    box->setGeometry(QRect(topLeft + QPoint(1, 1), cellRect.size() + QSize(1, 1)));
    box->show();
    box->raise();
    box->setFocus();
}

void TFormatSheet::FactorComboBoxExit(QObject *)
{
    // When the box is already hidden nothing happens, so an Enter followed by the loss of focus
    // writes the choice only once.
    if (FactorComboBox->isHidden())
        return;
    QTableWidgetItem *item = TermStringGrid->currentItem();
    if (item && item->column() == 2 && FactorComboBox->currentIndex() >= 0) {
        m_fillingTermGrid = true;
        item->setText(FactorComboBox->currentText());
        m_fillingTermGrid = false;
    }
    FactorComboBox->hide();
    TermStringGrid->setFocus();
}

void TFormatSheet::FactorComboBoxKeyPress(QObject *sender, char &key)
{
    // Enter (13) writes the choice through FactorComboBoxExit; Escape (27) hides the box and drops
    // the choice; other keys are left alone.
    if (key == 13) {
        FactorComboBoxExit(sender);
    } else if (key == 27) {
        FactorComboBox->hide();
        TermStringGrid->setFocus();
    }
}

void TFormatSheet::WrapColumnReferences()
{
    m_fillingTermGrid = true;
    for (int row = 0; row < TermStringGrid->rowCount(); ++row) {
        QTableWidgetItem *item = TermStringGrid->item(row, 1);
        if (item && IsColumnLetters(item->text()))
            item->setText("%" + item->text().toUpper() + "%");
    }
    m_fillingTermGrid = false;
}

bool TFormatSheet::IsInTermGrid(const QWidget *widget) const
{
    // Parents are walked, so the grid's viewport, its cell editor or any child of the box count as
    // inside.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == TermStringGrid || w == FactorComboBox)
            return true;
    return false;
}

void TFormatSheet::TermFocusChanged(QWidget *old, QWidget *now)
{
    const bool wasIn = m_inTermGrid;
    m_inTermGrid = IsInTermGrid(now);
    // Enter fires only when the focus comes from outside the grid; exit fires only when it moves
    // to another widget, not when the application loses the focus and the new widget is null.
    if (!wasIn && m_inTermGrid && !IsInTermGrid(old))
        TermStringGridEnter(TermStringGrid);
    else if (wasIn && !m_inTermGrid && now)
        TermStringGridExit(TermStringGrid);
}

void TFormatSheet::TermStringGridEnter(QObject *)
{
    m_termChangeColumn = -1;
    m_termChangeRow = -1;
}

void TFormatSheet::TermStringGridSetEditText(QObject *, int column, int row, const std::string &)
{
    // After TermStringGridEnter both are -1, so the first edit is always kept; a later edit
    // sharing its column or its row leaves the kept cell as it is.
    if (column != m_termChangeColumn && row != m_termChangeRow) {
        m_termChangeColumn = column;
        m_termChangeRow = row;
    }
}

void TFormatSheet::TermStringGridExit(QObject *)
{
    // Leaving the grid without an edit asks nothing; otherwise the save is offered, the record
    // cleared and the focus moved to the sheet.
    if (m_termChangeColumn == -1 && m_termChangeRow == -1)
        return;
    ConfirmSaveFormat();
    m_termChangeColumn = -1;
    m_termChangeRow = -1;
    setFocus();
}

void TFormatSheet::btnExportExcelClick(QObject *)
{
    std::vector<TSampleColumn> rows;
    // Every grid row makes one sample column, the blank row too, with empty texts where an item is
    // missing.
    for (int row = 0; row < TermStringGrid->rowCount(); ++row) {
        const QTableWidgetItem *caption = TermStringGrid->item(row, 0);
        const QTableWidgetItem *express = TermStringGrid->item(row, 1);
        rows.push_back({caption ? caption->text().toStdString() : std::string(),
                        express ? express->text().toStdString() : std::string()});
    }
    Commands().ExportSample(TemplateComboBox->currentText().toStdString(), rows);
}
