/*
 * Creates and frees the objects the imports work on. One creation method makes the format matcher
 * and the owning lists, and another makes the import format and its expression accumulator. The
 * two release methods reset their objects in a fixed order and report each name to the callback
 * right after it is freed.
 */
#include "app/ImportWorkspace.h"

#include "foundation/Myregexpr.h"
#include "foundation/TypedList.h"
#include "import/FormatExpression.h"
#include "import/WaybillEx.h"
#include "store/Customer.h"
#include "store/Waybill.h"

TImportWorkspace::TImportWorkspace() = default;
TImportWorkspace::~TImportWorkspace() = default;

void TImportWorkspace::CreateLists()
{
    m_importCustomers = std::make_unique<TTypedList<TCustomer>>(true);
    m_importWaybills = std::make_unique<TTypedList<TWaybill>>(true);
    m_formatMatcher = std::make_unique<TMyRegExpr>();
    // Each match is either a token enclosed in percent signs, such as %name%, or a run of text
    // that contains no percent sign.
    m_formatMatcher->Expression = "(%[^%]+%)|[^%]+";
}

void TImportWorkspace::CreateImportFormat()
{
    m_importFormat = std::make_unique<TWaybillEx>();
    m_formatExpression = std::make_unique<TFormatExpression>();
}

void TImportWorkspace::ReleaseLists(const TFreed &freed)
{
    m_importWaybills.reset();
    freed("ImportWaybills");
    m_importCustomers.reset();
    freed("ImportCustomers");
}

void TImportWorkspace::ReleaseFormat(const TFreed &freed)
{
    m_importFormat.reset();
    freed("ImportFormat");
    m_formatMatcher.reset();
    freed("FormatMatcher");
}
