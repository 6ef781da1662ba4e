// Opening the dialog of the user's own tally-area order.
#include "app/MainFrm.h"

#include "foundation/Iniconfig.h"
#include "print/CustomTallyBaseFrm.h"

void TMainForm::btn_SetCustomClick(QObject *)
{
    frm_CustomTallyBase->SetTallyBaseSection(TallyBaseSection.get());
    frm_CustomTallyBase->LoadTallyBases(TallyBaseSection->Lines());
    frm_CustomTallyBase->exec();
}
