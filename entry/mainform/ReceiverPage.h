// ReceiverPage: the main window's receiver book: the import of a receiver file and its workbooks.
#pragma once
#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

class QVBoxLayout;
class QWidget;
class TMainFormCore;
class TXlsParser;
struct TReceiverWriteResult;

class TReceiverPage : public QObject {
public:
    explicit TReceiverPage(TMainFormCore &form) : m_form(form) {}

    // Adds the import and export groups to the database tab and binds their buttons.
    void BuildReceiverGroups(QWidget *page, QVBoxLayout *column);
    void CustomerImportButtonClick(QObject *sender);
    std::int32_t ImportReceiverFile(const std::string &path);
    void ConvertReceiverRow(TXlsParser *Sender);
    void btnExportReceiverSampleClick(QObject *sender);
    void btnExportReceiverDataClick(QObject *sender);

private:
    // Writes ImportCustomers into the book in one transaction.
    TReceiverWriteResult StoreImportedReceivers();
    // The path of a receiver workbook, or empty after telling the user why not.
    std::string ReceiverWorkbookPath(const std::string &suffix, const std::string &caption);

    TMainFormCore &m_form;
    // The file rows of ImportCustomers' receivers, in the same order.
    std::vector<std::int32_t> ImportCustomerRows;
    // The folder of the last receiver file chosen; empty until the first click.
    std::string ReceiverFileFolder;
};
