/*
 * Counts and logs the waybills whose fields lose characters in code page 950. It finds those
 * fields by converting each value into a scratch buffer and looking only at the lost count.
 */
#include "LostCharacters.h"

#include "platform/Cp950.h"
#include "foundation/utils.h"

void TLostCharacters::Note(const std::string &number, const std::vector<std::string> &fields)
{
    if (fields.empty())
        return;
    ++m_waybills;
    std::string names;
    for (const std::string &field : fields)
        names += (names.empty() ? "" : "、") + field;
    if (m_warn)
        m_warn("託運單 " + number + " 的 " + names + " 有 Big5 無法表示的字元，匯出檔中寫成 ?");
}

std::string TLostCharacters::BoxLine() const
{
    if (m_waybills == 0)
        return {};
    return "其中 " + FormatNumber(m_waybills) + " 筆託運單有 Big5 無法表示的字元，已寫成 ?（詳見記錄檔）";
}

std::vector<std::string> FieldsLosingCharacters(const std::vector<std::string> &values,
                                                const std::vector<std::string> &names)
{
    std::vector<std::string> lost;
    std::string scratch;
    // Stops at the shorter of the two lists, so values beyond the last name are never checked.
    for (std::size_t i = 0; i < values.size() && i < names.size(); ++i) {
        // The scratch buffer is cleared for each value, so only that value's lost count is looked
        // at.
        scratch.clear();
        if (AppendCp950(values[i], scratch) > 0)
            lost.push_back(names[i]);
    }
    return lost;
}
