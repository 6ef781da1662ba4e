// Deleting and cancelling the waybill list's checked rows, each all or nothing.
#pragma once
#include "platform/MessageBox.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class TWaybillDb;
class TWaybillListModel;

// What a removal asks of its owner: a connection of its own, boxes and log lines.
struct TWaybillRemovalServices {
    std::function<std::unique_ptr<TWaybillDb>()> openDatabase;
    platform::BoxShower showBox;
    std::function<void(const char *level, const char *tag, const std::string &text)> log;
};

// The checked rows of the list deleted (unprinted waybills) or marked
// cancelled (printed ones) in one transaction: a row that fails rolls back
// every row, and the boxes come after the transaction has ended.
class TWaybillListRemoval {
public:
    TWaybillListRemoval(TWaybillListModel &rows, TWaybillRemovalServices services);

    // Asks before deleting (Enter answers no); true when the user agreed.
    bool ConfirmDelete();
    // The deleted rows leave the list once the deletion is stored.
    void DeleteChecked();
    // Asks before cancelling, or asks for checked rows first; true when the user agreed.
    bool ConfirmCancel();
    // True when the cancellation is stored; the rows stay listed.
    bool CancelChecked();

private:
    // How one pass over the checked rows ended: the last step's result, the
    // commit, and the failing row (from 1; 0 when none failed).
    struct TCheckedPass {
        bool ok = false;
        bool committed = false;
        int failedRow = 0;
    };
    // The log lines of a pass: the failing row's tag and text, the commit's
    // and the rollback's tags.
    struct TPassLog {
        const char *failTag;
        std::string failText;
        const char *commitTag;
        const char *rollbackTag;
    };
    // The boxes after a failed pass: the row number between two texts, or
    // the text of a commit that failed.
    struct TPassBoxes {
        std::string rowFailedBefore, rowFailedAfter, undone, caption;
    };

    // Runs step on each checked row in one transaction of a connection of its
    // own; the first failing row rolls every row back. The connection is
    // closed when it returns.
    TCheckedPass RunOnChecked(bool lastFirst, const std::function<bool(TWaybillDb &, int row)> &step,
                              const TPassLog &texts);
    void TellFailure(const TCheckedPass &pass, const TPassBoxes &texts);
    std::string RowText(int row);

    TWaybillListModel &m_rows;
    TWaybillRemovalServices m_services;
};
