// The formats tests' fixture: format files written into an application
// folder, and either a shown main window, the settings tab on the session
// kit, or the format sheets alone on the program's start, with their mapping
// grid's cells and answers to their dialogs, or the format commands with
// answers of their own.
#pragma once
#include "app/StringResources.h"
#include "test_show_fixture.h"
#include "ImportServicesFixture.h"

#include "gui/import/CodeSheet.h"
#include "import/FormatFiles.h"
#include "gui/import/FormatSheet.h"
#include "gui/import/NewFormatFrm.h"
#include "import/WaybillEx.h"

#include "foundation/IniFile.h"
#include "foundation/SHA1.h"
#include "platform/excel/ExcelOLE.h"
#include "SettingsTabKit.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

using DialogAction = std::function<void(QDialog &)>;

// Acts on each modal dialog in turn as it is shown.
inline void OnDialogs(std::vector<DialogAction> actions)
{
    auto queue = std::make_shared<std::vector<DialogAction>>(std::move(actions));
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [queue, timer] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (queue->empty()) {
            timer->deleteLater();
            timer->stop();
            return;
        }
        if (!dialog || dialog->property("handled").toBool())
            return;
        dialog->setProperty("handled", true);
        DialogAction act = queue->front();
        queue->erase(queue->begin());
        act(*dialog);
    });
    timer->start();
}

// An input dialog of the program: the text, the boxes, then OK or Cancel.
inline DialogAction Input(const std::string &text, std::vector<bool> checks = {}, bool ok = true)
{
    return [=](QDialog &dialog) {
        if (auto *edit = dialog.findChild<QLineEdit *>("Edit"))
            edit->setText(QString::fromStdString(text));
        const char *names[] = {"Check", "Check2"};
        for (std::size_t i = 0; i < checks.size() && i < 2; ++i)
            if (auto *box = dialog.findChild<QCheckBox *>(names[i]))
                box->setChecked(checks[i]);
        dialog.findChild<QPushButton *>(ok ? "OkButton" : "CancelButton")->click();
    };
}

// The new-format dialog: tick the captions, then OK.
inline DialogAction TickFields(std::vector<std::string> captions)
{
    return [=](QDialog &dialog) {
        auto &form = dynamic_cast<TfrmTemplate &>(dialog);
        for (const std::string &caption : captions)
            for (int n = 1; n <= TFieldChoices::FieldCount; ++n)
                if (form.Fields().At(n).caption == caption)
                    form.FieldCheckBox(n)->click();
        form.btnOk->click();
    };
}

} // namespace

class FormatsTest : public GatewayWindowFixture {
protected:
    void TearDown() override
    {
        Kit.reset();
        GatewayWindowFixture::TearDown();
    }

    // The format sheet on the program's start without a window, its list
    // filled as the show sequence fills it.
    std::unique_ptr<TFormatSheet> MakeFormatSheet()
    {
        Kit = MakeServices();
        auto sheet = std::make_unique<TFormatSheet>(TFormatSheetServices{
            .config = Kit->Config,
            .box = ProgramBoxes(),
            .commands = [this] { return Kit->Formats(); },
            .format = [this]() -> TWaybillEx & { return Kit->Format; },
            .fieldTable = [this] { return std::span<const ImportFieldRow>(Kit->FieldTable); },
            .keepFieldTable = [this](std::span<const ImportFieldRow> rows) {
                std::ranges::copy(rows, Kit->FieldTable.begin());
            },
            .firstRowHeader = [this](bool on) { Kit->FirstRowHeader = on; },
            .cardPayment = [this] { return Kit->Busy.IsVisaEnabled; },
            .blankFormatFile = platform::AppFolder() + TemplateIniName,
        });
        sheet->LoadFormatList();
        sheet->ShowConversionChoices();
        return sheet;
    }

    // The code-conversion sheet on the program's start without a window, its
    // texts and choices filled as the show sequence fills them; what it shows
    // on the status line is kept in Status.
    std::unique_ptr<TCodeSheet> MakeCodeSheet()
    {
        Kit = MakeServices();
        TProgressHooks progress;
        progress.status = [this](const std::string &text) { Status = text; };
        auto sheet = std::make_unique<TCodeSheet>(Kit->Config, ProgramBoxes(), &LoadStr, std::move(progress));
        sheet->ShowRuleTabTexts();
        return sheet;
    }

    // The shown window, defined apart so that only the suites that build it
    // depend on the shell.
    std::unique_ptr<TMainFormCore> MakeFormatForm();

    // The settings tab, started and first shown as the window shows it, its
    // questions answered.
    std::unique_ptr<SettingsTabKit> MakeFormatTab()
    {
        MatchGatewayAccounts();
        auto kit = std::make_unique<SettingsTabKit>(std::vector<std::string>{Folder() + kBaseName, "-t"});
        EXPECT_TRUE(kit->Start());
        Messages.clear();
        AnswerQuestions();
        return kit;
    }

    // The import's services with the default format loaded, as the page would
    // hold it after showing the mapping.
    std::unique_ptr<ImportServices> MakeServices()
    {
        MatchGatewayAccounts();
        // The start-up writes the all-accounts option when there is none.
        const std::string option = Folder() + "template/" + Sha1Hex("IsAccountFree") + ".IsHeader";
        if (!Exists(option))
            apptest::WriteText(option, "0\r\n");
        auto services = std::make_unique<ImportServices>();
        Messages.clear();
        AnswerQuestions();
        return services;
    }

    void AnswerQuestions()
    {
        Answer = [this](const platform::MessageRequest &request) {
            return request.buttons == platform::MsgButtons::YesNo ? QuestionAnswer : platform::MsgAnswer::Ok;
        };
    }

    static std::vector<TSampleColumn> Columns(const TWaybillEx &format, const std::vector<TFormatEdit> &edits)
    {
        std::vector<TSampleColumn> columns;
        for (const TFormatEdit &edit : edits)
            columns.push_back({format.ValueFromIndex(edit.index), edit.express});
        return columns;
    }
    static void SetCell(const TWaybillEx &format, std::vector<TFormatEdit> &edits, const std::string &caption,
                        int column, const std::string &text)
    {
        auto at = std::find_if(edits.begin(), edits.end(), [&](const TFormatEdit &edit) {
            return format.ValueFromIndex(edit.index) == caption;
        });
        ASSERT_NE(at, edits.end()) << caption;
        (column == 1 ? at->express : at->code) = text;
    }

    // Writes a listed format file whose receiver fields are mapped.
    void AddFormat(const std::string &name, bool header, bool makeDefault = false)
    {
        const std::string file = Sha1Hex(name);
        std::filesystem::create_directories(Folder() + "template");
        {
            TWaybillEx format;
            format.SetField("order_no", "訂單編號", "%A%", "不轉換");
            format.SetField("receiver_name", "收件人姓名", "%B%", "不轉換");
            format.SetField("receiver_address", "收件人地址", "%C%", "不轉換");
            TIniFile ini(TemplatePath(file));
            format.SaveToIni(ini);
        }
        WriteHeaderSideFile(HeaderSideFilePath(TemplatePath(file)), header);
        SetMainIni("template", name, file);
        if (makeDefault)
            SetMainIni("current", "template", name);
    }

    std::string TemplatePath(const std::string &file) const { return Folder() + "template/" + file; }
    std::string FormatPath(const std::string &name) const { return TemplatePath(Sha1Hex(name)); }
    std::string SidePath(const std::string &name) const { return HeaderSideFilePath(FormatPath(name)); }
    static bool Exists(const std::string &path) { return std::filesystem::exists(path); }

    static void Select(const QObject &form, const std::string &name)
    {
        driver::Choose(form, "TemplateComboBox",
                       driver::Find<QComboBox>(form, "TemplateComboBox")
                           ->findText(QString::fromStdString(name)));
    }

    static int RowOf(const QObject &form, const std::string &caption)
    {
        for (int row = 0; row < driver::Find<QTableWidget>(form, "TermStringGrid")->rowCount();
             ++row)
            if (driver::Find<QTableWidget>(form, "TermStringGrid")->item(row, 0) &&
                driver::Find<QTableWidget>(form, "TermStringGrid")
                        ->item(row, 0)
                        ->text()
                        .toStdString() == caption)
                return row;
        return -1;
    }
    static std::string Cell(const QObject &form, const std::string &caption, int column)
    {
        const int row = RowOf(form, caption);
        return row < 0 ? "<none>"
                       : driver::Find<QTableWidget>(form, "TermStringGrid")
                             ->item(row, column)
                             ->text()
                             .toStdString();
    }
    static void SetCell(const QObject &form, const std::string &caption, int column, const std::string &text)
    {
        const int row = RowOf(form, caption);
        ASSERT_GE(row, 0) << caption;
        driver::Find<QTableWidget>(form, "TermStringGrid")
            ->item(row, column)
            ->setText(QString::fromStdString(text));
    }

    // What the user answers when a format is created: the new-format
    // dialog (nothing ticked), then the name box with its two boxes.
    struct NewFormatAnswers {
        bool fieldsOk = true;
        std::string name;
        std::vector<bool> checks;
        bool nameOk = true;
    };
    static TNewFormatLinks Answering(NewFormatAnswers answers)
    {
        TNewFormatLinks links;
        links.askFields = [answers] { return answers.fieldsOk; };
        links.tickedFields = [] { return std::vector<TFieldTick>{}; };
        links.askName = [answers](std::string &name, bool &isDefault, bool &isCopy, bool) {
            name = answers.name;
            if (answers.checks.size() > 0)
                isDefault = answers.checks[0];
            if (answers.checks.size() > 1)
                isCopy = answers.checks[1];
            return answers.nameOk;
        };
        return links;
    }
    // The format list as the page lists it.
    static std::vector<std::string> Listed(const ImportServices &import)
    {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < import.Config.TemplateSection->Count(); ++i)
            names.push_back(import.Config.TemplateSection->Names(i));
        return names;
    }
    void CreateFormat(ImportServices &import, const std::string &selected, NewFormatAnswers answers)
    {
        import.Formats().Create(selected, Listed(import), Folder() + "template.ini", import.Format,
                                Answering(std::move(answers)));
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto &m : Messages)
            texts.push_back(m.text);
        return texts;
    }

    platform::MsgAnswer QuestionAnswer = platform::MsgAnswer::Yes;
    // The start a sheet made alone runs on.
    std::unique_ptr<ImportServices> Kit;
    // What the code sheet last showed on the status line.
    std::string Status;
};
