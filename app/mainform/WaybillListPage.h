// WaybillListPage: the waybill list of the main window: its query, filters,
// tabs, rows, checks, sorting, and the deleting and cancelling of its rows.
#pragma once
#include <QObject>

#include <array>
#include <string>

#include "store/SqlClause.h"

class QCheckBox;
class QTreeView;
class QTreeWidgetItem;
class TListedWaybills;
class TMainFormCore;
class TWaybillDb;
class TWaybillListCells;
class TWaybillListSelection;
struct TWaybillRemovalServices;

class TWaybillListPage : public QObject {
public:
    explicit TWaybillListPage(TMainFormCore &form) : m_form(form) {}

    // Binds the list's and its query controls' handlers.
    void BindWaybillList();

    // The all-accounts option as the list reads it.
    bool IsAccountFree() const;

    std::string BuildWaybillQuery(bool printed, bool cancelled, bool paperFilter,
                                  bool needsTrackingNumbers, bool tallyOn,
                                  const std::string &tallyMode, const std::string &deliveryBase);
    void WaybillQueryButtonClick(QObject *sender);
    void ListAllWaybills(TWaybillDb &db);
    void TabControl1Change(QObject *sender);
    void WaybillTabSheetShow(QObject *sender);
    void TodayButton2Click(QObject *sender);
    void QueryCheckBox1Click(QObject *sender);
    void QueryCheckBox2Click(QObject *sender);
    void ResetQueryButtonClick(QObject *sender);

    void CheckAllToolButton1Click(QObject *sender);
    void CheckInvToolButton1Click(QObject *sender);
    void WaybillPopupMenuPopup(QObject *sender);
    void WaybillListColumnClick(QTreeView *sender, int column);
    int WaybillListCompare(const QTreeWidgetItem *item1, const QTreeWidgetItem *item2, int data);
    // True when the key was one of the list's own.
    bool WaybillListViewKeyDown(QObject *sender, int key, Qt::KeyboardModifiers shift);
    void WaybillFirstMenuClick(QObject *sender);
    void WaybillLastMenuClick(QObject *sender);
    void ViewStyleListMenuClick(QObject *sender);
    void ViewStyleReportMenuClick(QObject *sender);
    void WaybillListViewResize(QObject *sender);
    void WaybillListViewSelectItem(QObject *sender);
    void WaybillBeginDatePicker1CloseUp(QObject *sender);
    void PaperTypeComboBoxChange(QObject *sender);
    void StandardTempRadioButtonClick(QObject *sender);
    void CoolTempRadioButtonClick(QObject *sender);
    void CollectCheckBoxClick(QObject *sender);
    void chb_All_0Click(QObject *sender);

    void DeleteWaybillMenuClick(QObject *sender);
    void CancelButtonClick(QObject *sender);

    void ClearWaybillList();
    void ClearWaybillListIfFilled();
    void ShowGauge(int maximum, int kind);
    void HideGauge();

private:
    TMainFormCore &m_form;

    struct TWaybillListFill;
    void FillWaybillList(const TWaybillListFill &fill, TListedWaybills rows);
    // The list's texts that are not plain values: caption mark, tally area,
    // time slot, barcode mode.
    void ShownWaybillTexts(const TWaybillListCells &cells, bool all,
                           std::array<std::string, 27> &texts) const;
    void SelectListedRow(int row);
    std::string TimezoneCaption(const std::string &code, const std::string &deliveryDate,
                                bool hasDeliveryDate) const;
    void SetCheckedSilently(QCheckBox *box, bool checked);
    // The list's query on the window's database, its boxes and log.
    TWaybillListSelection ListSelection();
    // What deleting and cancelling the checked rows ask of the window.
    TWaybillRemovalServices RemovalServices();
    bool m_listReportStyle = true;
    int m_listSortTag = 0;
    TSqlClause m_listClause;
};
