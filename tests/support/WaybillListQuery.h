// The waybill page's query as a user runs it: a tab of the list, every date, the query button.
#pragma once

#include "WindowDriver.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/list/WaybillListPage.h"

#include <QPushButton>
#include <QTabBar>

class TMainFormCore;

namespace driver {

// Picks the list's tab (0 unprinted, 1 printed, 2 cancelled) and drops the date
// filter, in the window or in the list panel alone.
inline void ChooseListTab(const QObject &list, int tab)
{
    Find<QTabBar>(list, "TabControl1")->setCurrentIndex(tab);
    Check(list, "QueryCheckBox1", false);
}

// Defined apart, so that only the suites that build the window depend on it.
void RunListQuery(TMainFormCore &form);

inline void RunListQuery(TWaybillListPanel &panel) { Click(panel, "WaybillQueryButton"); }

} // namespace driver
