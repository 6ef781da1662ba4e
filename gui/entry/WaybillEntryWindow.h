// The single-waybill entry form lent to the hand entry.
#pragma once
#include "entry/WaybillEntryWindow.h"

class TInputOrderForm;

// Hands the form the option lists of the sender-defaults sheet.
void ShowEntryChoices(TInputOrderForm &form, const TEntryChoices &choices);

// The hand entry's window over the form, which is not owned.
class TInputOrderWindow final : public TWaybillEntryWindow {
public:
    explicit TInputOrderWindow(TInputOrderForm &form) : m_form(form) {}

    void LoadNew(const TWaybillEntryContext &context, const TEntryChoices &choices,
                 const TWaybillEntryValues &values) override;
    void LoadStored(const TWaybillEntryContext &context, const TWaybillEntryValues &values) override;
    void ShowStoredMarks(bool delivePay, bool insured) override;
    bool Run() override;
    TWaybillEntryValues Values() const override;
    std::vector<std::string> SummaryLines() const override;
    std::string Caption() const override;

private:
    void TakeContext(const TWaybillEntryContext &context);

    TInputOrderForm &m_form;
};
