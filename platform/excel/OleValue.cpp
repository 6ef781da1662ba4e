/*
 * Builds automation values that name a workbook or worksheet, and checks them on use. The
 * accessors refuse a value of the wrong kind or one whose shared OpenWorkbook has been marked
 * closed.
 */
#include "OleValue.h"

namespace excel {

TOleVariant TOleVariant::OfWorkbook(std::shared_ptr<OpenWorkbook> book)
{
    TOleVariant value;
    value.m_kind = Kind::Workbook;
    value.m_book = std::move(book);
    return value;
}

TOleVariant TOleVariant::OfWorksheet(std::shared_ptr<OpenWorkbook> book, Sheet *sheet)
{
    TOleVariant value;
    value.m_kind = Kind::Worksheet;
    value.m_book = std::move(book);
    value.m_sheet = sheet;
    return value;
}

Workbook &TOleVariant::AsWorkbook() const
{
    if (m_kind != Kind::Workbook)
        throw EVariantError("無效的變數操作：此值不是活頁簿");
    if (!m_book || !m_book->open)
        throw EVariantError("無效的變數操作：活頁簿已關閉");
    // The Workbook stays valid as long as m_book does, even after close, though access is refused
    // then.
    return *m_book->book;
}

Sheet &TOleVariant::AsWorksheet() const
{
    if (m_kind != Kind::Worksheet)
        throw EVariantError("無效的變數操作：此值不是工作表");
    if (!m_book || !m_book->open)
        throw EVariantError("無效的變數操作：活頁簿已關閉");
    // m_sheet points into the Workbook that m_book keeps alive.
    return *m_sheet;
}

bool TOleVariant::operator==(const TOleVariant &other) const
{
    // Workbook values are equal only when they share one OpenWorkbook, not when contents match;
    // the empty value and the integer 0 differ by kind.
    return m_kind == other.m_kind && m_integer == other.m_integer && m_book == other.m_book &&
           m_sheet == other.m_sheet;
}

} // namespace excel
