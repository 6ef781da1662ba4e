// How a multi-piece waybill's collect amount spreads over its labels.
#pragma once
#include <cstdint>
#include <string>

class TLogger;
class TWaybill;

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

// Writes the labels of one split one at a time: the piece numbers, the
// amount of the label and the computer's name. Holds a reference to the
// logger, which outlives it.
class TSplitPieces {
public:
    TSplitPieces(std::int64_t collectLimit, std::string pcName, TLogger &logger,
                 std::uint32_t processId);

    // A label takes at most the limit of what remains; with keepWhole every
    // label carries it all, unnumbered. A numbered label is logged and
    // advances pieceIndex.
    void Set(bool keepWhole, std::uint32_t &remaining, TWaybill &waybill,
             std::uint32_t &pieceCount, std::uint32_t &pieceIndex) const;
    std::int64_t Limit() const { return m_limit; }

private:
    std::int64_t m_limit;
    std::string m_pcName;
    TLogger &m_logger;
    std::uint32_t m_processId;
};
