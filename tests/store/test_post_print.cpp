/*
 * Tests recording a printed waybill: SavePrintedWaybills and SavePrintedWaybill write the print
 * into the waybill's own row, turn values into their stored forms, clean up unprinted leftovers of
 * that row and refuse a tracking number another stored row holds. The PostPrint fixture pins the
 * clock at 2021-05-03 14:05:09, so every print_time is known. Stored yields a stored, unprinted
 * waybill whose print fields exist only in the object until a save writes them. Rows are read back
 * with quote(), which shows NULL, text and numbers apart.
 */
#include "StoreFixture.h"

#include <QDateTime>

namespace {

class PostPrint : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        const QDateTime now(QDate(2021, 5, 3), QTime(14, 5, 9));
        platform::SetClock([now] { return now; });
    }
    // A stored, unprinted waybill ready to be recorded as printed.
    TWaybill Stored(const std::string &account = "1234567890")
    {
        TWaybill w = Sample(account);
        // The id comes from the insert, so the save targets this row; the print fields below are
        // set only on the object.
        w.Set("id", Insert(w));
        // One number per row: a number is never on two stored waybills.
        w.Set("tracking_number", std::to_string(m_nextNumber++));
        w.Set("receiver_tovrel5", "100-01");
        w.Set("tovrel5_version", "2021.05");
        w.Set("delivery_base", "北一");
        w.Set("delivery_timezone", "4");
        w.Set("print_count", "1");
        w.Set("paper_type", "2");
        w.Set("paper_id", "17");
        w.Set("product_price", "350");
        w.Set("dept_id", "D1");
        w.Set("dept_name", "北投站");
        // With Y the save prints the row; N or n leaves it unprinted, as the tests below show.
        w.Set("dept_closeed", "Y");
        return w;
    }
    std::string Column(const std::string &column, const std::string &id)
    {
        return raw->Scalar("SELECT quote(" + column + ") FROM waybill WHERE id=" + id);
    }
    // The tracking number, print time and print count of a row, as one text.
    std::string PrintState(const std::string &id)
    {
        return Column("tracking_number", id) + "|" + Column("print_time", id) + "|" +
               Column("print_count", id);
    }

private:
    // The first number handed out is 900000000001; each Stored call takes the next one.
    long long m_nextNumber = 900000000001;
};

} // namespace

TEST_F(PostPrint, WritesThePrintIntoTheRow)
{
    TWaybill w = Stored();
    int before = 0, after = 0;
    bool reported = false;
    // Counts the hooks around the write and keeps the ok flag the after hook reports.
    db->OnBeforeExecute = [&](TWaybillDb *) { ++before; };
    db->OnAfterExecute = [&](TWaybillDb *, bool ok) { ++after; reported = ok; };
    ASSERT_TRUE(db->SavePrintedWaybills(w));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(reported);
    const std::string id = w.Get("id");
    // The save also writes the clock's time back into the object.
    EXPECT_EQ(w.Get("print_time"), "2021-05-03 14:05:09");
    EXPECT_EQ(Column("print_time", id), "'2021-05-03 14:05:09'");
    // The number is stored as text, price and paper id as integers, fields never set as empty
    // text, last_error as 0, and transfer_time stays NULL.
    EXPECT_EQ(Column("tracking_number", id), "'900000000001'");
    EXPECT_EQ(Column("product_price", id), "350");
    EXPECT_EQ(Column("paper_id", id), "17");
    EXPECT_EQ(Column("visa_print", id), "''");
    EXPECT_EQ(Column("dept_name", id), "'北投站'");
    EXPECT_EQ(Column("last_error", id), "0");
    EXPECT_EQ(Column("transfer_time", id), "NULL");
}

TEST_F(PostPrint, IntegerValuesThatDoNotReadAsWholeNumbersBecomeZero)
{
    // Whole numbers, negative ones too, keep their value; a fraction, empty text or letters store
    // 0.
    struct Case { const char *price; const char *stored; } cases[] = {
        {"350", "350"}, {"35.5", "0"}, {"", "0"}, {"abc", "0"}, {"-20", "-20"}};
    for (const Case &c : cases) {
        TWaybill w = Stored();
        w.Set("product_price", c.price);
        ASSERT_TRUE(db->SavePrintedWaybills(w)) << c.price;
        EXPECT_EQ(Column("product_price", w.Get("id")), c.stored) << c.price;
    }
}

TEST_F(PostPrint, EmptyStationFieldsAreTheNumberZero)
{
    TWaybill w = Stored();
    w.Set("dept_id", "");
    w.Set("dept_name", "");
    w.Set("dept_closeed", "");
    ASSERT_TRUE(db->SavePrintedWaybills(w));
    const std::string id = w.Get("id");
    // Each emptied station field is stored as the text '0'.
    EXPECT_EQ(Column("dept_id", id) + Column("dept_name", id) + Column("dept_closeed", id),
              "'0''0''0'");
}

TEST_F(PostPrint, StatementReadsAsTheQuotedForm)
{
    TWaybill w = Stored();
    // An empty number must be written as NULL, and the apostrophe in the postcode field doubled.
    w.Set("tracking_number", "");
    w.Set("receiver_tovrel5", "O'1");
    // With the table renamed, every statement of the save fails, so all four are logged.
    HideTable("waybill");
    EXPECT_FALSE(db->SavePrintedWaybills(w));
    const auto errors = Log("ERROR");
    // Eight error lines, with the four statements at indexes 0, 2, 4 and 6.
    ASSERT_EQ(errors.size(), 8u);
    // The main update: integer fields unquoted, unset text fields as '', the modify time taken
    // from SQLite, limited to the row's account and id.
    EXPECT_EQ(errors[0].text,
              "[TWaybillDb]UPDATE waybill SET tracking_number=NULL,receiver_tovrel5='O''1',"
              "tovrel5_version='2021.05',delivery_base='北一',delivery_timezone=4,"
              "print_time='2021-05-03 14:05:09',print_count=1,paper_type=2,paper_id=17,"
              "product_price=350,piece_count=0,piece_index=0,visa_print='',pay_print='',"
              "asap_print='',is_barcode_mode='',dept_id='D1',dept_name='北投站',"
              "dept_closeed='Y',modify_time=datetime('now','localtime') WHERE "
              "account_id='1234567890' AND id='" + w.Get("id") + "'");
    // Each clean-up statement ends with the same limit, so it can reach only the recorded row.
    const std::string ownRow = " AND account_id='1234567890' AND id='" + w.Get("id") + "'";
    // Clears the row's number while it is still unprinted.
    EXPECT_EQ(errors[2].text,
              "[TWaybillDb]UPDATE  waybill SET tracking_number=NULL Where  print_time is NULL" +
                  ownRow);
    // Deletes the row while unprinted if it is a later piece (piece_index>1).
    EXPECT_EQ(errors[4].text,
              "[TWaybillDb]DELETE from waybill Where print_time is NULL and piece_index>1" + ownRow);
    // Resets the piece counts of an unprinted split row.
    EXPECT_EQ(errors[6].text,
              "[TWaybillDb]UPDATE waybill SET piece_count=0, piece_index=0 Where print_time is "
              "NULL and quantity>1 and piece_count>1 and piece_index>0" + ownRow);
}

TEST_F(PostPrint, AnotherAccountsRowIsNotTouchedAndTheCallFails)
{
    TWaybill w = Stored();
    w.Set("account_id", "0000000001");
    // The update is limited to the object's account, which no longer matches the row, so nothing
    // changes and the call returns false; the print time is still written into the object.
    EXPECT_FALSE(db->SavePrintedWaybills(w));
    EXPECT_EQ(Column("print_time", w.Get("id")), "NULL");
    EXPECT_FALSE(w.IsEmpty("print_time"));
}

TEST_F(PostPrint, CleanUpsLeaveOtherUnprintedRowsAlone)
{
    // Unprinted rows that are not part of the job: an imported order of
    // another account that came with its number, and a split waybill that
    // another computer has stored but not yet printed.
    TWaybill imported = Sample("0000000002");
    imported.Set("tracking_number", "900000000099");
    const std::string importedId = Insert(imported);
    std::vector<std::string> pieces;
    for (int i = 1; i <= 3; ++i) {
        TWaybill piece = Sample();
        piece.Set("quantity", "3");
        piece.Set("piece_count", "3");
        piece.Set("piece_index", std::to_string(i));
        piece.Set("tracking_number", "90000000010" + std::to_string(i));
        pieces.push_back(Insert(piece));
    }
    for (const char *closed : {"Y", "N"}) {
        SCOPED_TRACE(closed);
        TWaybill w = Stored();
        w.Set("dept_closeed", closed);
        // Both flags save without error, and the other unprinted rows keep their numbers and
        // pieces; only the recorded row differs.
        ASSERT_TRUE(db->SavePrintedWaybills(w));
        EXPECT_EQ(Column("tracking_number", importedId), "'900000000099'");
        EXPECT_EQ(raw->Scalar("SELECT COUNT(*) FROM waybill WHERE tracking_number IS NOT NULL "
                              "AND piece_count=3 AND id IN (" + pieces[0] + "," + pieces[1] +
                              "," + pieces[2] + ")"),
                  "3");
        // The recorded row itself: printed with its number, or, for a closed
        // delivery area, left unprinted without one.
        EXPECT_EQ(Column("tracking_number", w.Get("id")),
                  closed == std::string("Y") ? "'900000000001'" : "NULL");
    }
}

TEST_F(PostPrint, RestrictedStationLeavesTheWaybillUnprinted)
{
    // Lower-case n acts like N.
    for (const char *flag : {"N", "n"}) {
        // Printing a stored waybill of quantity 3: the first piece is the stored
        // row, the later ones are stored just before their own update.
        std::string first;
        for (int i = 1; i <= 3; ++i) {
            TWaybill piece = Sample();
            piece.Set("quantity", "3");
            piece.Set("piece_count", "3");
            piece.Set("piece_index", std::to_string(i));
            // Each piece is stored before its save, so pieces 2 and 3 exist as rows when their
            // turn comes.
            piece.Set("id", Insert(piece));
            if (i == 1)
                first = piece.Get("id");
            piece.Set("tracking_number", "90000000000" + std::to_string(i));
            piece.Set("dept_closeed", flag);
            // The save succeeds and stamps the object even though the row stays unprinted.
            EXPECT_TRUE(db->SavePrintedWaybills(piece)) << flag << i;
            EXPECT_EQ(piece.Get("print_time"), "2021-05-03 14:05:09");
        }
        // Each later piece's own save deleted its row, as its piece_index is above 1; only the
        // first remains, unprinted, without number, piece counts reset to 0 and the flag kept as
        // given.
        EXPECT_EQ(raw->Scalar("SELECT COUNT(*) FROM waybill"), "1") << flag;
        EXPECT_EQ(Column("id", first), first);
        EXPECT_EQ(Column("print_time", first), "NULL");
        EXPECT_EQ(Column("piece_count", first) + Column("piece_index", first), "00") << flag;
        EXPECT_EQ(Column("tracking_number", first), "NULL");
        EXPECT_EQ(Column("dept_closeed", first), std::string("'") + flag + "'");
        // Empties the table before the next flag.
        raw->Exec("DELETE FROM waybill");
    }
}

TEST_F(PostPrint, ANumberThatAnotherStoredWaybillHoldsIsRefused)
{
    // How the other row holds the number the gateway handed out, and whether
    // the row being recorded held it already.
    struct Case {
        const char *name;
        const char *holder; // the other row's columns, or empty for none
        bool ownPrintedWithIt;
        // The outcome SavePrintedWaybill must return.
        TWaybillDb::TPrintedSave expected;
    };
    using S = TWaybillDb::TPrintedSave;
    const Case cases[] = {
        {"no other row holds it", "", false, S::Saved},
        {"held by a printed waybill", "print_time='2021-05-02 10:00:00',print_count=1", false,
         S::NumberInUse},
        // An imported number: printing it would put it on a second parcel.
        {"held by an unprinted waybill", "print_time=NULL", false, S::NumberInUse},
        // The carrier knows a cancelled number; it is never used again.
        {"held by a cancelled waybill",
         "print_time='2021-05-02 10:00:00',print_count=1,cancelled=1", false, S::NumberInUse},
        {"held by another account's waybill", "account_id='0000000009'", false, S::NumberInUse},
        // A reprint uses no new number, even where an old fault left it twice.
        {"reprint, no other row", "", true, S::Saved},
        {"reprint, held twice before", "print_time='2021-05-02 10:00:00'", true, S::Saved},
    };
    // Each case runs twice: once without and once with a listed print state built by
    // ListedPrintState.
    for (const bool listedPath : {false, true})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (listedPath ? ", listed" : ", unlisted"));
            // The last case's counters are gone with its scope.
            db->OnBeforeExecute = nullptr;
            db->OnAfterExecute = nullptr;
            // Empties the table so each case starts with only its own rows.
            raw->Exec("DELETE FROM waybill");
            TWaybill w = Stored();
            const std::string number = w.Get("tracking_number");
            const std::string id = w.Get("id");
            // A reprint: the row already holds the number and was printed on 1 May.
            if (c.ownPrintedWithIt)
                raw->Exec("UPDATE waybill SET tracking_number='" + number +
                          "',print_time='2021-05-01 09:00:00',print_count=1 WHERE id=" + id);
            std::string holderId;
            // The holder is a second row given the same number and the case's columns.
            if (*c.holder) {
                holderId = Insert(Sample());
                raw->Exec("UPDATE waybill SET tracking_number='" + number + "'," + c.holder +
                          " WHERE id=" + holderId);
            }
            TWaybill listed = w;
            // The listed state mirrors the row: number, count 1 and time for a reprint, all empty
            // for a first print.
            listed.Set("tracking_number", c.ownPrintedWithIt ? number : "");
            listed.Set("print_count", c.ownPrintedWithIt ? "1" : "0");
            listed.Set("print_time", c.ownPrintedWithIt ? "2021-05-01 09:00:00" : "");
            // Snapshots of both rows, compared after the call to show that a refusal writes
            // nothing.
            const std::string ownBefore = PrintState(id);
            const std::string holderBefore = holderId.empty() ? "" : PrintState(holderId);
            int before = 0, after = 0;
            bool reported = true;
            db->OnBeforeExecute = [&](TWaybillDb *) { ++before; };
            db->OnAfterExecute = [&](TWaybillDb *, bool ok) { ++after; reported = ok; };

            const S saved = listedPath
                                ? db->SavePrintedWaybill(w, TWaybillDb::ListedPrintState(listed))
                                : db->SavePrintedWaybill(w);

            EXPECT_EQ(saved, c.expected);
            // Both hooks run once whatever the outcome, and the after hook reports ok only when
            // saved.
            EXPECT_EQ(before, 1);
            EXPECT_EQ(after, 1);
            EXPECT_EQ(reported, c.expected == S::Saved);
            if (!holderId.empty()) {
                EXPECT_EQ(PrintState(holderId), holderBefore);
            }
            if (c.expected == S::Saved) {
                EXPECT_EQ(Column("print_time", id), "'2021-05-03 14:05:09'");
                EXPECT_EQ(Column("tracking_number", id), "'" + number + "'");
            } else {
                // A refused save leaves the row and the object's print_time as they were.
                EXPECT_EQ(PrintState(id), ownBefore);
                EXPECT_TRUE(w.IsEmpty("print_time"));
            }
        }
    // The hooks capture the loop's locals, so they are cleared before those go out of scope.
    db->OnBeforeExecute = nullptr;
    db->OnAfterExecute = nullptr;
}

TEST_F(PostPrint, ANumberHandedOutTwiceInOneJobIsRefusedAtItsSecondWaybill)
{
    TWaybill first = Stored();
    TWaybill second = Stored();
    // Both objects get the same number, as if handed out twice in one job.
    second.Set("tracking_number", first.Get("tracking_number"));
    const std::string before = PrintState(first.Get("id")) + PrintState(second.Get("id"));
    // Inside one transaction the first save makes its row the number's holder, so the second save
    // finds it held.
    ASSERT_TRUE(db->BeginWriteTransaction());
    EXPECT_EQ(db->SavePrintedWaybill(first), TWaybillDb::TPrintedSave::Saved);
    EXPECT_EQ(db->SavePrintedWaybill(second), TWaybillDb::TPrintedSave::NumberInUse);
    // SavePrintedWaybills refuses the same waybill by returning false.
    EXPECT_FALSE(db->SavePrintedWaybills(second));
    // Rolling back undoes the first save, so both rows are as before.
    ASSERT_TRUE(db->Rollback());
    EXPECT_EQ(PrintState(first.Get("id")) + PrintState(second.Get("id")), before);
}
