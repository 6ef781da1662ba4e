// The format page's commands without the page: create, rename, delete and save a format, export its sample workbook.
#pragma once
#include "SampleWorkbook.h"
#include "platform/MessageBox.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TLogger;
class TWaybillEx;
struct TConfiguration;

// One edited line of the mapping: the format's field index, its expression and conversion.
struct TFormatEdit {
    std::int32_t index = 0;
    std::string express;
    std::string code;
};

// The captioned fields of a format as the mapping grid lists them, unedited.
std::vector<TFormatEdit> FormatMapping(const TWaybillEx &format);

// A field ticked in the new-format dialog and the column letters it reads.
struct TFieldTick {
    std::string caption;
    std::string reference;
};

// The dialogs and the page around the creation of a format; each may be empty
// but askFields and askName.
struct TNewFormatLinks {
    // The new-format dialog; false when it was cancelled.
    std::function<bool()> askFields;
    // The fields the dialog has ticked so far.
    std::function<std::vector<TFieldTick>()> tickedFields;
    // The name and the two boxes (default, copy of the selected format);
    // copying tells whether the copy box is offered. False when cancelled.
    std::function<bool(std::string &name, bool &isDefault, bool &isCopy, bool copying)> askName;
    // The format list was written; the name is to be selected.
    std::function<void(const std::string &name)> listChanged;
    // The new format was read (or could not be): the grid shows it.
    std::function<void(bool loaded)> showMapping;
    // The header flag the new format is saved with.
    std::function<bool()> header;
};

// The page around the renaming of a format; askName may not be empty.
struct TRenameFormatLinks {
    // The new name and whether it is the default; false when cancelled.
    std::function<bool(std::string &name, bool &isDefault)> askName;
    // The default format changed without the list changing.
    std::function<void()> defaultChanged;
    // The format list was written; the name is to be selected.
    std::function<void(const std::string &name)> listChanged;
};

// The page around the deletion of a format; each may be empty.
struct TDeleteFormatLinks {
    // The format left the list.
    std::function<void()> unlisted;
    // Its files are gone: the default format is shown.
    std::function<void()> removed;
};

// Saves import formats into the template folder and exports sample workbooks,
// with the page's boxes and log lines.
class TFormatCommands {
public:
    // The configuration and the logger outlive it; box shows the page's boxes.
    TFormatCommands(const TConfiguration &config, std::string templateFolder, TLogger &logger,
                    std::uint32_t processId, platform::BoxShower box);

    // Applies the edits to the format, checks it and writes it under the
    // name's file with its header flag; false with a box when it was refused.
    bool Save(const std::string &name, TWaybillEx &format, const std::vector<TFormatEdit> &edits,
              bool header) const;
    // Creates a format from the blank one or as a copy of the selected one,
    // then saves it with the ticked fields mapped. listed: the names in the
    // list, selected: the one chosen there (may be empty).
    void Create(const std::string &selected, const std::vector<std::string> &listed,
                const std::string &blankPath, TWaybillEx &format, const TNewFormatLinks &links) const;
    // Renames a format's files and entries; the default follows when asked.
    void Rename(const std::string &oldName, const std::vector<std::string> &listed,
                const TRenameFormatLinks &links) const;
    // Deletes a format that is not the default, once the user agrees.
    void Delete(const std::string &name, const TDeleteFormatLinks &links) const;
    // Reminds the user when no format is the default.
    void RemindDefault() const;
    // The file of the listed format (it may be missing).
    std::string FileOf(const std::string &name) const;
    // Reads the named format's file into the format and maps the ticked
    // fields; false (with a box when the file is missing) when there is none.
    bool LoadNew(const std::string &name, TWaybillEx &format, const std::vector<TFieldTick> &ticked,
                 const std::function<void(bool loaded)> &showMapping) const;
    // Writes the captions at their columns into "<account>_<format>.xls" of
    // the export folder.
    bool ExportSample(const std::string &formatName, const std::vector<TSampleColumn> &columns) const;

private:
    bool AskDefault(const std::string &name) const;
    // False with a box when the name is listed already or cannot be stored.
    bool CheckNewName(const std::vector<std::string> &listed, const std::string &name) const;
    void DropDefault() const;
    void RenameFiles(const std::string &oldName, const std::string &newName, bool wasDefault,
                     bool isDefault, const TRenameFormatLinks &links) const;
    void Log(const char *level, const char *tag, const std::string &text) const;

    const TConfiguration &m_config;
    std::string m_templateFolder;
    TLogger &m_logger;
    std::uint32_t m_processId;
    platform::BoxShower m_box;
};
