// The workbook layer's automation values and the errors it raises.
#pragma once
#include "Workbook.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace excel {

// What the automation layer raises. The failure box shows the message with
// the class name as its caption.
class EOleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    virtual const char *ClassName() const = 0;
};

// A refusal of the workbook application: a file it cannot open or save, an
// index or reference it does not know.
class EOleException : public EOleError {
public:
    using EOleError::EOleError;
    const char *ClassName() const override { return "EOleException"; }
};

// A call on a value that is no workbook or worksheet (the integer 0 that a
// failed operation gave, an empty value, a closed workbook).
class EVariantError : public EOleError {
public:
    using EOleError::EOleError;
    const char *ClassName() const override { return "EVariantInvalidOpError"; }
};

// A workbook open in an application; values that name it stay safe after it
// is closed.
struct OpenWorkbook {
    std::unique_ptr<Workbook> book;
    bool open = true;
};

// An automation value as the wrapper passes it: empty, an integer (0 is the
// failure value), a workbook or one of its worksheets.
class TOleVariant {
public:
    TOleVariant() = default;
    TOleVariant(std::int32_t integer) : m_kind(Kind::Integer), m_integer(integer) {}
    static TOleVariant OfWorkbook(std::shared_ptr<OpenWorkbook> book);
    static TOleVariant OfWorksheet(std::shared_ptr<OpenWorkbook> book, Sheet *sheet);

    bool IsEmpty() const { return m_kind == Kind::Empty; }
    bool IsInteger() const { return m_kind == Kind::Integer; }
    bool IsWorkbook() const { return m_kind == Kind::Workbook; }
    bool IsWorksheet() const { return m_kind == Kind::Worksheet; }
    std::int32_t Integer() const { return m_integer; }

    // Throw EVariantError unless the value is an open workbook or worksheet.
    Workbook &AsWorkbook() const;
    Sheet &AsWorksheet() const;
    const std::shared_ptr<OpenWorkbook> &Book() const { return m_book; }

    bool operator==(const TOleVariant &other) const;

private:
    enum class Kind { Empty, Integer, Workbook, Worksheet };
    Kind m_kind = Kind::Empty;
    std::int32_t m_integer = 0;
    std::shared_ptr<OpenWorkbook> m_book;
    Sheet *m_sheet = nullptr;
};

} // namespace excel
