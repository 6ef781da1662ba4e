/*
 * Builds the parameterised WHERE clause for a receiver search, escaping LIKE wildcards in the
 * typed text so that it matches literally anywhere in the chosen column.
 */
#include "entry/ReceiverSearch.h"

namespace {

// Backslash-escapes the wildcards and the escape character itself, then wraps the text in "%":
// "50%_a" becomes "%50\%\_a%".
std::string LikePattern(const std::string &text)
{
    std::string pattern = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

} // namespace

TSqlClause ReceiverSearchClause(TReceiverField field, const std::string &text)
{
    TSqlClause clause;
    // No condition at all, so the whole book is listed.
    if (text.empty())
        return clause;
    const std::string pattern = LikePattern(text);
    switch (field) {
    case TReceiverField::Code:
        clause.Add("Where code like ? ESCAPE '\\'", TSqlValue(pattern));
        break;
    case TReceiverField::Name:
        clause.Add("Where name like ? ESCAPE '\\'", TSqlValue(pattern));
        break;
    case TReceiverField::Phone:
        // The same pattern is bound twice, once for each placeholder.
        clause.Add("Where phone like ? ESCAPE '\\' OR mobile like ? ESCAPE '\\'", TSqlValue(pattern), TSqlValue(pattern));
        break;
    case TReceiverField::Address:
        clause.Add("Where address like ? ESCAPE '\\'", TSqlValue(pattern));
        break;
    }
    return clause;
}
