// The stand-in's form codec: request bodies decoded, answers built.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gatewaysim {

// One decoded request: the fields in the order they came, names as sent.
class Form {
public:
    using Field = std::pair<std::string, std::string>;

    static Form Decode(std::string_view body);

    void add(std::string name, std::string value);
    bool has(std::string_view name) const;
    // The first field of that name wins; a missing one reads as empty.
    std::string value(std::string_view name) const;
    const std::vector<Field> &fields() const { return fields_; }

private:
    std::vector<Field> fields_;
};

// Percent-decoding as form bodies use it: "%XY" is a byte, "+" a blank.
std::string FormDecode(std::string_view text);

// Builds an answer "status=OK&name=value...": values travel as UTF-8, percent-
// encoded; an item whose value holds a blank, a control byte, "&" or a double
// quote is enclosed in double quotes so the client keeps it whole.
class Answer {
public:
    static Answer Ok();
    static Answer Refused(const std::string &message);  // empty: no message item

    Answer &add(const std::string &name, const std::string &value);
    const std::string &text() const { return text_; }

private:
    std::string text_;
};

}  // namespace gatewaysim
