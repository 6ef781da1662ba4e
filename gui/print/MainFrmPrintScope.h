#pragma once
// The busy state that the print roads of the main window share.
#include "gui/widgets/PageHost.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "gui/list/WaybillListPanel.h"
#include "gui/list/WaybillListPage.h"
#include "gui/print/PrintPage.h"

#include "foundation/Iniconfig.h"
#include "print/Addresslabel.h"
#include "print/LabelBatch.h"
#include "gui/print/PrintWaybillFrm.h"
#include "store/Waybill.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>

#include <memory>
#include <vector>

// The printing hold of one print command. Whatever way the command ends,
// exceptions included, the hold ends, the tool bar returns to normal and the
// print vector lets go of the copies before they are released.
class TPrintCommandScope {
public:
    // printed: the print vector of the label report; print: the page that
    // takes the upload hold on to the report.
    TPrintCommandScope(TMainFormWidgets &ui, TBusyCoordinator &work, TLabelBatch &printed, TPrintPage &print)
        : m_ui(ui), m_printed(printed), m_print(print), m_printing(work.Hold(TBusy::Printing))
    {
        m_ui.StatusTextPanel->clear();
        m_ui.StatusBar->repaint();
    }
    ~TPrintCommandScope()
    {
        m_ui.WaybillToolBar->setEnabled(true);
        m_printed.Clear();
        m_ui.PrintWaybillForm->ClearWaybills();
    }
    TPrintCommandScope(const TPrintCommandScope &) = delete;
    TPrintCommandScope &operator=(const TPrintCommandScope &) = delete;

    // The label report holds the upload on until it has produced the labels.
    void LeaveUploadToReport() { m_print.HoldUploadUntilLabels(); }

    // The job's copies, alive until the command ends.
    std::vector<std::unique_ptr<TWaybill>> Copies;

private:
    TMainFormWidgets &m_ui;
    TLabelBatch &m_printed;
    TPrintPage &m_print;
    TBusyHold m_printing;
};

// The paper chosen on the waybill page; null when no usable kind is chosen
// (the print page has told the user).
inline std::unique_ptr<TAddressLabel> SelectedPaper(const TIniConfig &paperIds, TPrintPage &print,
                                                    const TWaybillListPanel &list)
{
    auto paper = std::make_unique<TAddressLabel>();
    for (const std::string &line : paperIds.Lines())
        paper->Texts->Add(line);
    paper->Kind = print.GetSelectedPaperType();
    if (paper->Kind == 0)
        return nullptr;
    paper->IsCool = list.IsCool();
    paper->IsCollect = list.IsCollect();
    return paper;
}
