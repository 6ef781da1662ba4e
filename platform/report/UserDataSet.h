// A report data set of a record count and a current record.
#pragma once
#include <string>

namespace report {

// A data set without fields: a record count and a current record, which the
// report's handlers read while a band prints once per record.
class UserDataSet {
public:
    explicit UserDataSet(std::string userName = {}) : m_userName(std::move(userName)) {}

    const std::string &UserName() const { return m_userName; }
    // The range ends after count records.
    void SetRangeEndCount(int count) { m_count = count < 0 ? 0 : count; }
    int RangeEndCount() const { return m_count; }
    void First() { m_recNo = 0; }
    void Next()
    {
        if (m_recNo < m_count)
            ++m_recNo;
    }
    bool Eof() const { return m_recNo >= m_count; }
    // The current record, from 0; it stays on the last record at the end.
    int RecNo() const { return m_recNo < m_count ? m_recNo : (m_count > 0 ? m_count - 1 : 0); }

private:
    std::string m_userName;
    int m_count = 0;
    int m_recNo = 0;
};

} // namespace report
