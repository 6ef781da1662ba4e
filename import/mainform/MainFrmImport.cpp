// The main window's methods of order import: the row events of the workbook
// reader, the cell-expression handler and the conversions they use.
#include "app/MainFrm.h"
#include "app/MainUnit.h"

#include "import/FormatExpression.h"
#include "import/FormatFiles.h"
#include "import/OrderDates.h"
#include "import/OrderRowConverter.h"
#include "import/WaybillEx.h"
#include "import/XlsParser.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Myregexpr.h"
#include "foundation/TypedList.h"
#include "foundation/utils.h"
#include "store/Waybill.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

// Creates the import format and the expression evaluator, and points the matcher's OnMatch at
// EvalFormatExpression. It must run before ConvertOrderRow, which dereferences both objects. The
// callback casts sender to TXlsParser and output to std::string, so whatever fires the matcher has
// to pass exactly those types.
void TMainForm::CreateImportFormat()
{
    ImportFormat = std::make_unique<TWaybillEx>();
    FormatExpression = std::make_unique<TFormatExpression>();
    // The lambda captures this, so the matcher's callback is usable only while the form exists.
    FormatMatcher->OnMatch = [this](std::int32_t position, std::int32_t length, void *sender,
                                    void *output, const std::string &input, const std::string &match) {
        EvalFormatExpression(position, length, match, input, static_cast<TXlsParser *>(sender),
                             *static_cast<std::string *>(output));
    };
    // An unset date layout would refuse every dated row; these are the
    // layouts the settings page offers first.
    if (!MainIni->ValueExists("current", "adyear"))
        CurrentSection->WriteString("adyear", "YYYY-MM-DD");
    if (!MainIni->ValueExists("current", "mkyear"))
        CurrentSection->WriteString("mkyear", "YYY-MM-DD");
    // Each lambda passes the clicked button itself as the sender argument of its handler.
    connect(ShortcutToolButton2, &QToolButton::clicked, this, [this] { ShortcutToolButton2Click(ShortcutToolButton2); });
    connect(OpenFileButton, &QPushButton::clicked, this, [this] { OpenFileButtonClick(OpenFileButton); });
}

std::string TMainForm::GetFormatFilePath(const std::string &fileName) const
{
    return FormatFilePath(TemplateFolder, fileName);
}

// Position, length and input are ignored. Only the matched token and the parser reach the
// evaluator, which writes into result: the string the matcher passed as its output.
void TMainForm::EvalFormatExpression(std::int32_t, std::int32_t, const std::string &token,
                                     const std::string &, TXlsParser *Sender, std::string &result)
{
    FormatExpression->Token(*Sender, token, result);
}

bool TMainForm::LookupCodeConversion(const TIniConfig *list, std::string &value)
{
    // The leading :: selects the free function of the same name. Without it the call would resolve
    // to this member and recurse forever. The same holds for the two date converters below.
    return ::LookupCodeConversion(list, value);
}

bool TMainForm::ConvertGregorianDate(const std::string &pattern, std::string &value)
{
    return ::ConvertGregorianDate(pattern, value);
}

bool TMainForm::ConvertRocDate(const std::string &pattern, std::string &value)
{
    return ::ConvertRocDate(pattern, value);
}

void TMainForm::ConvertOrderRow(TXlsParser *Sender)
{
    // Only pointers to the form's sections are handed over, and the converter lives for this one
    // row event, so it always reads the sections as they are now.
    TOrderRowSources sources;
    sources.format = ImportFormat.get();
    sources.current = CurrentSection.get();
    sources.factor = FactorSection.get();
    sources.defaultIni = DefaultIni.get();
    sources.productNames = ProductNameSection.get();
    sources.replace = ReplaceSection.get();
    sources.codeLists = &CodeLists;
    sources.accountAgent = IsAccountAgent;
    sources.pcName = PcName;
    TOrderRowConverter converter(std::move(sources), *FormatMatcher, *FormatExpression);
    // Runs as each row starts. Processing events here lets the window repaint during a long read,
    // but other UI events can also run in the middle of a conversion.
    converter.OnRowStart = [this] {
        if (ProgressGauge)
            ProgressGauge->setValue(ProgressGauge->value() + 1);
        QCoreApplication::processEvents();
    };
    converter.Convert(*Sender, *ImportWaybills);
}

void TMainForm::SkipBlankOrderRow(TXlsParser *Sender)
{
    // A blank row adds no waybill; it is only logged, with the process id.
    LogBlankOrderRow(*Sender, MainLogger(), ProcessId);
}
