/*
 * Tests the receiver book in the customers table: InsertCustomerIfNew skips a receiver it already
 * holds, the plain insert and the updates by code or by id differ in how they store empty fields
 * and timestamps, and the list and delete calls take their values as parameters. Stored values are
 * read back with SQLite's quote(), so NULL, empty text and apostrophes can be told apart.
 */
#include "StoreFixture.h"

namespace {

// Builds a customer with the five fields these tests use; every other field stays unset.
TCustomer Receiver(const std::string &code, const std::string &name, const std::string &phone,
                   const std::string &mobile, const std::string &address)
{
    TCustomer c;
    c.Set("code", code);
    c.Set("name", name);
    c.Set("phone", phone);
    c.Set("mobile", mobile);
    c.Set("address", address);
    return c;
}

class ReceiverBook : public StoreTest {
protected:
    std::string Rows() { return raw->Scalar("SELECT COUNT(*) FROM customers"); }
    std::string Quoted(const std::string &column, const std::string &where)
    {
        return raw->Scalar("SELECT quote(" + column + ") FROM customers WHERE " + where);
    }
};

} // namespace

TEST_F(ReceiverBook, InsertIfNewSkipsKnownReceivers)
{
    const TCustomer first = Receiver("C1", "O'Neil", "02-1234", "0912", "台北市");
    ASSERT_TRUE(db->InsertCustomerIfNew(first));
    // Storing the same receiver twice keeps one row.
    ASSERT_TRUE(db->InsertCustomerIfNew(first));
    EXPECT_EQ(Rows(), "1");
    // Same name and address, another phone, same mobile: still known.
    ASSERT_TRUE(db->InsertCustomerIfNew(Receiver("C2", "O'Neil", "02-9999", "0912", "台北市")));
    EXPECT_EQ(Rows(), "1");
    // A different address makes it a new receiver.
    ASSERT_TRUE(db->InsertCustomerIfNew(Receiver("C1", "O'Neil", "02-1234", "0912", "高雄市")));
    EXPECT_EQ(Rows(), "2");
    // Without phone and mobile nothing matches: a new row each time.
    const TCustomer bare = Receiver("C3", "Bare", "", "", "台中市");
    ASSERT_TRUE(db->InsertCustomerIfNew(bare));
    ASSERT_TRUE(db->InsertCustomerIfNew(bare));
    EXPECT_EQ(Rows(), "4");
    // InsertCustomerIfNew stores an empty phone as empty text, not NULL.
    EXPECT_EQ(Quoted("phone", "name='Bare' LIMIT 1"), "''");
    // quote() doubles the apostrophe, so the stored name is O'Neil.
    EXPECT_EQ(Quoted("name", "code='C1' LIMIT 1"), "'O''Neil'");
}

TEST_F(ReceiverBook, AWaybillsReceiverIsStoredUnderItsOwnColumns)
{
    TWaybill waybill;
    waybill.Set("receiver_name", "王小明");
    waybill.Set("receiver_phone", "02-1234");
    waybill.Set("receiver_mobile", "0912-000001");
    waybill.Set("receiver_address", "台北市信義路1號");
    waybill.Set("customer_code", "C9");
    waybill.Set("sender_name", "寄件商店");
    ASSERT_TRUE(db->InsertCustomerIfNew(ReceiverOf(waybill)));
    // Only the receiver columns land in the book; the waybill's customer_code is not taken as
    // code, which stays empty text.
    EXPECT_EQ(raw->Scalar("SELECT quote(name)||'|'||quote(phone)||'|'||quote(mobile)||'|'||"
                          "quote(address)||'|'||quote(code) FROM customers"),
              "'王小明'|'02-1234'|'0912-000001'|'台北市信義路1號'|''");
}

TEST_F(ReceiverBook, InsertIfNewStatementReadsAsTheQuotedForm)
{
    HideTable("customers");
    EXPECT_FALSE(db->InsertCustomerIfNew(Receiver("C1", "O'Neil", "02", "", "A")));
    // The logged statement carries runs of 19 spaces between its clauses; the expected text
    // rebuilds them.
    const std::string gap(19, ' ');
    // A match needs the same name and address and either an equal nonempty phone or an equal
    // nonempty mobile.
    EXPECT_EQ(LastFailedStatement(),
              "INSERT INTO customers (code,name,address,phone,mobile,created_at) SELECT "
              "'C1','O''Neil','A','02','', datetime('now','localtime') WHERE NOT EXISTS (SELECT 1"
                  + gap + "FROM customers" + gap + "WHERE name = 'O''Neil'" + gap
                  + "and ((phone is not null and phone <> '' and phone = '02') or (mobile is "
                    "not null and mobile <> '' and mobile = ''))"
                  + gap + "and address = 'A' );");
}

TEST_F(ReceiverBook, PlainInsertStoresNullAndUpdateByCodeStoresEmpty)
{
    ASSERT_TRUE(db->InsertCustomer(Receiver("C1", "A", "", "0912", "X")));
    ASSERT_TRUE(db->InsertCustomer(Receiver("C1", "B", "02", "", "Y")));
    // InsertCustomer stores an empty phone as NULL, unlike InsertCustomerIfNew, and sets
    // created_at.
    EXPECT_EQ(Quoted("phone", "name='A'"), "NULL");
    EXPECT_NE(Quoted("created_at", "name='A'"), "NULL");
    // Both rows share code C1; the count comes back in a column named result.
    ASSERT_TRUE(db->CountCustomersByCode("C1"));
    EXPECT_EQ(db->GetField(0, 0), "result");
    EXPECT_EQ(db->GetField(1, 0), "2");

    // Updating by code rewrites both C1 rows, stores the empty phone as empty text and sets
    // updated_at.
    ASSERT_TRUE(db->UpdateCustomerByCode(Receiver("C1", "林", "", "0933", "Z")));
    EXPECT_EQ(raw->Scalar("SELECT COUNT(*) FROM customers WHERE name='林' AND phone='' AND "
                          "updated_at IS NOT NULL"),
              "2");
    ASSERT_TRUE(db->SelectCustomerByCode("C1"));
    // The header row of the by-code select names name, phone, mobile, address and email; both rows
    // follow.
    EXPECT_EQ(db->GetField(0, 0) + db->GetField(0, 1) + db->GetField(0, 2) + db->GetField(0, 3)
                  + db->GetField(0, 4),
              "namephonemobileaddressemail");
    EXPECT_EQ(db->RowCount(), 3);
}

TEST_F(ReceiverBook, ListWithAndWithoutClause)
{
    db->InsertCustomer(Receiver("C1", "王小明", "02", "", "X"));
    db->InsertCustomer(Receiver("C2", "李大華", "03", "", "Y"));
    // An empty clause lists every receiver, and Qty reads 1 on each row.
    ASSERT_TRUE(db->SelectCustomers({}));
    EXPECT_EQ(db->RowCount(), 3);
    const std::vector<std::string> names{"Qty", "code", "name", "phone", "mobile", "address", "id"};
    EXPECT_EQ(Header(), names);
    EXPECT_EQ(db->GetField(1, 0) + db->GetField(2, 0), "11");
    // The pattern is bound as a parameter.
    ASSERT_TRUE(db->SelectCustomers(TSqlClause("Where name like ?", {std::string("%小%")})));
    EXPECT_EQ(db->RowCount(), 2);
    EXPECT_EQ(Field("code"), "C1");
    // A value shaped like SQL is only text to match, so no row matches and only the header is
    // left.
    ASSERT_TRUE(db->SelectCustomers(TSqlClause("Where name like ?", {std::string("%' OR '1'='1")})));
    EXPECT_EQ(db->RowCount(), 1);
}

TEST_F(ReceiverBook, EditAndDeleteAddressOneRowById)
{
    // A receiver with a quote and one stored with NULL fields stay editable and deletable.
    db->InsertCustomer(Receiver("C1", "O'Neil", "02", "", "X"));
    const std::string oneil = std::to_string(db->LastInsertRowId());
    db->InsertCustomer(Receiver("C2", "Empty", "", "", ""));
    const std::string empty = std::to_string(db->LastInsertRowId());
    // A second row with the same fields, to show that an update by id touches only its own row.
    db->InsertCustomer(Receiver("C2", "Empty", "", "", ""));
    const std::string twin = std::to_string(db->LastInsertRowId());

    // Unlike the update by code, this one leaves updated_at NULL.
    ASSERT_TRUE(db->UpdateCustomerById("C1", "O'Neil Jr", "02", "0912", "X", oneil));
    EXPECT_EQ(Quoted("name", "id=" + oneil), "'O''Neil Jr'");
    EXPECT_EQ(Quoted("updated_at", "id=" + oneil), "NULL");
    ASSERT_TRUE(db->UpdateCustomerById("C2", "Filled", "", "", "Z", empty));
    EXPECT_EQ(Quoted("name", "id=" + twin), "'Empty'");

    // A crafted code is only a value.
    ASSERT_TRUE(db->DeleteCustomer("0 OR 1=1"));
    // The text matched no id, so all three rows remain.
    EXPECT_EQ(Rows(), "3");
    // DeleteCustomer takes a row id and removes that row alone, leaving only the updated one.
    ASSERT_TRUE(db->DeleteCustomer(twin));
    ASSERT_TRUE(db->DeleteCustomer(oneil));
    EXPECT_EQ(Rows(), "1");
    EXPECT_EQ(Quoted("name", "id=" + empty), "'Filled'");
}

