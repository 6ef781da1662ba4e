// The fixtures' window-making helpers, compiled once, so that only the suites
// that build the window depend on the shell's header.
#include "test_formats_fixture.h"
#include "test_import_fixture.h"
#include "test_print_command_fixture.h"
#include "test_print_settings_fixture.h"
#include "test_settings_fixture.h"

#include "gui/shell/MainFrm.h"
#include "app/Session.h"

// Exit hooks are recorded right after the window is made, before any FormShow can trigger an exit.
std::unique_ptr<TMainFormCore> GatewayWindowFixture::MakeRecordedForm(std::vector<std::string> options)
{
    auto form = MakeMainForm(std::move(options));
    RecordExits(form->Session().ExitHooks());
    return form;
}

// Gateway accounts are matched before the window exists. Messages is cleared after FormShow, so
// the boxes of showing are not counted, and AnswerQuestions is set only for what follows.
std::unique_ptr<TMainFormCore> FormatsTest::MakeFormatForm()
{
    MatchGatewayAccounts();
    auto form = MakeRecordedForm({"-t"});
    form->Shell().FormShow(form.get());
    Messages.clear();
    AnswerQuestions();
    return form;
}

std::unique_ptr<TMainFormCore> ImportCommandsTest::ShowForm(std::vector<std::string> options)
{
    auto form = MakeRecordedForm(std::move(options));
    form->Shell().FormShow(form.get());
    Messages.clear();
    return form;
}

std::unique_ptr<TMainFormCore> PrintSettingsTest::ShowForm()
{
    MatchGatewayAccounts();
    auto form = MakeRecordedForm({"-t"});
    form->Shell().FormShow(form.get());
    Messages.clear();
    return form;
}

// Replaces the session's restart starter, so each restart the session asks for is kept in Restarts
// with its program and arguments.
std::unique_ptr<TMainFormCore> SettingsTest::MakeSettingsForm(std::vector<std::string> options)
{
    auto form = MakeRecordedForm(std::move(options));
    form->Session().SetRestartStarter(
        [this](const std::string &program, const std::vector<std::string> &arguments) {
            Restarts.emplace_back(program, arguments);
        });
    return form;
}
