// TestFolder: a temporary folder of the test's own, with small file helpers.
#pragma once
// The one temporary folder of every test suite and benchmark, removed with
// everything in it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <stdexcept>
#include <string>

class TestFolder {
public:
    // The tag starts the folder's name, so a folder left by a killed run tells
    // whose it was; parent is the system's temporary folder unless given.
    explicit TestFolder(const std::string &tag = "pellix-test", const std::string &parent = {})
        : m_dir((parent.empty() ? QDir::tempPath() : QString::fromStdString(parent)) + "/" +
                QString::fromStdString(tag) + "-XXXXXX")
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder: " + m_dir.errorString().toStdString());
    }

    // Absolute, ends with '/'.
    std::string path() const { return QDir(m_dir.path()).absolutePath().toStdString() + "/"; }
    std::string file(const std::string &name) const { return path() + name; }
    // The folder itself, without the closing '/'.
    std::filesystem::path dir() const { return QDir(m_dir.path()).absolutePath().toStdString(); }

    static std::string read(const std::string &file)
    {
        QFile f(QString::fromStdString(file));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        return std::string(bytes.constData(), std::size_t(bytes.size()));
    }
    static void write(const std::string &file, const std::string &bytes)
    {
        QFile f(QString::fromStdString(file));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes.data(), qint64(bytes.size()));
    }
    static bool exists(const std::string &file) { return QFile::exists(QString::fromStdString(file)); }
    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private:
    QTemporaryDir m_dir;
};
