// The fields a new import format's sheet carries and the column each one gets.
#pragma once
#include <array>
#include <deque>
#include <string>
#include <vector>

// The fields a new format's sheet will carry and the column each one gets,
// in the order they were ticked. Fields are numbered from 1.
class TFieldChoices {
public:
    static constexpr int FieldCount = 32;
    // "A" .. "Z", "AA" .. "AF": one reference per field.
    static const char *const ColumnReferences;

    struct Field {
        std::string caption;
        std::string mark;       // "1" when ticked
        std::string reference;  // the sheet column, empty when not ticked
    };

    // Fields 1.. take the captions in order; the rest stay blank.
    explicit TFieldChoices(const std::vector<std::string> &captions);

    const Field &At(int number) const { return m_fields.at(std::size_t(number - 1)); }
    bool IsTicked(int number) const { return At(number).mark == "1"; }
    // Ticks an unticked field (it takes the first free reference) or
    // unticks a ticked one (its reference goes back to the front).
    void Toggle(int number);
    // Hands the references out again in field order.
    void Resort();
    const std::deque<std::string> &Pool() const { return m_pool; }

private:
    void ResetPool();
    std::array<Field, FieldCount> m_fields;
    std::deque<std::string> m_pool;
};
