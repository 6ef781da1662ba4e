// The print batches of one day as the report and waybill pages' batch pickers list them.
#pragma once
#include <QDate>

#include <string>
#include <vector>

class TWaybillDb;

struct TBatchChoice {
    std::string text;
    int number = 0; // 0 for "所有" and for a number that is not one
};

// "所有" first, then "<number> (<caption>)" for every batch of the day, with
// " 契客代號:<account>" when showAccount; the account's batches unless
// everyAccount. Empty when the day has no batch.
std::vector<TBatchChoice> BatchChoices(TWaybillDb &db, const std::string &account, const QDate &day,
                                       bool everyAccount, bool showAccount);
