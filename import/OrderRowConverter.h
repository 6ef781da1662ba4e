// The conversion of one order row into one waybill under an import format.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TFormatExpression;
class TIniConfig;
class TIniFile;
class TLogger;
class TMyRegExpr;
class TWaybill;
class TWaybillEx;
class TXlsParser;
template <typename T> class TTypedList;

// The explicit-blank value: asks that no default be filled for the field.
inline constexpr const char *ExplicitBlank = "''";

// What the conversion of order rows reads; nothing here is owned.
struct TOrderRowSources {
    const TWaybillEx *format = nullptr;
    TIniConfig *current = nullptr;      // main configuration [current]
    TIniConfig *factor = nullptr;       // default.ini [factor]
    TIniFile *defaultIni = nullptr;     // sections named by coded field keys
    TIniConfig *productNames = nullptr; // default.ini [product_name]
    TIniConfig *replace = nullptr;      // replace.ini [replace]
    // One code.ini view per [factor] line, in its order.
    const std::vector<std::unique_ptr<TIniConfig>> *codeLists = nullptr;
    bool accountAgent = false;
    std::string pcName;
};

// Turns one order row into one waybill under the import format. A failed
// row sets the parser's result to -1 and its message; its field key, value,
// cell reference and cell value tell where.
class TOrderRowConverter {
public:
    TOrderRowConverter(TOrderRowSources sources, TMyRegExpr &matcher, TFormatExpression &evaluator);

    // Converts the parser's current row and appends the waybill to the list
    // (unless the tracking-number kind refuses it).
    void Convert(TXlsParser &parser, TTypedList<TWaybill> &waybills);

    // Called once per row before its fields (progress, pending events).
    std::function<void()> OnRowStart;

private:
    bool ConvertField(TXlsParser &parser, TWaybill &waybill, const std::string &key,
                      const std::string &express, const std::string &code);
    bool Convert(TXlsParser &parser, const std::string &key, const std::string &code,
                 const TIniConfig *codeList);
    bool ConvertDate(TXlsParser &parser, const std::string &key, bool roc);
    bool ApplyDefaults(TXlsParser &parser, const std::string &key);
    const TIniConfig *CodeListOf(const std::string &code) const;
    bool Fail(TXlsParser &parser, const char *message);

    TOrderRowSources m_sources;
    TMyRegExpr &m_matcher;
    TFormatExpression &m_evaluator;
};

// Logs the blank row that ends the rows of a file.
void LogBlankOrderRow(const TXlsParser &parser, TLogger &logger, std::uint32_t processId);
