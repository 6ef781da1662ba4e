// How a multi-piece waybill's collect amount spreads over its labels.
#pragma once
#include <cstdint>

// How the collect amount of a waybill with several pieces is spread over its
// labels: each label carries at most the collect limit, except on paper with
// pre-printed numbers, where every label carries the whole amount.
class TCollectSplit {
public:
    // quantity and amount as the waybill has them; the limit per label.
    TCollectSplit(std::int64_t quantity, std::int64_t amount, std::int64_t limit, bool keepWhole);

    // The number of labels the waybill prints (0 for a quantity below 1).
    std::int64_t Labels() const { return m_labels; }
    // False when the labels could not carry the whole amount, so some of it
    // would never be collected.
    bool CarriesWholeAmount() const;

private:
    std::int64_t m_labels;
    std::int64_t m_amount;
    std::int64_t m_limit;
    bool m_keepWhole;
};
