// The waybills of the label report being printed.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

class TWaybill;

// The label report prints these; the print commands fill the batch and empty
// it when they end. It owns none of them.
class TLabelBatch {
public:
    TLabelBatch() = default;
    // One batch per print; it is lent, never copied over.
    TLabelBatch(const TLabelBatch &) = delete;
    TLabelBatch &operator=(const TLabelBatch &) = delete;

    const std::vector<TWaybill *> &Waybills() const { return m_waybills; }
    std::size_t size() const { return m_waybills.size(); }
    bool empty() const { return m_waybills.empty(); }

    void Assign(std::vector<TWaybill *> waybills) { m_waybills = std::move(waybills); }
    void Add(TWaybill *waybill) { m_waybills.push_back(waybill); }
    void Clear() { m_waybills.clear(); }
    // Drops the waybills drop picks, keeping the others' order; true when any went.
    bool RemoveIf(const std::function<bool(const TWaybill &)> &drop);

private:
    std::vector<TWaybill *> m_waybills;
};
