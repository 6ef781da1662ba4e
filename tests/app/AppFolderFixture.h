#pragma once
// A temporary application folder for one test, laid out as an installation
// holds it: the ini files of install/, the resource library and a fresh
// database made from install/schema.sql. The program is pointed at it, its
// message boxes are recorded and answered, and its clock is set.
//
// Needs the definitions PELLIX_INSTALL_DIR and PELLIX_RESOURCE_FILE (the
// built drumvel.rcc) and links SQLite (pellix_store brings it).
//
//   class MyTest : public AppFolderFixture {};
//   TEST_F(MyTest, X) { auto form = MakeMainForm(); ... Messages ... LogText() ... }

#include "gui/shell/Application.h"
#include "app/MainUnit.h"
#include "platform/AppFolder.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <TestFolder.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

class TMainFormCore;

namespace apptest {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const fs::path &path, const std::string &text)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Makes a database from install/schema.sql; throws when the schema fails.
inline void MakeDatabase(const fs::path &database)
{
    fs::create_directories(database.parent_path());
    const std::string schema = ReadText(fs::path(PELLIX_INSTALL_DIR) / "schema.sql");
    sqlite3 *db = nullptr;
    if (sqlite3_open(database.string().c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + database.string());
    }
    // A throwaway file: one transaction without syncing to the disk, else
    // every statement of the schema waits for its own journal and syncs.
    // Neither setting stays with the file.
    const std::string script =
        "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY; BEGIN;\n" + schema + "\nCOMMIT;";
    char *error = nullptr;
    const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("schema.sql: " + message);
}

// A loopback port that nobody listens on at the moment.
inline int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Lays out an application folder for the executable base name: every ini
// file of install/ (the main one as <baseName>.ini), the resource library
// and db/<baseName>.sqlite. kestrin.ini points at gatewayPort on loopback.
inline void LayOutAppFolder(const fs::path &folder, const std::string &baseName, int gatewayPort)
{
    const fs::path install(PELLIX_INSTALL_DIR);
    fs::create_directories(folder);
    fs::copy_file(install / "pellix.ini", folder / (baseName + ".ini"));
    for (const char *name : {"kestrin.ini", "default.ini", "code.ini", "replace.ini", "template.ini",
                             "skelpo.ini", "specialzip.ini", "tallybase.ini"})
        fs::copy_file(install / name, folder / name);
    fs::copy_file(PELLIX_RESOURCE_FILE, folder / "drumvel.rcc");
    WriteText(folder / "kestrin.ini",
              "[host]\nIp=http://127.0.0.1\nPort=" + std::to_string(gatewayPort) + "\n");
    MakeDatabase(folder / "db" / (baseName + ".sqlite"));
}

// Today's log file of the program in the folder.
inline std::string LogText(const fs::path &folder, const std::string &baseName, const QDate &day)
{
    return ReadText(folder / "log" /
                    (baseName + "-" + day.toString("yyyyMMdd").toStdString() + ".log"));
}

// The log lines that carry the tag ("%-8s" after level and process id).
inline std::vector<std::string> LinesTagged(const std::string &log, const std::string &tag)
{
    std::string padded = tag;
    if (padded.size() < 8)
        padded.append(8 - padded.size(), ' ');
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        // "YYYY-MM-DD HH:MM:SS.mmm " then level(8) "," pid(8) "," tag(8).
        if (line.size() > 24 + 18 + padded.size() && line.compare(24 + 18, padded.size(), padded) == 0) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
    }
    return lines;
}

// Whether the entry of a picker's filter that starts with entryStart lists a
// file of this name, as the file dialog matches it (letter case counts).
inline bool FilterEntryShows(const std::string &filter, const std::string &entryStart,
                             const std::string &fileName)
{
    const QStringList entries = QString::fromStdString(filter).split(";;");
    for (const QString &entry : entries) {
        if (!entry.startsWith(QString::fromStdString(entryStart)))
            continue;
        const qsizetype open = entry.indexOf('('), close = entry.lastIndexOf(')');
        if (open < 0 || close < open)
            return false;
        for (const QString &pattern : entry.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts)) {
            const auto wildcard = QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive);
            if (wildcard.match(QString::fromStdString(fileName)).hasMatch())
                return true;
        }
        return false;
    }
    return false;
}

// What Enter answers in a box: its default button, else its first.
inline platform::MsgAnswer EnterAnswer(const platform::MessageRequest &request)
{
    if (request.defaultButton)
        return *request.defaultButton;
    const bool yesFirst = request.buttons == platform::MsgButtons::YesNo ||
                          request.buttons == platform::MsgButtons::YesNoCancel;
    return yesFirst ? platform::MsgAnswer::Yes : platform::MsgAnswer::Ok;
}

// The text after the tag of a log line.
inline std::string LineText(const std::string &line) { return line.size() > 50 ? line.substr(50) : ""; }
inline std::string LineLevel(const std::string &line)
{
    std::string level = line.substr(24, 8);
    return level.substr(0, level.find(' '));
}

} // namespace apptest

class AppFolderFixture : public ::testing::Test {
protected:
    static constexpr const char *kBaseName = "pellix";

    void SetUp() override
    {
        m_folder = std::make_unique<TestFolder>("pellix-app");
        apptest::LayOutAppFolder(m_folder->dir(), kBaseName, apptest::FreePort());
        platform::SetAppFolder(m_folder->path(), kBaseName);
        Now = QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0));
        platform::SetClock([this] { return Now; });
        platform::SetMessageHandler([this](const platform::MessageRequest &request) {
            Messages.push_back(request);
            return Answer ? Answer(request) : platform::MsgAnswer::Ok;
        });
        if (TApplication *app = TApplication::Instance())
            app->CancelTerminate();
    }

    void TearDown() override
    {
        platform::ResetMessageHandler();
        platform::ResetClock();
        platform::ResetAppFolder();
        if (TApplication *app = TApplication::Instance())
            app->CancelTerminate();
        m_folder.reset();
    }

    // The whole window on this folder. Defined apart, so that only the suites
    // that build it depend on the shell's header.
    std::unique_ptr<TMainFormCore> MakeMainForm(std::vector<std::string> options = {});

    std::string Folder() const { return m_folder->path(); }
    std::filesystem::path PathOf(const std::string &name) const { return m_folder->dir() / name; }
    std::string ReadFile(const std::string &name) const { return apptest::ReadText(PathOf(name)); }
    void WriteFile(const std::string &name, const std::string &text) const
    {
        apptest::WriteText(PathOf(name), text);
    }
    std::string DatabasePath() const { return Folder() + "db/" + kBaseName + ".sqlite"; }
    std::string MainIniName() const { return std::string(kBaseName) + ".ini"; }

    std::string LogText() const { return apptest::LogText(m_folder->dir(), kBaseName, Now.date()); }
    std::vector<std::string> LogLines(const std::string &tag) const
    {
        return apptest::LinesTagged(LogText(), tag);
    }

    bool TerminateRequested() const
    {
        TApplication *app = TApplication::Instance();
        return app && app->Terminated();
    }

    QDateTime Now;
    std::vector<platform::MessageRequest> Messages;
    std::function<platform::MsgAnswer(const platform::MessageRequest &)> Answer;

private:
    std::unique_ptr<TestFolder> m_folder;
};
