/*
 * Reads and writes the customers table: look-ups by code, a listing filtered by a caller's clause,
 * updates by row id or by code, deletion, and two kinds of insert. Each method binds its inputs as
 * statement values, and row ids go through rowId first.
 */
#include "Waybilldb.h"

#include <charconv>

namespace {

// Nine placeholders: five for the new row, then name, phone, mobile and address for the NOT EXISTS
// check. The insert is skipped when a customer with the same name and address also has a matching
// non-empty phone or mobile.
const char *const kInsertIfNew =
    "INSERT INTO customers (code,name,address,phone,mobile,created_at) SELECT ?,?,?,?,?, "
    "datetime('now','localtime') WHERE NOT EXISTS (SELECT 1                   FROM customers"
    "                   WHERE name = ?                   and ((phone is not null and phone <> '' "
    "and phone = ?) or (mobile is not null and mobile <> '' and mobile = ?))"
    "                   and address = ? );";

// A row id as a number when it reads as one, so the statement compares by value.
TSqlValue rowId(const std::string &id)
{
    // For example, '42' becomes the integer 42. '42a' stops early and '' is empty, so both stay
    // text.
    std::int64_t number = 0;
    const auto result = std::from_chars(id.data(), id.data() + id.size(), number);
    if (!id.empty() && result.ec == std::errc() && result.ptr == id.data() + id.size())
        return number;
    return id;
}

} // namespace

bool TWaybillDb::CountCustomersByCode(const std::string &code)
{
    return Query("SELECT COUNT(*) AS result FROM customers WHERE code = ?", {code});
}

bool TWaybillDb::SelectCustomerByCode(const std::string &code)
{
    return Query("SELECT name,phone,mobile,address,email FROM customers WHERE code=?", {code});
}

bool TWaybillDb::SelectCustomers(const TSqlClause &clause)
{
    static const std::string head = "SELECT 1 AS Qty, code, name, phone, mobile, address, id "
                                    "FROM customers";
    // A valid empty clause runs the bare head. An invalid clause is refused and reported with its
    // error, and false is returned without running anything.
    if (clause.IsEmpty() && clause.IsValid())
        return Query(head);
    const std::string sql = head + " ";
    if (!clause.IsValid()) {
        RefuseQuery(sql + clause.Text(), clause.Values(), clause.Error());
        return false;
    }
    return Query(sql + clause.Text(), clause.Values());
}

bool TWaybillDb::UpdateCustomerById(const std::string &code, const std::string &name,
                                    const std::string &phone, const std::string &mobile,
                                    const std::string &address, const std::string &id)
{
    return Query("Update customers Set code = ?, name = ?, phone = ?, mobile = ?, address = ? "
                 "Where Id = ?",
                 {code, name, phone, mobile, address, rowId(id)});
}

bool TWaybillDb::DeleteCustomer(const std::string &id)
{
    return Query("Delete FROM customers Where Id = ?", {rowId(id)});
}

bool TWaybillDb::InsertCustomer(const TCustomer &customer)
{
    TSqlValues values;
    for (const char *key : {"code", "name", "address", "phone", "mobile"})
        values.push_back(SqlValueOrNull(customer, key));
    return runExec("INSERT INTO customers (code,name,address,phone,mobile,created_at) VALUES( "
                   "?,?,?,?,?,datetime('now','localtime') );",
                   values);
}

bool TWaybillDb::InsertCustomerIfNew(const TCustomer &customer)
{
    TSqlValues values;
    // Values follow kInsertIfNew's placeholder order: the five insert columns, then the four
    // fields of the duplicate check.
    for (const char *key : {"code", "name", "address", "phone", "mobile", "name", "phone",
                            "mobile", "address"})
        values.push_back(SqlValueOrEmpty(customer, key));
    return runExec(kInsertIfNew, values);
}

bool TWaybillDb::UpdateCustomerByCode(const TCustomer &customer)
{
    TSqlValues values;
    // code appears twice, once as the SET value and once as the WHERE key. Because both come from
    // the same field, this update never changes a customer's code.
    for (const char *key : {"code", "name", "address", "phone", "mobile", "code"})
        values.push_back(customer.Get(key));
    return runExec("UPDATE customers SET code=?,name=?,address=?,phone=?,mobile=?,"
                   "updated_at=datetime('now','localtime') WHERE code=?",
                   values);
}
