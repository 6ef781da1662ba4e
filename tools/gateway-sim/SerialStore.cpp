#include "SerialStore.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>
#include <sstream>

namespace gatewaysim {

namespace {

bool Save(const std::string &path, const std::map<std::pair<std::string, char>, long long> &next, std::string &error)
{
    std::string text;
    // Lines come out sorted by account, then kind.
    for (const auto &[key, serial] : next)
        text += key.first + " " + key.second + " " + std::to_string(serial) + "\n";
    // The old file stays whole until the new one is complete on disk.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit()) {
        error = "cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace

SerialStore::SerialStore(std::string path) : path_(std::move(path)) {}

bool SerialStore::load(std::string &error)
{
    QFile file(QString::fromStdString(path_));
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + path_ + ": " + file.errorString().toStdString();
        return false;
    }
    std::istringstream lines(file.readAll().toStdString());
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string account, kind, rest;
        // A line needs exactly three fields: a kind from kKinds and a serial from 1 to 1000000000,
        // the next serial once 999999999 is drawn. A later line for the same pair overwrites an
        // earlier one.
        long long serial = 0;
        if (!(fields >> account >> kind >> serial) || fields >> rest || kind.size() != 1 || !std::strchr(kKinds, kind[0]) || serial < 1 ||
            serial > 1000000000LL) {
            error = path_ + ": line " + std::to_string(number) + ": not \"<account> <kind> <next serial>\"";
            return false;
        }
        next_[{account, kind[0]}] = serial;
    }
    return true;
}

void SerialStore::raise(GatewayData &data) const
{
    for (const auto &[key, serial] : next_)
        if (Account *account = data.account(key.first)) {
            KindStock &stock = account->kinds[key.second];
            // Only raises; a serial already above the kept one stays.
            if (stock.nextSerial < serial) stock.nextSerial = serial;
        }
}

bool SerialStore::keep(const GatewayData &data, std::string &error)
{
    auto next = next_;
    bool raised = false;
    for (const Account &account : data.accounts())
        for (const auto &[kind, stock] : account.kinds) {
            long long &kept = next[{account.code, kind}];
            if (stock.nextSerial > kept) {
                kept = stock.nextSerial;
                raised = true;
            }
        }
    // The file is written only when some serial went up, and next_ is replaced only after the
    // write succeeds, so a failed write is tried again on the next keep.
    if (!raised) return true;
    if (!Save(path_, next, error)) return false;
    next_ = std::move(next);
    return true;
}

}  // namespace gatewaysim
