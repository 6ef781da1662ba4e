// An import format: the 78 waybill fields, each with its cell expression and conversion.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TIniFile;

// Where one waybill field's value comes from in an order row and how it is
// converted.
class TWaybillFilter {
public:
    std::string express;
    std::string code = "不轉換";
};

// The 78 waybill fields an import format can fill, in their fixed order,
// each as key=caption with its mapping item. Keys match without regard to
// case; indexes are 0-based.
class TWaybillEx {
public:
    // The conversion names the format editor offers, in its order.
    static constexpr const char *ConversionNames =
        "不轉換,文字取代,西元紀年,民國紀年,配達時段代碼,溫層代碼,尺寸代碼,距離代碼,易碎代碼,精密儀器代碼,指定空白";
    static constexpr const char *BlankName = "指定空白";

    TWaybillEx();
    ~TWaybillEx();
    TWaybillEx(const TWaybillEx &) = delete;
    TWaybillEx &operator=(const TWaybillEx &) = delete;

    std::int32_t Count() const { return std::int32_t(m_lines.size()); }
    const std::string &Names(std::int32_t index) const { return m_lines.at(std::size_t(index)).key; }
    const std::string &ValueFromIndex(std::int32_t index) const { return m_lines.at(std::size_t(index)).caption; }
    const TWaybillFilter &Objects(std::int32_t index) const { return *m_lines.at(std::size_t(index)).filter; }
    std::int32_t IndexOfName(std::string_view key) const;

    // True for a catalogue key without caption (a field the editor hides).
    bool GetBool(std::string_view key) const;
    std::string GetValue(std::string_view key) const;
    // False and no change for an empty caption; otherwise true when the key
    // was already there (an unknown key is appended).
    bool SetField(std::string_view key, std::string_view caption, std::string_view express,
                  std::string_view code);
    void SetFilter(std::int32_t index, std::string_view express, std::string_view code);
    // Empty outside the lines.
    const std::string &GetExpress(std::int32_t index) const;
    const std::string &GetCode(std::int32_t index) const;

    // Sections named by the keys, each with "value", "express" and "code".
    void LoadFromIni(const TIniFile &ini);
    // Writes every section, then the file, also after a refused write.
    // Throws EIniFileError when the file cannot be written.
    void SaveToIni(TIniFile &ini) const;

    bool CheckReceiverFields() const;
    bool CheckTrackingQuantity() const;
    bool FindBlankWithText(std::string &caption, std::string &express) const;
    bool CheckBlankDates(std::string &caption) const;
    bool IsFieldUnmapped(std::string_view key) const;

private:
    struct Line {
        std::string key;
        std::string caption;
        std::unique_ptr<TWaybillFilter> filter;
    };
    std::vector<Line> m_lines;
};
