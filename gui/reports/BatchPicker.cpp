/*
 * Shared helpers for the batch pickers on the report page and on the waybill page. They fill a
 * picker on demand, style the tab bar above it, and recognise the input that would open its list,
 * so the fill can run before the list opens.
 */
#include "gui/reports/BatchPicker.h"

#include "reports/BatchChoices.h"
#include "reports/ReportSelection.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

bool FillBatchPicker(QComboBox &picker, TWaybillDb &db, const std::string &account, const QDate &day,
                     bool everyAccount, bool showAccount, const platform::BoxShower &showBox)
{
    // The picker is cleared first, so a day without batches leaves it empty rather than still
    // holding the previous day's entries.
    picker.clear();
    const std::vector<TBatchChoice> choices = BatchChoices(db, account, day, everyAccount, showAccount);
    if (choices.empty()) {
        picker.hidePopup();
        showBox(reporttext::NoBatchOnDay, platform::MsgIcon::Warning);
        return false;
    }
    for (const TBatchChoice &choice : choices)
        picker.addItem(QString::fromStdString(choice.text), choice.number);
    picker.setCurrentIndex(0);
    return true;
}

void StyleGroupTabs(QTabWidget &tabs)
{
    tabs.tabBar()->setStyleSheet("QTabBar::tab { color: rgb(128,128,128); padding: 3px 5px; }"
                                 "QTabBar::tab:selected { color: black; }");
}

bool OpensDropDown(const QEvent &event)
{
    if (event.type() == QEvent::MouseButtonPress)
        return true;
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto &key = static_cast<const QKeyEvent &>(event);
    // Down opens the list only together with Alt. A plain Down key is not treated as opening.
    return key.key() == Qt::Key_F4 || key.key() == Qt::Key_Space ||
           (key.key() == Qt::Key_Down && (key.modifiers() & Qt::AltModifier));
}
