// The print jobs of one listed waybill, one per label with its piece of the collect amount.
#pragma once
#include "platform/MessageBox.h"

#include <cstdint>
#include <memory>
#include <vector>

class TAddressLabel;
class TLogger;
class TSplitPieces;
class TWaybill;

// Adds the copies of a listed waybill, one per label with its piece of the
// collect amount; false (nothing added, logged and the user told) when the
// labels cannot carry the whole amount. Without paper the copies are those
// of a scan. The split line is logged with the tag of the calling command.
bool AddSplitJobs(const TWaybill &listed, const TAddressLabel *paper, const TSplitPieces &pieces,
                  TLogger &logger, std::uint32_t processId, const platform::BoxShower &tell,
                  std::vector<std::unique_ptr<TWaybill>> &jobs, const char *splitTag);
