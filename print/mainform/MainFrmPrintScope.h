#pragma once
// The busy state that the print roads of the main window share.
#include "app/MainFormCore.h"
#include "app/WaybillListPanel.h"
#include "app/mainform/WaybillListPage.h"
#include "print/mainform/PrintPage.h"

#include "foundation/Iniconfig.h"
#include "foundation/TimerThread.h"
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

// The busy state of one print command. Whatever way the command ends,
// exceptions included, the flags and the tool bar return to normal and the
// print vector lets go of the copies before they are released.
class TPrintCommandScope {
public:
    // What the gateway's idle mark does when the label report has taken the
    // upload over: come back with the rest, or stay busy.
    enum class TIdleOnHandOff { Restore, StayBusy };

    explicit TPrintCommandScope(TMainFormCore &form, TIdleOnHandOff idle = TIdleOnHandOff::Restore)
        : m_form(form), m_idle(idle)
    {
        m_form.IsPrinting = true;
        if (m_form.UploadThread)
            m_form.UploadThread->Suspend();
        m_form.IsGatewayIdle = false;
        m_form.StatusTextPanel->clear();
        m_form.StatusBar->repaint();
    }
    ~TPrintCommandScope()
    {
        m_form.IsPrinting = false;
        if (m_resumeUpload || m_idle == TIdleOnHandOff::Restore)
            m_form.IsGatewayIdle = true;
        m_form.WaybillToolBar->setEnabled(true);
        m_form.PrintWaybills.clear();
        m_form.PrintWaybillForm->ClearWaybills();
        if (m_resumeUpload && m_form.UploadThread)
            m_form.UploadThread->Resume();
    }
    TPrintCommandScope(const TPrintCommandScope &) = delete;
    TPrintCommandScope &operator=(const TPrintCommandScope &) = delete;

    // The label report resumes the upload when it has produced the labels.
    void LeaveUploadToReport() { m_resumeUpload = false; }

    // The job's copies, alive until the command ends.
    std::vector<std::unique_ptr<TWaybill>> Copies;

private:
    TMainFormCore &m_form;
    const TIdleOnHandOff m_idle;
    bool m_resumeUpload = true;
};

// The paper chosen on the waybill page; null when no usable kind is chosen
// (the window has told the user).
inline std::unique_ptr<TAddressLabel> SelectedPaper(TMainFormCore &form)
{
    auto paper = std::make_unique<TAddressLabel>();
    for (const std::string &line : form.PaperIdSection->Lines())
        paper->Texts->Add(line);
    paper->Kind = form.PrintPage().GetSelectedPaperType();
    if (paper->Kind == 0)
        return nullptr;
    paper->IsCool = form.WaybillListPage().Panel().IsCool();
    paper->IsCollect = form.WaybillListPage().Panel().IsCollect();
    return paper;
}
