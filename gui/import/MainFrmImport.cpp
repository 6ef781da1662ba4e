// The main window's methods of order import: the row events of the workbook
// reader, the cell-expression handler and the conversions they use.
#include "gui/import/ImportPage.h"

#include "gui/widgets/PageHost.h"
#include "app/Settings.h"
#include "app/WorkState.h"
#include "app/StartFacts.h"
#include "app/ImportWorkspace.h"
#include "gui/widgets/MainFrmWidgets.h"
#include "app/MainUnit.h"

#include "import/FormatExpression.h"
#include "import/FormatFiles.h"
#include "import/OrderDates.h"
#include "import/OrderFileImport.h"
#include "import/OrderRowConverter.h"
#include "import/WaybillEx.h"
#include "import/XlsParser.h"

#include "foundation/Iniconfig.h"
#include "foundation/Myregexpr.h"

#include <QPushButton>
#include <QToolButton>

// Builds the import format through the workspace first, then hooks the format matcher's match
// event so that each matched token of a cell expression reaches EvalFormatExpression. The sender
// and output pointers are cast back blindly, so whatever raises the event must pass a TXlsParser
// as sender and a std::string as output. The folder shortcut and the open-file button are bound
// here too.
void TImportPage::CreateImportFormat()
{
    m_imports.CreateImportFormat();
    m_imports.FormatMatcher()->OnMatch = [this](std::int32_t position, std::int32_t length, void *sender,
                                                void *output, const std::string &input,
                                                const std::string &match) {
        EvalFormatExpression(position, length, match, input, static_cast<TXlsParser *>(sender),
                             *static_cast<std::string *>(output));
    };
    connect(m_ui.ShortcutToolButton2, &QToolButton::clicked, m_form.Window(),
            [this] { ShortcutToolButton2Click(m_ui.ShortcutToolButton2); });
    connect(m_ui.OpenFileButton, &QPushButton::clicked, m_form.Window(),
            [this] { OpenFileButtonClick(m_ui.OpenFileButton); });
}

std::string TImportPage::GetFormatFilePath(const std::string &fileName) const
{
    return FormatFilePath(m_facts.TemplateFolder(), fileName);
}

// Position, length and the whole input are ignored; only the matched token and the parser reach
// the format expression, which writes its text into result.
void TImportPage::EvalFormatExpression(std::int32_t, std::int32_t, const std::string &token,
                                       const std::string &, TXlsParser *Sender, std::string &result)
{
    m_imports.FormatExpression()->Token(*Sender, token, result);
}

bool TImportPage::LookupCodeConversion(const TIniConfig *list, std::string &value)
{
    return ::LookupCodeConversion(list, value);
}

bool TImportPage::ConvertGregorianDate(const std::string &pattern, std::string &value)
{
    return ::ConvertGregorianDate(pattern, value);
}

bool TImportPage::ConvertRocDate(const std::string &pattern, std::string &value)
{
    return ::ConvertRocDate(pattern, value);
}

// Each row event builds a fresh TOrderFileImport from the page's current settings and state, then
// converts the parser's current row with it.
void TImportPage::ConvertOrderRow(TXlsParser *Sender)
{
    OrderFileImport().ConvertRow(*Sender);
}

// A blank row is only logged, tagged with the process id; nothing is converted.
void TImportPage::SkipBlankOrderRow(TXlsParser *Sender)
{
    LogBlankOrderRow(*Sender, MainLogger(), m_facts.ProcessId());
}
