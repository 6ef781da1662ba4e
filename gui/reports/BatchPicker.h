// The print-batch pickers of the report and waybill pages: filling one and knowing when it opens.
#pragma once
#include "platform/MessageBox.h"

#include <string>

class QComboBox;
class QDate;
class QEvent;
class QTabWidget;
class TWaybillDb;

// Fills the picker with the day's batches, the first chosen. A day without a
// batch leaves it empty and closed and says so; false then.
bool FillBatchPicker(QComboBox &picker, TWaybillDb &db, const std::string &account, const QDate &day,
                     bool everyAccount, bool showAccount, const platform::BoxShower &showBox);

// The tabs above a batch picker: the active one black, the others grey.
void StyleGroupTabs(QTabWidget &tabs);

// True for the click or key (F4, Space, Alt+Down) that opens a combo box's list.
bool OpensDropDown(const QEvent &event);
