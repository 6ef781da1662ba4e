// The print preparation's first two steps over a job list, with the main
// window's look-ups replaced by recording stand-ins.
#include "gui/print/PrintWaybillFrm.h"

#include "platform/MessageBox.h"
#include "store/Waybill.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Lines = std::vector<std::string>;

// Answers as the gateway client writes them: one name=value line per request line.
Lines Answer(const Lines &names, const std::function<std::string(const std::string &)> &value)
{
    // Pairs each request line with its answer in request order, so the answers line up with
    // waybills by position.
    Lines lines;
    for (const auto &name : names)
        lines.push_back(name + "=" + value(name));
    return lines;
}

// The form's look-ups are lambdas that record what each batch sent: addresses, temperatures,
// station codes, and the size of each routing batch. Setting failRouting makes the routing look-up
// fail with a message.
class PrintPreparationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TPrintWaybillForm>();
        // Every routed waybill is expected to take 240601 as its tovrel5_version.
        form->Services.GetAddressDbVersion = [](std::string &v) { v = "240601"; return true; };
        form->Services.ResolveOrderBatch =
            [this](const Lines &addresses, const Lines &temperatures, Lines &codes,
                   const Lines &accounts, Lines &visa, Lines &pay, Lines &ids, Lines &names,
                   Lines &closed, std::string &message) {
                batches.push_back(addresses.size());
                sentTemperatures.insert(sentTemperatures.end(), temperatures.begin(),
                                        temperatures.end());
                sentAddresses.insert(sentAddresses.end(), addresses.begin(), addresses.end());
                if (failRouting) {
                    message = "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理 (query_tovrel5)";
                    return false;
                }
                codes = Answer(addresses, [](const std::string &a) {
                    // The code is 1 followed by the last four bytes of the address, and is empty
                    // for the no-address text. The tests recompute it the same way from each
                    // waybill's own address.
                    return a == "無地址" ? std::string() : "1" + a.substr(a.size() - 4);
                });
                ids = Answer(addresses, [](const std::string &) { return "D100"; });
                names = Answer(addresses, [](const std::string &) { return "台北營業所"; });
                closed = Answer(addresses, [](const std::string &) { return "N"; });
                // Only account 8012345678 answers 1 to the card query, while every account answers
                // 1 to the mobile payment query.
                visa = Answer(accounts, [](const std::string &a) { return a == "8012345678" ? "1" : "0"; });
                pay = Answer(accounts, [](const std::string &) { return "1"; });
                message = "順利完成";
                return true;
            };
        form->Services.QueryBaseBatch = [this](Lines &codes, Lines &bases, std::string &message) {
            stationRequests.insert(stationRequests.end(), codes.begin(), codes.end());
            bases = Answer(codes, [](const std::string &c) {
                // Station code 00000 gets an empty base; any other code gets AB.
                return c == "00000" ? std::string() : std::string("AB");
            });
            message = "順利完成";
            return true;
        };
    }

    // Every waybill starts with temperature 0001 and ignore_parse 0. The returned reference stays
    // valid because the unique_ptr keeps the waybill at one address while the vector grows.
    TWaybill &Add(const std::string &address, const std::string &account = "8012345678")
    {
        auto waybill = std::make_unique<TWaybill>();
        waybill->Set("receiver_address", address);
        waybill->Set("account_id", account);
        waybill->Set("temperature", "0001");
        waybill->Set("ignore_parse", "0");
        waybills.push_back(std::move(waybill));
        form->AddWaybill(waybills.back().get());
        return *waybills.back();
    }

    std::unique_ptr<TPrintWaybillForm> form;
    std::vector<std::unique_ptr<TWaybill>> waybills;
    std::vector<std::size_t> batches;
    Lines sentAddresses, sentTemperatures, stationRequests;
    bool failRouting = false;
};

TEST_F(PrintPreparationTest, BatchesOfAtMostTwoHundred)
{
    const struct {
        int count;
        std::vector<std::size_t> batches;
    } cases[] = {{450, {200, 200, 50}}, {200, {200}}, {3, {3}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        // The form is cleared before the waybills it points to are freed.
        form->ClearWaybills();
        waybills.clear();
        batches.clear();
        for (int i = 0; i < c.count; ++i)
            Add("台北市信義區市府路" + std::to_string(1000 + i) + "號");
        form->RunPostalCodeStep(nullptr, nullptr);
        EXPECT_FALSE(form->Failed);
        EXPECT_EQ(batches, c.batches);
        // Every waybill got the answer of its own address.
        for (const auto &w : waybills) {
            const std::string address = w->Get("receiver_address");
            EXPECT_EQ(w->Get("receiver_tovrel5"), "1" + address.substr(address.size() - 4));
            EXPECT_EQ(w->Get("delivery_base"), "AB");
            EXPECT_EQ(w->Get("tovrel5_version"), "240601");
        }
    }
    // After the step, the task label shows the station query.
    EXPECT_EQ(form->TaskLabel->text().toStdString(), "查詢轉運站");
}

TEST_F(PrintPreparationTest, RoutingCodeStandInsAndKeptCodes)
{
    TWaybill &noAddress = Add("");
    // A waybill with neither address nor temperature is sent with the no-address and
    // no-temperature texts. It gets code 00000 and a base of one space.
    noAddress.Set("temperature", "");
    TWaybill &kept = Add("台北市信義區市府路1號");
    // ignore_parse 1 keeps a stored code. The next waybill has no stored code, so it becomes
    // 00000.
    kept.Set("ignore_parse", "1");
    kept.Set("receiver_tovrel5", "11049");
    TWaybill &keptEmpty = Add("台北市信義區市府路2號");
    keptEmpty.Set("ignore_parse", "1");
    form->RunPostalCodeStep(nullptr, nullptr);
    EXPECT_EQ(sentAddresses.front(), "無地址");
    EXPECT_EQ(sentTemperatures.front(), "無溫層");
    EXPECT_EQ(noAddress.Get("receiver_tovrel5"), "00000");
    EXPECT_EQ(noAddress.Get("delivery_base"), " ");
    EXPECT_EQ(kept.Get("receiver_tovrel5"), "11049");
    EXPECT_EQ(keptEmpty.Get("receiver_tovrel5"), "00000");
    // Station codes are asked in job order, with 00000 for both waybills that ended without a
    // code.
    EXPECT_EQ(stationRequests, (Lines{"00000", "11049", "00000"}));
    // The kept waybill still receives the department from the routing answer.
    EXPECT_EQ(kept.Get("dept_id"), "D100");
    EXPECT_EQ(kept.Get("is_asap"), "0");
}

TEST_F(PrintPreparationTest, PaymentFlagsPerAccountAndWish)
{
    TWaybill &card = Add("台北市信義區市府路1號", "8012345678");
    TWaybill &noCard = Add("台北市信義區市府路2號", "8023456789");
    // This account answers 0 to the card query, and that answer wins over the Y wish.
    noCard.Set("visa_print", "Y");
    TWaybill &refused = Add("台北市信義區市府路3號", "8012345678");
    // A wish of n refuses the card even where the account allows it.
    refused.Set("visa_print", "n");
    form->RunPostalCodeStep(nullptr, nullptr);
    EXPECT_EQ((Lines{card.Get("is_visa"), card.Get("visa_print")}), (Lines{"1", "Y"}));
    EXPECT_EQ((Lines{noCard.Get("is_visa"), noCard.Get("visa_print")}), (Lines{"0", "N"}));
    EXPECT_EQ((Lines{refused.Get("is_visa"), refused.Get("visa_print")}), (Lines{"0", "N"}));
    EXPECT_EQ((Lines{card.Get("is_pay"), card.Get("pay_print")}), (Lines{"1", "Y"}));
}

TEST_F(PrintPreparationTest, AFailedLookUpStopsTheStepInRed)
{
    TWaybill &first = Add("台北市信義區市府路1號");
    failRouting = true;
    // The routing look-up fails on the first batch. The status carries its message, Label1 repeats
    // it, the exit button reads 結束, and no code is written.
    form->RunPostalCodeStep(nullptr, nullptr);
    EXPECT_TRUE(form->Failed);
    EXPECT_EQ(form->StatusText, "無法取得 kestrin 連線資訊，請聯絡技術人員協助處理 (query_tovrel5)");
    EXPECT_EQ(form->Label1->text().toStdString(), form->StatusText);
    EXPECT_EQ(form->ExitButton->text().toStdString(), "結束");
    EXPECT_EQ(first.Get("receiver_tovrel5"), "");

    // Without the address database version, no routing batch is sent at all.
    form->Services.GetAddressDbVersion = [](std::string &) { return false; };
    batches.clear();
    form->RunPostalCodeStep(nullptr, nullptr);
    EXPECT_EQ(form->StatusText, "無法取得五碼郵號版本");
    EXPECT_TRUE(batches.empty());
}

TEST_F(PrintPreparationTest, AnAnswerOfAnotherLengthFailsItsBatchAndShiftsNothing)
{
    // In the second of three batches one answer list comes back a line short.
    const struct {
        const char *name;
        const char *command;
        // Each cut shortens one answer list; the lists it does not touch get the scratch vector
        // none.
        std::function<void(Lines &codes, Lines &visa, Lines &pay, Lines &ids, Lines &bases)> cut;
    } cases[] = {
        {"routing", "query_tovrel5", [](Lines &c, Lines &, Lines &, Lines &, Lines &) { c.pop_back(); }},
        {"department", "query_tovrel5", [](Lines &, Lines &, Lines &, Lines &i, Lines &) { i.clear(); }},
        {"card", "QueryIsVisa", [](Lines &, Lines &v, Lines &, Lines &, Lines &) { v.pop_back(); }},
        {"mobile", "QueryIsPay", [](Lines &, Lines &, Lines &p, Lines &, Lines &) { p.clear(); }},
        {"station", "query_base", [](Lines &, Lines &, Lines &, Lines &, Lines &b) { b.clear(); }},
    };
    // The original look-ups are copied first, so the wrappers below call them and not themselves.
    const auto routing = form->Services.ResolveOrderBatch;
    const auto stations = form->Services.QueryBaseBatch;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form->ClearWaybills();
        waybills.clear();
        for (int i = 0; i < 450; ++i)
            Add("台北市信義區市府路" + std::to_string(1000 + i) + "號");
        int routingCalls = 0, stationCalls = 0;
        form->Services.ResolveOrderBatch =
            [&](const Lines &addresses, const Lines &temperatures, Lines &codes,
                const Lines &accounts, Lines &visa, Lines &pay, Lines &ids, Lines &names,
                Lines &closed, std::string &message) {
                const bool ok = routing(addresses, temperatures, codes, accounts, visa, pay, ids,
                                        names, closed, message);
                Lines none;
                // Only the second of three batches, waybills 200 to 399, gets the cut answer.
                if (++routingCalls == 2)
                    c.cut(codes, visa, pay, ids, none);
                return ok;
            };
        form->Services.QueryBaseBatch = [&](Lines &codes, Lines &bases, std::string &message) {
            const bool ok = stations(codes, bases, message);
            Lines none;
            if (++stationCalls == 2)
                c.cut(none, none, none, none, bases);
            return ok;
        };
        form->RunPostalCodeStep(nullptr, nullptr);
        EXPECT_TRUE(form->Failed);
        EXPECT_EQ(form->StatusText, LookUpFailureText(c.command));
        // Exactly two routing calls are made: the third batch is never sent once the second fails.
        EXPECT_EQ(routingCalls, 2);
        // The first batch holds its own answers; no later waybill got a station.
        for (std::size_t i = 0; i < waybills.size(); ++i) {
            const std::string address = waybills[i]->Get("receiver_address");
            if (i < 200) {
                EXPECT_EQ(waybills[i]->Get("receiver_tovrel5"),
                          "1" + address.substr(address.size() - 4)) << i;
                EXPECT_EQ(waybills[i]->Get("delivery_base"), "AB") << i;
            } else {
                EXPECT_EQ(waybills[i]->Get("delivery_base"), "") << i;
            }
        }
    }
}

TEST_F(PrintPreparationTest, UnassignedLookUpsCountAsDone)
{
    TWaybill &waybill = Add("台北市信義區市府路1號");
    waybill.Set("receiver_tovrel5", "11049");
    // An empty TPrintServices has no look-ups. The step then succeeds and leaves the stored code
    // alone.
    form->Services = TPrintServices{};
    form->RunPostalCodeStep(nullptr, nullptr);
    EXPECT_FALSE(form->Failed);
    EXPECT_EQ(waybill.Get("receiver_tovrel5"), "11049");
    EXPECT_EQ(form->TaskLabel->text().toStdString(), "查詢五碼郵號與轉運站");
}

// ---- Print texts ---------------------------------------------------------------------

TEST_F(PrintPreparationTest, TimeSlotFiveIsAskedAndReplaced)
{
    // Slots 5 and 05 are asked with type 5. A line code=slot replaces the slot, and no line keeps
    // 5. The 00000 code is matched by an answer keyed with five spaces. Slots 4 and x are not
    // asked.
    const struct {
        const char *name;
        const char *slot, *code, *answer;  // answer: the line the gateway gives ("" none)
        const char *after;
        bool asked;
    } cases[] = {
        {"granted_other", "5", "10048", "10048=4", "4", true},
        {"no_line_for_code", "5", "10048", "", "5", true},
        {"placeholder_code", "5", "00000", "     =3", "3", true},
        {"zero_five", "05", "10048", "10048=2", "2", true},
        {"not_five", "4", "10048", "10048=1", "4", false},
        {"not_a_number", "x", "10048", "10048=1", "x", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form->ClearWaybills();
        waybills.clear();
        TWaybill &waybill = Add("台北市");
        waybill.Set("delivery_timezone", c.slot);
        waybill.Set("receiver_tovrel5", c.code);
        Lines sent;
        // Captures c and sent by reference; sent records the codes of the request, if one is made.
        form->Services.CheckDeliveryTimezones = [&](std::int32_t type, Lines &codes,
                                                    Lines &answer, std::string &) {
            EXPECT_EQ(type, 5);
            sent = codes;
            // An empty answer string leaves the answer list empty.
            if (*c.answer)
                answer.push_back(c.answer);
            return true;
        };
        form->RunPrintTextStep(true);
        EXPECT_FALSE(form->Failed);
        EXPECT_EQ(waybill.Get("delivery_timezone"), c.after);
        EXPECT_EQ(!sent.empty(), c.asked);
    }
}

TEST_F(PrintPreparationTest, PrintTextServicesRunInOrderAndStopOnFailure)
{
    Add("台北市");
    Add("新北市");
    Lines calls;
    form->Services.ApplyWaybillNumberDefaults = [&](TWaybill &) { calls.push_back("numbers"); return true; };
    form->Services.FormatWaybillDates = [&](TWaybill &) { calls.push_back("dates"); return true; };
    form->Services.ApplyWaybillPrintVars = [&](TWaybill &) { calls.push_back("texts"); return true; };
    form->RunPrintTextStep(false);
    // With false, the number defaults are skipped, and dates then texts run for each waybill in
    // job order.
    EXPECT_EQ(calls, (Lines{"dates", "texts", "dates", "texts"}));

    calls.clear();
    form->Services.FormatWaybillDates = [&](TWaybill &) { calls.push_back("dates"); return false; };
    form->RunPrintTextStep(true);
    // With true, the number defaults run first. The failed dates stop the step at the first
    // waybill, so texts never run.
    EXPECT_EQ(calls, (Lines{"numbers", "dates"}));
    EXPECT_TRUE(form->Failed);
    EXPECT_EQ(form->StatusText, "託運單內容錯誤");
}

TEST_F(PrintPreparationTest, InterruptionIsAskedAndEmptiesTheJob)
{
    std::vector<platform::MessageRequest> asked;
    // The handler records each question and answers Ok, which confirms the interruption.
    platform::SetMessageHandler([&](const platform::MessageRequest &request) {
        asked.push_back(request);
        return platform::MsgAnswer::Ok;
    });
    Add("台北市");
    form->Services.DisconnectGateway = [] { return true; };
    form->show();
    form->ExitButtonClick();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "工作尚未完成，確定要中斷?");
    EXPECT_TRUE(form->Aborted);
    // Confirming the interruption empties the job.
    EXPECT_EQ(form->WaybillCount(), 0);
    // The default handler is restored, so later tests do not answer through this lambda.
    platform::ResetMessageHandler();
}

} // namespace
