// What the order and receiver imports work on: the format, its matcher and the imported lists.
#pragma once
#include <functional>
#include <memory>

class TCustomer;
class TFormatExpression;
class TMyRegExpr;
class TWaybill;
class TWaybillEx;
template <typename T> class TTypedList;

// Owns the import's objects and lends them to the import and format pages.
class TImportWorkspace {
public:
    using TFreed = std::function<void(const char *what)>;

    TImportWorkspace();
    ~TImportWorkspace();
    TImportWorkspace(const TImportWorkspace &) = delete;
    TImportWorkspace &operator=(const TImportWorkspace &) = delete;

    // The format matcher and the owning lists, empty.
    void CreateLists();
    // An empty format and its expression accumulator.
    void CreateImportFormat();

    TMyRegExpr *FormatMatcher() const { return m_formatMatcher.get(); }
    TFormatExpression *FormatExpression() const { return m_formatExpression.get(); }
    TWaybillEx *ImportFormat() const { return m_importFormat.get(); }
    TTypedList<TWaybill> *ImportWaybills() const { return m_importWaybills.get(); }
    TTypedList<TCustomer> *ImportCustomers() const { return m_importCustomers.get(); }

    // Each named as it goes.
    void ReleaseLists(const TFreed &freed);
    void ReleaseFormat(const TFreed &freed);

private:
    std::unique_ptr<TMyRegExpr> m_formatMatcher;
    // The accumulator of the format-expression matcher's handler; the order
    // import and the receiver import both evaluate through it.
    std::unique_ptr<TFormatExpression> m_formatExpression;
    // The format last loaded, read by the row conversion.
    std::unique_ptr<TWaybillEx> m_importFormat;
    std::unique_ptr<TTypedList<TWaybill>> m_importWaybills;
    std::unique_ptr<TTypedList<TCustomer>> m_importCustomers;
};
