// The receiver pick of the single-waybill form against a real receiver book:
// searches with bound text, the one-check rule, and what the form gets back.
#include "AppFolderFixture.h"
#include "EntryTestKit.h"

#include "gui/entry/InputOrderFrm.h"
#include "gui/entry/InputOrderReceiverQueryFrm.h"
#include "gui/widgets/Listviewex.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// One row of the customers table, in insert column order.
struct Receiver {
    const char *code, *name, *phone, *mobile, *address;
};

// The book holds a quote, a percent sign and an underscore, characters that quoted SQL or a LIKE
// pattern treats specially, and rows missing a phone or a mobile.
const Receiver kBook[] = {
    {"C001", "O'Neil", "02-1111", "0911-000001", "台北市信義路1號"},
    {"C002", "王小明", "02-2222", "0922-000002", "台中市中港路2號"},
    {"C003", "100%純棉", "03-3333", "", "高雄市_中正路3號"},
    {"C004", "陳大華", "", "0944-000004", "台北市信義路4號"},
};

using entrytest::Column;

} // namespace

class ReceiverPickTest : public AppFolderFixture {
protected:
    void SetUp() override
    {
        AppFolderFixture::SetUp();
        sqlite3 *db = nullptr;
        sqlite3_open(DatabasePath().c_str(), &db);
        // Each receiver is inserted with bound values, so its text reaches the table unchanged.
        for (const Receiver &r : kBook) {
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(db,
                               "INSERT INTO customers (code,name,phone,mobile,address) VALUES (?,?,?,?,?)",
                               -1, &stmt, nullptr);
            int i = 1;
            // Parameters are numbered from 1; SQLITE_TRANSIENT makes SQLite copy each string
            // before the bind returns.
            for (const char *value : {r.code, r.name, r.phone, r.mobile, r.address})
                sqlite3_bind_text(stmt, i++, value, -1, SQLITE_TRANSIENT);
            sqlite3_step(stmt);
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        Pick = std::make_unique<Tfrm_InputOrderReceiverQuery>(nullptr);
        Pick->DatabasePath = DatabasePath();
        Pick->ProcessId = 4242;
    }
    void TearDown() override
    {
        Pick.reset();
        AppFolderFixture::TearDown();
    }
    void Search(QRadioButton *field, const char *text)
    {
        // Picks the search field, types the text, drops earlier messages and runs the query.
        field->setChecked(true);
        Pick->edtQueryData->setText(QString::fromUtf8(text));
        Messages.clear();
        Pick->btnReceiverQuery->click();
    }

    std::unique_ptr<Tfrm_InputOrderReceiverQuery> Pick;
};

TEST_F(ReceiverPickTest, SearchesMatchTheTypedTextLiterally)
{
    // The quote is searched twice to show that a later search still works after one with a quote.
    // "市_" must match only C003: read as a wildcard, the underscore would match every address,
    // since each has a character after 市.
    const struct {
        const char *name;
        QRadioButton *Tfrm_InputOrderReceiverQuery::*field;
        const char *text;
        std::vector<std::string> codes;
    } cases[] = {
        {"empty_lists_the_book", &Tfrm_InputOrderReceiverQuery::rbnPhone, "",
         {"C001", "C002", "C003", "C004"}},
        {"quote_in_name", &Tfrm_InputOrderReceiverQuery::rbnName, "O'Neil", {"C001"}},
        {"quote_in_name_again", &Tfrm_InputOrderReceiverQuery::rbnName, "O'Neil", {"C001"}},
        {"percent_is_a_character", &Tfrm_InputOrderReceiverQuery::rbnName, "0%", {"C003"}},
        {"underscore_is_a_character", &Tfrm_InputOrderReceiverQuery::rbnAddress, "市_", {"C003"}},
        {"phone_or_mobile", &Tfrm_InputOrderReceiverQuery::rbnPhone, "0944", {"C004"}},
        {"phone_part", &Tfrm_InputOrderReceiverQuery::rbnPhone, "02-", {"C001", "C002"}},
        {"code", &Tfrm_InputOrderReceiverQuery::rbnCode, "C00", {"C001", "C002", "C003", "C004"}},
        {"address", &Tfrm_InputOrderReceiverQuery::rbnAddress, "信義路", {"C001", "C004"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The member pointer picks the case's radio button on this pick.
        Search(Pick.get()->*c.field, c.text);
        // Column 2 holds the codes, column 0 numbers rows from 1, and columns 1 and 7 are hidden
        // at zero width.
        EXPECT_EQ(Column(Pick->ReceiverListView, 2), c.codes);
        EXPECT_EQ(Pick->edtQueryData->text().toStdString(), c.text);
        EXPECT_TRUE(Messages.empty());
        // Fresh results have nothing checked.
        EXPECT_EQ(Pick->lblCount->text().toStdString(),
                  "已勾選 0 筆 / 共 " + std::to_string(c.codes.size()) + " 筆");
        EXPECT_EQ(Pick->ReceiverListView->topLevelItem(0)->text(0), "1");
        EXPECT_EQ(Pick->ReceiverListView->columnWidth(1), 0);
        EXPECT_EQ(Pick->ReceiverListView->columnWidth(7), 0);
    }
    // A search with no hits empties the list and gives one information message.
    Search(Pick->rbnName, "nobody");
    EXPECT_EQ(Pick->ReceiverListView->topLevelItemCount(), 0);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "沒有符合條件的查詢結果。");
    EXPECT_EQ(Messages[0].icon, platform::MsgIcon::Information);
    // Tag 56 gets one line per search, the empty one included: 9 cases plus 1. The first line
    // reports 4 rows and the last reports 0.
    const auto lines = LogLines("56");
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    EXPECT_EQ(apptest::LineText(lines[0]), "收件人資料帶入查詢結果，筆數=4");
    EXPECT_EQ(apptest::LineText(lines.back()), "收件人資料帶入查詢結果，筆數=0");
}

TEST_F(ReceiverPickTest, OnlyOneReceiverMayBeChecked)
{
    Search(Pick->rbnPhone, "");
    QTreeWidget *list = Pick->ReceiverListView;
    SetItemChecked(list->topLevelItem(1), true);
    // The list handlers are called directly, mouse-up first and then click.
    Pick->ReceiverListViewMouseUp();
    Pick->ReceiverListViewClick();
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Pick->lblCount->text(), "已勾選 1 筆 / 共 4 筆");

    // A second check breaks the one-check rule: one message, every check cleared, and the count
    // back to 0.
    SetItemChecked(list->topLevelItem(3), true);
    Pick->ReceiverListViewMouseUp();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].text, "僅可勾選一筆收件人資料，請重新勾選！");
    EXPECT_EQ(CountCheckedItems(list), 0);
    EXPECT_EQ(Pick->lblCount->text(), "已勾選 0 筆 / 共 4 筆");
}

TEST_F(ReceiverPickTest, TheEntryFormTakesThePickedReceiverOnlyOnImport)
{
    // The form reads the receiver book from the same database.
    TInputOrderForm form(nullptr);
    form.DatabasePath = DatabasePath();
    const struct {
        const char *name;
        int checkedRow;  // -1: none
        bool import;
        std::vector<std::string> fields;  // name, address, phone, mobile
    } cases[] = {
        {"import_checked", 1, true, {"王小明", "台中市中港路2號", "02-2222", "0922-000002"}},
        {"import_nothing_empties", -1, true, {"", "", "", ""}},
        {"close_keeps", 0, false, {"舊名", "舊地址", "舊電話", "舊手機"}},
    };
    // Each case fills the four fields with old values, then opens the pick and acts on it from a
    // zero timer.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form.NameEdit->setText("舊名");
        form.AddressEdit->setText("舊地址");
        form.PhoneEdit->setText("舊電話");
        form.MobileEdit->setText("舊手機");
        bool ran = false;
        // The zero timer fires once btn_ReceiverQueryClick runs the pick's event loop, and finds
        // the pick as a child of the form. ASSERT_NE only leaves the lambda, so ran stays false
        // and the check after the call reports it.
        QTimer::singleShot(0, [&] {
            auto *pick = form.findChild<Tfrm_InputOrderReceiverQuery *>();
            ASSERT_NE(pick, nullptr);
            ran = true;
            EXPECT_EQ(pick->windowTitle(), "帶入收件人查詢");
            pick->btnReceiverQuery->click();
            if (c.checkedRow >= 0)
                SetItemChecked(pick->ReceiverListView->topLevelItem(c.checkedRow), true);
            (c.import ? pick->btnImport : pick->btnClose)->click();
        });
        form.btn_ReceiverQueryClick();
        EXPECT_TRUE(ran);
        // No pick child remains once the call returns.
        EXPECT_EQ(form.findChild<Tfrm_InputOrderReceiverQuery *>(), nullptr);
        const std::vector<std::string> got = {
            form.NameEdit->text().toStdString(), form.AddressEdit->text().toStdString(),
            form.PhoneEdit->text().toStdString(), form.MobileEdit->text().toStdString()};
        // Import with row 1 checked takes C002's name, address, phone and mobile; import with
        // nothing checked empties all four; close keeps the old values.
        EXPECT_EQ(got, c.fields);
    }
}
