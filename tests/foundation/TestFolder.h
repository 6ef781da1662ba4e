// TestFolder: a temporary folder of the test's own, with small file helpers.
#pragma once
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

// A temporary folder of the test's own, removed with everything in it.
class TestFolder {
public:
    TestFolder() : m_dir(QDir::tempPath() + "/pellix-test-XXXXXX") {}

    // Ends with '/'.
    std::string path() const { return m_dir.path().toStdString() + "/"; }
    std::string file(const std::string &name) const { return path() + name; }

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

// Points the application folder back at the suite's temporary folder (where
// the layers' own log goes) after a test that chose a folder of its own.
void UseSuiteAppFolder();
