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
    std::string RowText(int row);

    TWaybillListModel &m_rows;
    TWaybillRemovalServices m_services;
};
