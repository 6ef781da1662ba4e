// The waybill list's query controls as data, and the WHERE/ORDER BY clause built from them.
#pragma once
#include "store/SqlClause.h"

#include <QDate>
#include <string>
#include <utility>
#include <vector>

// What the waybill list's query controls say, read once at the query; the
// window fills it, so the clause is composed and tested without a window.
struct TWaybillListFilter {
    // Station edition or the all-accounts option.
    bool anyAccount = false;
    std::string account;
    // "到付": also list the shared account.
    bool freightCollectEnabled = false;
    bool freightCollectChecked = false;

    // Flags of the tab.
    bool printed = false;
    bool cancelled = false;
    bool paperFilter = false;
    bool needsTrackingNumbers = true;

    bool sharedEdition = false;
    std::string pcName;

    // "代收"
    bool collectEnabled = false;
    bool collectChecked = false;

    // "常溫" and "低溫", and default.ini [temperature]'s codes.
    bool standardTempEnabled = false;
    bool standardTempChecked = false;
    bool coolTempEnabled = false;
    bool coolTempChecked = false;
    std::string standardCode = "0001";
    std::string chilledCode = "0002";
    std::string frozenCode = "0003";

    int paperType = 0;

    // Tally area and order; the areas are tallybase.ini [tally_base]'s lines
    // (name, value) in section order.
    bool tallyOn = false;
    std::string tallyMode;
    std::string deliveryBase;
    std::vector<std::pair<std::string, std::string>> tallyAreas;

    // Date range: send_date, else print_time.
    bool dateOn = false;
    bool bySendDate = true;
    QDate fromDate;
    QDate toDate;

    // Field filter: the column is default.ini [query]'s value of the chosen name.
    bool fieldOn = false;
    std::string fieldColumn;
    std::string fieldText;
};

// The WHERE and ORDER BY part of the list query. Every value is bound; a
// configured column or tally position that fails its check leaves its piece
// out and is described in refused.
TSqlClause BuildWaybillListClause(const TWaybillListFilter &filter,
                                  std::vector<std::string> &refused);
