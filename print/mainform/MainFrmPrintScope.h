#pragma once
// The busy state that the print roads of the main window share.
#include "app/MainFormCore.h"
#include "app/WaybillListPanel.h"
#include "app/mainform/WaybillListPage.h"
#include "print/mainform/PrintPage.h"

#include "foundation/Iniconfig.h"
#include "print/Addresslabel.h"
#include "print/PrintWaybillFrm.h"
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
    explicit TPrintCommandScope(TMainFormCore &form)
        : m_form(form), m_printing(form.Session().Work().Hold(TBusy::Printing))
    {
        m_form.StatusTextPanel->clear();
        m_form.StatusBar->repaint();
    }
    ~TPrintCommandScope()
    {
        m_form.WaybillToolBar->setEnabled(true);
        m_form.Session().LabelBatch()->clear();
        m_form.PrintWaybillForm->ClearWaybills();
    }
    TPrintCommandScope(const TPrintCommandScope &) = delete;
    TPrintCommandScope &operator=(const TPrintCommandScope &) = delete;

    // The label report holds the upload on until it has produced the labels.
    void LeaveUploadToReport() { m_form.PrintPage().HoldUploadUntilLabels(); }

    // The job's copies, alive until the command ends.
    std::vector<std::unique_ptr<TWaybill>> Copies;

private:
    TMainFormCore &m_form;
    TBusyHold m_printing;
};

// The paper chosen on the waybill page; null when no usable kind is chosen
// (the window has told the user).
inline std::unique_ptr<TAddressLabel> SelectedPaper(TMainFormCore &form)
{
    auto paper = std::make_unique<TAddressLabel>();
    for (const std::string &line : form.Session().Configuration().PaperIdSection->Lines())
        paper->Texts->Add(line);
    paper->Kind = form.PrintPage().GetSelectedPaperType();
    if (paper->Kind == 0)
        return nullptr;
    paper->IsCool = form.WaybillListPage().Panel().IsCool();
    paper->IsCollect = form.WaybillListPage().Panel().IsCollect();
    return paper;
}
