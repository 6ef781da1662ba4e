// Helpers for the report-style lists: columns, check marks, sorting and
// column widths; the order of two texts is the sort key's (foundation/ListSortKey.h).
#pragma once
#include "foundation/ListSortKey.h"

#include <functional>
#include <string>

class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

// Helpers for the program's report-style lists: flat QTreeWidgets whose rows
// may carry a check box in the first column. Column 0 holds a row's caption;
// sub-item k is column k + 1. Main thread only; nothing is kept between calls.

// Appends one column with the caption, sized to fit it. A view that still
// has only Qt's unnamed default column gets that column instead.
void AddListColumn(QTreeWidget *view, const std::string &caption);
// One column per comma-separated caption, empty captions kept.
void AddListColumns(QTreeWidget *view, const std::string &captions);

// A row without a check box counts as checked.
bool IsItemChecked(const QTreeWidgetItem *item);
void SetItemChecked(QTreeWidgetItem *item, bool checked);

void CheckAllItems(QTreeWidget *view);
void InvertItemChecks(QTreeWidget *view);
int CountCheckedItems(const QTreeWidget *view);

// Order of two rows for a sort on column |sortCode| (1 = caption column),
// descending when sortCode is negative: dates ("YYYY-MM-DD") and numbers
// (with "," ignored) by value, numbers before texts in both directions, texts
// by their CP950 bytes. sortCode is never 0.
int CompareItem(const QTreeWidgetItem *item1, const QTreeWidgetItem *item2, int sortCode);

// Fits every column to its widest text (header included) plus "XXXX".
void AutoResizeColumns(QTreeWidget *view);
// The same for a list over a model, from the header, the first sampleRows
// rows and a few of the last.
void AutoResizeColumns(QTreeView *view, int sampleRows);

// Sorts the rows by compare(item1, item2, data) < 0, keeping rows that compare
// equal in their order; the selection and the current row follow their rows.
using ListItemCompare = std::function<int(const QTreeWidgetItem *, const QTreeWidgetItem *, int)>;
void CustomSort(QTreeWidget *view, const ListItemCompare &compare, int data);
