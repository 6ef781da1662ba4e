// A CUPS daemon of the test's own with one cups-pdf queue: its configuration,
// spool and socket live in the test's folder, and it stops with the object.
#pragma once
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <chrono>
#include <pwd.h>
#include <string>
#include <unistd.h>

class CupsPdfQueue {
public:
    static constexpr const char *QueueName = "pellix_cups_pdf";

    explicit CupsPdfQueue(const TestFolder &folder) : m_root(QString::fromStdString(folder.path()) + "cups")
    {
        m_skipReason = Start();
    }
    ~CupsPdfQueue()
    {
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }
    CupsPdfQueue(const CupsPdfQueue &) = delete;
    CupsPdfQueue &operator=(const CupsPdfQueue &) = delete;

    // Empty when the queue is ready; else why it is not.
    const std::string &SkipReason() const { return m_skipReason; }
    // What a client sets in CUPS_SERVER to reach this daemon.
    QString Socket() const { return m_root + "/cups.sock"; }

    // The PDF cups-pdf wrote for the job of this title (letters, digits and
    // '_' only, as cups-pdf keeps them); empty when none came in time.
    QString WaitForPdf(const QString &title, std::chrono::seconds limit) const
    {
        const QDir out(OutputFolder());
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            for (const QFileInfo &file : out.entryInfoList({"*" + title + "*.pdf"}, QDir::Files))
                // cups-pdf writes in place; a job is done when the daemon holds none.
                if (file.size() > 0 && NoJobsLeft())
                    return file.absoluteFilePath();
            QThread::msleep(100);
        }
        return {};
    }

    // Where cups-pdf puts a job of the current user: "Out" of its
    // configuration, by default a folder PDF in the user's home.
    static QString OutputFolder()
    {
        QString out = "${HOME}/PDF";
        QFile conf("/etc/cups/cups-pdf.conf");
        if (conf.open(QIODevice::ReadOnly))
            for (const QByteArray &raw : conf.readAll().split('\n')) {
                const QString line = QString::fromUtf8(raw).trimmed();
                if (line.startsWith("Out ") || line.startsWith("Out\t"))
                    out = line.mid(4).trimmed();
            }
        const passwd *user = getpwuid(geteuid());
        if (user) {
            out.replace("${HOME}", QString::fromLocal8Bit(user->pw_dir));
            out.replace("${USER}", QString::fromLocal8Bit(user->pw_name));
        }
        return out;
    }

private:
    std::string Start()
    {
        if (geteuid() != 0)
            return "cups-pdf's backend runs only under a CUPS daemon started as root";
        const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
        const QString lpadmin = QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/usr/bin"});
        if (cupsd.isEmpty() || lpadmin.isEmpty())
            return "no cupsd or lpadmin (packages cups, cups-client)";
        if (!QFileInfo::exists(Backend) || !QFileInfo::exists(Ppd))
            return "no cups-pdf backend or driver (package printer-driver-cups-pdf)";
        if (!QDir().mkpath(m_root + "/ppd") || !WriteConfiguration())
            return "cannot write the CUPS configuration under " + m_root.toStdString();
        // The filters run as the daemon's own user, which must reach the spool.
        for (QString dir = m_root; dir != QDir::tempPath() && dir.size() > 1;
             dir = QFileInfo(dir).absolutePath())
            QFile::setPermissions(dir, QFile::permissions(dir) | QFile::ExeOther | QFile::ExeGroup);

        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        m_daemon.start(cupsd, {"-f", "-c", m_root + "/cupsd.conf", "-s", m_root + "/cups-files.conf"});
        if (!m_daemon.waitForStarted(5000))
            return "cupsd did not start: " + m_daemon.errorString().toStdString();
        for (int i = 0; i < 100 && !QFileInfo::exists(Socket()); ++i) {
            if (m_daemon.waitForFinished(100))
                return "cupsd stopped: " + m_daemon.readAll().toStdString();
        }
        if (!QFileInfo::exists(Socket()))
            return "cupsd opened no socket";
        QProcess admin;
        admin.setProcessChannelMode(QProcess::MergedChannels);
        admin.start(lpadmin, {"-h", Socket(), "-p", QueueName, "-E", "-v", "cups-pdf:/", "-P", Ppd});
        if (!admin.waitForFinished(20000) || admin.exitCode() != 0)
            return "lpadmin could not add the cups-pdf queue: " + admin.readAll().toStdString();
        if (!QDir().mkpath(OutputFolder()))
            return "no cups-pdf output folder " + OutputFolder().toStdString();
        return {};
    }

    bool WriteConfiguration() const
    {
        const QString daemon = "Listen " + Socket() + "\n"
                               "LogLevel warn\nWebInterface No\nBrowsing No\n"
                               "DefaultAuthType None\n"
                               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                               "  </Limit>\n</Policy>\n";
        // Every file and folder of the daemon stays in the test's folder.
        const QString files = "ServerRoot " + m_root + "\nRequestRoot " + m_root + "/spool\n" +
                              "CacheDir " + m_root + "/cache\nStateDir " + m_root + "/state\n" +
                              "Printcap " + m_root + "/printcap\n" +
                              "AccessLog " + m_root + "/access_log\nErrorLog " + m_root +
                              "/error_log\nPageLog " + m_root + "/page_log\n" +
                              "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                              "Sandboxing Relaxed\n";
        return Write(m_root + "/cupsd.conf", daemon) && Write(m_root + "/cups-files.conf", files);
    }

    static bool Write(const QString &path, const QString &text)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
    }

    bool NoJobsLeft() const
    {
        QProcess lpstat;
        lpstat.start("lpstat", {"-h", Socket(), "-o", QueueName});
        return lpstat.waitForFinished(10000) && lpstat.exitCode() == 0 &&
               lpstat.readAllStandardOutput().trimmed().isEmpty();
    }

    static constexpr const char *Backend = "/usr/lib/cups/backend/cups-pdf";
    static constexpr const char *Ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
    const QString m_root;
    QProcess m_daemon;
    std::string m_skipReason;
};
