// Opening the dialog of the user's own tally-area order.
#include "gui/print/PrintPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/PrintWorkspace.h"
#include "gui/widgets/MainFrmWidgets.h"

#include "foundation/Iniconfig.h"
#include "gui/print/CustomTallyBaseFrm.h"

// Gives the dialog the configuration's tally-base section and that section's lines, then runs it
// modally. The section is dereferenced, so it must exist.
void TPrintPage::btn_SetCustomClick(QObject *)
{
    m_ui.frm_CustomTallyBase->SetTallyBaseSection(m_settings.Configuration().TallyBaseSection.get());
    m_ui.frm_CustomTallyBase->LoadTallyBases(m_settings.Configuration().TallyBaseSection->Lines());
    m_ui.frm_CustomTallyBase->exec();
}
