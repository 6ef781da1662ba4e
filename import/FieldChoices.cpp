/*
 * Keeps 32 fields and a deque of free column references, with single letters first and then letter
 * pairs. Ticking a field takes the front reference. Unticking pushes the field's reference back to
 * the front, so the next tick takes that same column again. Resort rebuilds the full pool and
 * deals it out again in field order.
 */
#include "FieldChoices.h"

#include <string_view>

const char *const TFieldChoices::ColumnReferences = "ABCDEFGHIJKLMNOPQRSTUVWXYZAAABACADAEAF";

TFieldChoices::TFieldChoices(const std::vector<std::string> &captions)
{
    // Captions beyond the 32 fields are ignored, and missing captions stay empty.
    for (std::size_t i = 0; i < captions.size() && i < m_fields.size(); ++i)
        m_fields[i].caption = captions[i];
    ResetPool();
}

void TFieldChoices::ResetPool()
{
    m_pool.clear();
    const std::string_view all(ColumnReferences);
    for (std::size_t i = 0; i < 26; ++i)
        m_pool.emplace_back(all.substr(i, 1));
    // Pairs start at offset 26 and step by two ("AA", "AB", ...); the bound i + 1 < size skips a
    // trailing odd character.
    for (std::size_t i = 26; i + 1 < all.size(); i += 2)
        m_pool.emplace_back(all.substr(i, 2));
}

void TFieldChoices::Toggle(int number)
{
    Field &field = m_fields.at(std::size_t(number - 1));
    if (field.mark == "1") {
        m_pool.push_front(field.reference);
        field.mark.clear();
        field.reference.clear();
        return;
    }
    field.mark.assign(1, '1'); // not = "1": gcc 12 warns falsely (-Wrestrict)
    field.reference.clear();
    if (!m_pool.empty()) {
        field.reference = m_pool.front();
        m_pool.pop_front();
    }
}

void TFieldChoices::Resort()
{
    ResetPool();
    for (Field &field : m_fields) {
        if (field.mark != "1")
            continue;
        field.reference.clear();
        if (!m_pool.empty()) {
            field.reference = m_pool.front();
            m_pool.pop_front();
        }
    }
}
