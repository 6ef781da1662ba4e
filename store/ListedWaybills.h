// The ids and print state of the rows a waybill list query found.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The rows a list query found, in its order: each row's id and the print
// state it was read with (tracking number, print count, printed), so that a
// print can tell a row that changed since it was listed. A few bytes a row.
class TListedWaybills {
public:
    void Add(std::int64_t id, std::string_view trackingNumber, std::int64_t printCount, bool printed)
    {
        m_ids.push_back(id);
        m_tracking += trackingNumber;
        m_trackingEnds.push_back(std::uint32_t(m_tracking.size()));
        m_printCounts.push_back(std::int32_t(printCount));
        m_printed.push_back(printed);
    }
    void Clear() { *this = TListedWaybills(); }

    std::size_t Size() const { return m_ids.size(); }
    std::int64_t Id(std::size_t i) const { return m_ids[i]; }
    std::string_view TrackingNumber(std::size_t i) const
    {
        const std::uint32_t begin = i == 0 ? 0 : m_trackingEnds[i - 1];
        return std::string_view(m_tracking).substr(begin, m_trackingEnds[i] - begin);
    }
    std::int64_t PrintCount(std::size_t i) const { return m_printCounts[i]; }
    bool Printed(std::size_t i) const { return m_printed[i]; }

private:
    std::vector<std::int64_t> m_ids;
    std::string m_tracking;
    std::vector<std::uint32_t> m_trackingEnds;
    std::vector<std::int32_t> m_printCounts;
    std::vector<bool> m_printed;
};
