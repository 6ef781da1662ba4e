// The waybills of an export whose characters code page 950 lacks.
#pragma once
#include <functional>
#include <string>
#include <vector>

// The waybills of an export that lost characters: code page 950 lacks them,
// so the file holds "?" in their place. Each such waybill is told to warn
// with its number and fields; the count goes into the closing box.
class TLostCharacters {
public:
    using Warn = std::function<void(const std::string &text)>;
    explicit TLostCharacters(Warn warn) : m_warn(std::move(warn)) {}

    // One waybill's fields that lost characters (none: nothing happens).
    void Note(const std::string &number, const std::vector<std::string> &fields);
    int Waybills() const { return m_waybills; }
    // The closing box's line, "" when nothing was lost.
    std::string BoxLine() const;

private:
    Warn m_warn;
    int m_waybills = 0;
};

// The fields (named by names, same order) of which code page 950 lacks a character.
std::vector<std::string> FieldsLosingCharacters(const std::vector<std::string> &values,
                                                const std::vector<std::string> &names);
