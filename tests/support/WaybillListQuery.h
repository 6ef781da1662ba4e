// The waybill page's query as a user runs it: a tab of the list, every date, the query button.
#pragma once

#include "WindowDriver.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/list/WaybillListPage.h"

#include <QPushButton>
#include <QTabBar>

namespace driver {

// Picks the list's tab (0 unprinted, 1 printed, 2 cancelled) and drops the date
// filter, in a window or in the list panel alone.
inline void ChooseListTab(const QObject &list, int tab)
{
    Find<QTabBar>(list, "TabControl1")->setCurrentIndex(tab);
    Check(list, "QueryCheckBox1", false);
}

inline void RunListQuery(TWaybillListPanel &panel) { Click(panel, "WaybillQueryButton"); }

} // namespace driver
