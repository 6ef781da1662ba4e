/*
 * Builds the main window on the fixture's folder, passing its program path, then the test's
 * options, as parameters.
 */
#include "AppFolderFixture.h"

#include "gui/shell/MainFormCore.h"

std::unique_ptr<TMainFormCore> AppFolderFixture::MakeMainForm(std::vector<std::string> options)
{
    TMainFormCore::TParameters parameters{Folder() + kBaseName};
    parameters.insert(parameters.end(), options.begin(), options.end());
    return MakeMainWindow(std::move(parameters));
}
