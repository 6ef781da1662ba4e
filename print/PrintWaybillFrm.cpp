/*
 * Runs the print preparation's steps over the job list inside a frameless dialog kept above other
 * windows: routing codes, payment flags and stations in batches of up to 200, then print texts,
 * then the database write in one transaction. Each step walks the list on the main thread and
 * calls ShowProgress per waybill, so Qt events run and the cancel button can set Aborted through
 * closeEvent; the loops then recheck the list size because a confirmed interruption may empty it.
 * Failed, Aborted, CancelRequested and StatusText are shared by all steps, and Fail turns the
 * window into a red failure report with a 結束 button. Empty Services slots are skipped.
 */
#include "print/PrintWaybillFrm.h"

#include "gui/widgets/FormRows.h"
#include "foundation/Iniconfig.h"
#include "foundation/NameValueLine.h"
#include "gateway/KestrinWire.h"
#include "platform/TextCompare.h"
#include "foundation/utils.h"
#include "platform/MessageBox.h"
#include "print/PaymentRange.h"
#include "print/TrackingKind.h"
#include "gateway/Kestrin_api_a.h"
#include "platform/AppFolder.h"
#include "platform/Clock.h"
#include "store/Waybilldb.h"
#include "store/Waybill.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

// Used for a missing routing code in the routing step and the time-slot query; CheckTimeSlot
// matches a stored code of this value against a name of five spaces.
const char *const kNoRoutingCode = "00000";

namespace {


// Every answer list holds exactly one line per line asked.
bool HasLines(std::size_t count, std::initializer_list<const std::vector<std::string> *> answers)
{
    // Compares every answer list against the request count: with 3 addresses asked, a list of 2 or
    // 4 lines makes the whole check false.
    return std::all_of(answers.begin(), answers.end(),
                       [count](const auto *answer) { return answer->size() == count; });
}

} // namespace

// The request and answer lists of one batch of the routing step.
struct TPrintWaybillForm::TPostalBatch {
    // Filled in request order, so index i of every list belongs to the waybill at position + i of
    // the job list.
    std::vector<std::string> addresses, temperatures, accounts, codesUsed, visa, pay, deptIds,
        deptNames, closedFlags;
    // QueryPostalCodeAndPayment empties codesUsed, visa and pay itself but hands the department
    // lists to the gateway as they are, so clearing all nine here starts each batch from empty
    // lists.
    void Clear()
    {
        for (auto *list : {&addresses, &temperatures, &accounts, &codesUsed, &visa, &pay,
                           &deptIds, &deptNames, &closedFlags})
            list->clear();
    }
};

TPrintWaybillForm::TPrintWaybillForm(QWidget *owner) : QDialog(owner)
{
    setObjectName("PrintWaybillForm");
    setWindowTitle(QString::fromUtf8("列印準備中"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    BuildComponents();
}

TPrintWaybillForm::~TPrintWaybillForm() = default;

void TPrintWaybillForm::BuildComponents()
{
    using K = form::Kind;
    constexpr form::Look kSpacer{.flags = form::Expanding};
    // Four toolbars, each closed by an End row: the step title, the progress or failure line, the
    // gauge hidden until BeginStep shows it, and the cancel button between two expanding spacers
    // that centre it.
    const form::Row rows[] = {
        {"", "", K::ToolBar, {}, ToolBar4},
          {"", "", K::Label, {}, TaskLabel},
        {"", "", K::End},
        {"", "", K::ToolBar, {}, ToolBar1},
          {"", "", K::Label, {}, Label1},
        {"", "", K::End},
        {"", "", K::ToolBar, {}, ToolBar2},
          {"", "", K::Progress, {}, Gauge, {.flags = form::Hidden}},
        {"", "", K::End},
        {"", "", K::ToolBar, {}, ToolBar3},
          {"", "", K::Plain, {}, Bevel, kSpacer},
          {"", "取消", K::Button, {}, ExitButton},
          {"", "", K::Plain, {}, {}, kSpacer},
        {"", "", K::End},
    };
    resize(705, 212);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    form::Build(rows, this, layout);
    QFont big = TaskLabel->font();
    big.setPixelSize(19);
    TaskLabel->setFont(big);
    // BeginStep sets the maximum to the waybill count at the start of each step.
    Gauge->setRange(0, 1000);
    Gauge->setValue(0);
    Gauge->setTextVisible(true);
    Gauge->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (QToolBar *bar : {ToolBar4, ToolBar1, ToolBar2, ToolBar3})
        bar->setMovable(false);
    connect(ExitButton, &QPushButton::clicked, this, [this] { ExitButtonClick(); });
}

void TPrintWaybillForm::ClearWaybills()
{
    m_waybills.clear();
    // The listed states go with the list, so a later job never compares its rows against states
    // recorded for an earlier one.
    m_listed.clear();
}

void TPrintWaybillForm::AddWaybill(TWaybill *waybill)
{
    m_waybills.push_back(waybill);
    // Only a stored waybill, one with a non-empty id, gets a listed state; a new one has none, so
    // WriteJob saves it without the comparison.
    if (const std::string id = waybill->Get("id"); !id.empty())
        m_listed.emplace(id, TWaybillDb::ListedPrintState(*waybill));
}

void TPrintWaybillForm::CopyWaybills(std::vector<TWaybill *> &list) const
{
    // Appends to the caller's list without clearing it first.
    list.insert(list.end(), m_waybills.begin(), m_waybills.end());
}

// ---- The window ------------------------------------------------------------------------

void TPrintWaybillForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Brings the dialog to the front each time it is shown and undoes what a previous Fail left:
    // the task title and the button's 結束 text.
    raise();
    activateWindow();
    TaskLabel->clear();
    ExitButton->setText(QString::fromUtf8("取消"));
}

void TPrintWaybillForm::ExitButtonClick()
{
    // After a failure the click only closes: CancelRequested stays false, so closeEvent accepts
    // without asking; during work the close asks for confirmation.
    CancelRequested = !Failed;
    close();
}

void TPrintWaybillForm::closeEvent(QCloseEvent *event)
{
    // A close not requested by the cancel button during work goes through unasked.
    if (!CancelRequested) {
        event->accept();
        return;
    }
    const bool ok = platform::ShowMessage({"工作尚未完成，確定要中斷?", "訊息",
                                           platform::MsgIcon::Warning,
                                           platform::MsgButtons::OkCancel, true, this, std::nullopt}) ==
                    platform::MsgAnswer::Ok;
    // ShowProgress returns the negation of this once processEvents comes back, so a confirmed box
    // stops the running step at its next waybill.
    Aborted = ok;
    // With a disconnect slot bound, the job list is emptied as well; the loops' index >= size
    // checks then stop before reaching a removed waybill.
    if (ok && Services.DisconnectGateway)
        ClearWaybills();
    // Ignoring the event keeps the window open and the step running when the user declines.
    ok ? event->accept() : event->ignore();
}

void TPrintWaybillForm::BeginStep(const char *title, const char *colour)
{
    TaskLabel->setText(QString::fromUtf8(title));
    Gauge->setValue(0);
    Gauge->setStyleSheet(QString("QProgressBar::chunk { background: %1; }").arg(colour));
    Gauge->setVisible(true);
    // A floor of 1 keeps an empty job list from giving a 0..0 range, which Qt draws as a busy
    // indicator.
    Gauge->setMaximum(std::max(WaybillCount(), 1));
    // Back to black because a previous Fail turned the line red.
    Label1->setStyleSheet("color: black;");
}

bool TPrintWaybillForm::ShowProgress(std::size_t index)
{
    // The index is zero-based: index 2 of 10 waybills reads as the 3rd of 10.
    const std::string text = "正在處理 " + FormatNumber(m_waybills.size()) + " 筆中的第 " +
                             FormatNumber(index + 1) + " 筆";
    Label1->setText(QString::fromStdString(text));
    update();
    // Pending events run here, which is where the cancel click and its confirmation box act during
    // a step.
    QApplication::processEvents();
    return !Aborted;
}

void TPrintWaybillForm::Fail(const std::string &status)
{
    // Failed makes later RunRecordService calls return false without running and lets
    // ExitButtonClick close without confirmation.
    Failed = true;
    StatusText = status;
    Label1->setStyleSheet("color: rgb(255, 0, 0);");
    Label1->setText(QString::fromStdString(status));
    ExitButton->setText(QString::fromUtf8("結束"));
}

// ---- Step 1: routing codes, payments and stations -------------------------------------

void TPrintWaybillForm::RunPostalCodeStep(const TIniConfig *cardRanges,
                                          const TIniConfig *payRanges)
{
    // Each step starts with the failure and cancel flags cleared.
    Failed = false;
    CancelRequested = false;
    BeginStep("查詢五碼郵號與轉運站", kNavy);
    StatusText.clear();
    std::string version;
    // Without the version slot the check is skipped; the version then stays empty and is still
    // written to every waybill's tovrel5_version.
    if (Services.GetAddressDbVersion) {
        if (!Services.GetAddressDbVersion(version)) {
            Fail("無法取得五碼郵號版本");
            return;
        }
        TaskLabel->setText(QString::fromStdString("查詢五碼郵號與轉運站 (五碼郵號版本 : " +
                                                  version + ")"));
    }
    // Batches hold up to 200 waybills: 450 waybills send 200 at the 200th, 200 at the 400th and
    // the last 50 after the loop, while 150 go as one batch at the 150th and leave nothing for
    // after it.
    const std::size_t batchSize = std::min<std::size_t>(m_waybills.size(), 200);
    TPostalBatch batch;
    std::size_t position = 0;
    std::size_t index = 0;
    // The list may be emptied by an interruption while events run.
    for (; index < m_waybills.size(); ++index) {
        if (!ShowProgress(index) || index >= m_waybills.size())
            break;
        TWaybill &waybill = *m_waybills[index];
        batch.accounts.push_back(waybill.Get("account_id"));
        waybill.Set("tovrel5_version", version);
        const std::string address = waybill.Get("receiver_address");
        // An empty address or temperature is sent as 無地址 or 無溫層, so no request line is empty.
        batch.addresses.push_back(address.empty() ? "無地址" : address);
        const std::string temperature = waybill.Get("temperature");
        batch.temperatures.push_back(temperature.empty() ? "無溫層" : temperature);
        // A full batch is looked up at once; a failure ends the loop before the gauge advances.
        if (batch.addresses.size() == batchSize &&
            !RunBatch(batch, position, cardRanges, payRanges))
            break;
        Gauge->setValue(Gauge->value() + 1);
    }
    // The remainder runs only when nothing failed or was aborted, since a broken loop leaves a
    // partly filled batch behind.
    if (!batch.addresses.empty() && !Failed && !Aborted)
        RunBatch(batch, position, cardRanges, payRanges);
    // Reached when the loop walked the whole list: a cancel click the user declined then no longer
    // counts, while after a break the flag is kept.
    if (index >= m_waybills.size())
        CancelRequested = false;
}

bool TPrintWaybillForm::RunBatch(TPostalBatch &batch, std::size_t &position,
                                 const TIniConfig *cardRanges, const TIniConfig *payRanges)
{
    // Stations are asked for by the codes that codesUsed collected, so they must come second;
    // QueryStations also advances position past the batch, which QueryPostalCodeAndPayment does
    // not.
    const bool ok =
        QueryPostalCodeAndPayment(batch.addresses, batch.temperatures, batch.codesUsed,
                                  batch.accounts, batch.visa, batch.pay, batch.deptIds,
                                  batch.deptNames, batch.closedFlags, position, cardRanges,
                                  payRanges) &&
        QueryStations(batch.codesUsed, position);
    if (!ok) {
        Fail(StatusText);
        return false;
    }
    // Cleared only on success, so the next batch starts from empty lists.
    batch.Clear();
    return true;
}

bool TPrintWaybillForm::QueryPostalCodeAndPayment(
    const std::vector<std::string> &addresses, const std::vector<std::string> &temperatures,
    std::vector<std::string> &codesUsed, const std::vector<std::string> &accounts,
    std::vector<std::string> &visa, std::vector<std::string> &pay,
    std::vector<std::string> &deptIds, std::vector<std::string> &deptNames,
    std::vector<std::string> &closedFlags, std::size_t &position, const TIniConfig *cardRanges,
    const TIniConfig *payRanges)
{
    // Without the order slot, the routing code, department and payment fields of the waybills are
    // left as they are.
    if (!Services.ResolveOrderBatch)
        return true;
    StatusText.clear();
    codesUsed.clear();
    visa.clear();
    pay.clear();
    TaskLabel->setText(QString::fromUtf8("查詢五碼郵號及可刷卡"));
    std::vector<std::string> codes, visaAnswer, payAnswer;
    if (!Services.ResolveOrderBatch(addresses, temperatures, codes, accounts, visaAnswer,
                                    payAnswer, deptIds, deptNames, closedFlags, StatusText))
        return false;
    // Answers go to the batch's own waybills by position: an answer of
    // another length would put them onto other waybills.
    const std::size_t count = addresses.size();
    const char *incomplete = nullptr;
    // Every answer's length is checked before any waybill is written, so a short answer fails the
    // whole batch rather than shifting lines onto other waybills; the position check keeps
    // position + i inside a list an interruption may have emptied. The first mismatch names the
    // look-up in the failure text: routing and departments, then card, then mobile.
    if (!HasLines(count, {&codes, &deptIds, &deptNames, &closedFlags}) ||
        accounts.size() != count || position + count > m_waybills.size())
        incomplete = "query_tovrel5";
    else if (!HasLines(count, {&visaAnswer}))
        incomplete = "QueryIsVisa";
    else if (!HasLines(count, {&payAnswer}))
        incomplete = "QueryIsPay";
    if (incomplete) {
        StatusText = LookUpFailureText(incomplete);
        return false;
    }
    // Without a range file an empty TPaymentRange is used, and PrintedPaymentFlag receives it with
    // the waybill's price.
    const TPaymentRange card = cardRanges ? TPaymentRange::Read(*cardRanges, "rangevisa")
                                          : TPaymentRange{};
    const TPaymentRange mobile = payRanges ? TPaymentRange::Read(*payRanges, "rangepay")
                                           : TPaymentRange{};
    // A department line counts only when its name matches, byte for byte, the address asked at the
    // same index; otherwise the field is set to an empty string.
    const auto department = [&](const std::vector<std::string> &answer, std::size_t i) {
        if (i >= answer.size() || i >= addresses.size() ||
            !SameTextBytes(LineName(answer[i]), addresses[i]))
            return std::string();
        return LineValue(answer[i]);
    };
    for (std::size_t i = 0; i < count; ++i) {
        TWaybill &waybill = *m_waybills[position + i];
        // The value is looked up by the line's own name across the whole answer list; an empty
        // value becomes kNoRoutingCode.
        std::string code = kestrin::ValueOfLine(codes, LineName(codes[i]));
        if (code.empty())
            code = kNoRoutingCode;
        const std::string cardFlag = kestrin::ValueOfLine(visaAnswer, LineName(visaAnswer[i]));
        const std::string payFlag = kestrin::ValueOfLine(payAnswer, LineName(payAnswer[i]));
        waybill.Set("dept_id", department(deptIds, i));
        waybill.Set("dept_name", department(deptNames, i));
        waybill.Set("dept_closeed", department(closedFlags, i));
        // Only a waybill with ignore_parse "0" takes the gateway's code; any other value keeps its
        // stored code and fills in kNoRoutingCode when it is empty. Either way the code used goes
        // to codesUsed for the station look-up.
        if (waybill.Get("ignore_parse") == "0") {
            waybill.Set("receiver_tovrel5", code);
        } else {
            code = waybill.Get("receiver_tovrel5");
            if (code.empty()) {
                code = kNoRoutingCode;
                waybill.Set("receiver_tovrel5", code);
            }
        }
        codesUsed.push_back(code);
        const std::string isVisa = PrintedPaymentFlag(cardFlag, waybill.Get("visa_print"), card,
                                                      waybill.Get("product_price"));
        const std::string isPay = PrintedPaymentFlag(payFlag, waybill.Get("pay_print"), mobile,
                                                     waybill.Get("product_price"));
        // A flag of "1" prints as Y and anything else as N, while is_visa and is_pay keep the flag
        // itself.
        waybill.Set("visa_print", isVisa == "1" ? "Y" : "N");
        waybill.Set("is_visa", isVisa);
        waybill.Set("pay_print", isPay == "1" ? "Y" : "N");
        waybill.Set("is_pay", isPay);
        waybill.Set("is_asap", "0");
        visa.push_back(isVisa);
        pay.push_back(isPay);
    }
    return true;
}

bool TPrintWaybillForm::QueryStations(std::vector<std::string> &codes, std::size_t &position)
{
    if (!Services.QueryBaseBatch)
        return true;
    StatusText.clear();
    TaskLabel->setText(QString::fromUtf8("查詢轉運站"));
    const std::size_t count = codes.size();
    std::vector<std::string> stations;
    if (!Services.QueryBaseBatch(codes, stations, StatusText))
        return false;
    // The station answer must hold exactly one line per code sent.
    if (!HasLines(count, {&stations}) || position + count > m_waybills.size()) {
        StatusText = LookUpFailureText("query_base");
        return false;
    }
    // Writes stations in answer order from position on, leaving position just past the batch: a
    // first batch of 200 moves it from 0 to 200. An empty station is stored as a single space.
    for (const std::string &line : stations) {
        std::string station = kestrin::ValueOfLine(stations, LineName(line));
        m_waybills[position++]->Set("delivery_base", station.empty() ? " " : station);
    }
    return true;
}

// ---- Step 2: print texts ---------------------------------------------------------------

void TPrintWaybillForm::RunPrintTextStep(bool checkTimeSlots)
{
    // Aborted is cleared too, so an interruption confirmed earlier does not end this step at its
    // first waybill.
    Failed = false;
    CancelRequested = false;
    Aborted = false;
    BeginStep("轉換列印文字", kNavy);
    std::size_t index = 0;
    for (; index < m_waybills.size(); ++index) {
        if (!ShowProgress(index) || index >= m_waybills.size())
            break;
        TWaybill &waybill = *m_waybills[index];
        // Time slots and number defaults run only when asked; dates and then print texts always
        // follow in that order, each skipped when its slot is empty, and the first refusal ends
        // the loop with Failed set.
        if (checkTimeSlots) {
            if (!CheckTimeSlot(waybill) ||
                !RunRecordService(Services.ApplyWaybillNumberDefaults, waybill, "預設值無法載入"))
                break;
        }
        if (!RunRecordService(Services.FormatWaybillDates, waybill, "託運單內容錯誤") ||
            !RunRecordService(Services.ApplyWaybillPrintVars, waybill, "字串轉換錯誤"))
            break;
        Gauge->setValue(Gauge->value() + 1);
    }
    // As in step 1, a declined cancel is forgotten once every waybill is done.
    if (index >= m_waybills.size())
        CancelRequested = false;
}

bool TPrintWaybillForm::CheckTimeSlot(TWaybill &waybill)
{
    // Only time slot 5 is looked up; other slots, or no service, pass unchanged.
    if (WholeNumberAs<int>(waybill.Get("delivery_timezone")) != 5 || !Services.CheckDeliveryTimezones)
        return true;
    std::string code = waybill.Get("receiver_tovrel5");
    // One code per call, with an empty code sent as kNoRoutingCode.
    std::vector<std::string> codes{code.empty() ? std::string(kNoRoutingCode) : code}, answer;
    if (!Services.CheckDeliveryTimezones(5, codes, answer, StatusText)) {
        Fail(StatusText);
        return false;
    }
    if (WholeNumberAs<int>(waybill.Get("delivery_timezone")) != 5)
        return true;
    // The answer line is found by name: a stored code equal to kNoRoutingCode is matched against
    // five spaces, any other code against itself, and with no match the slot stays 5.
    const std::string key = code == kNoRoutingCode ? std::string(5, ' ') : code;
    for (const std::string &line : answer)
        if (LineName(line) == key) {
            waybill.Set("delivery_timezone", LineValue(line));
            break;
        }
    return true;
}

bool TPrintWaybillForm::RunRecordService(const std::function<bool(TWaybill &)> &service,
                                         TWaybill &waybill, const char *failure)
{
    // With an empty slot nothing runs; once Failed or Aborted is set no service is called and the
    // result is false, so the calling chain stops.
    if (!service || Failed || Aborted)
        return !Failed && !Aborted;
    if (!service(waybill)) {
        Fail(failure);
        return false;
    }
    return true;
}

// ---- Step 4: database ------------------------------------------------------------------

void TPrintWaybillForm::Log(const std::string &text)
{
    // Without the log slot the lines are dropped.
    if (Services.WritePrintLog)
        Services.WritePrintLog(text);
}

bool TPrintWaybillForm::CreatePrintBatch(TWaybillDb &db, std::int64_t &batchId, int &number)
{
    const std::string now = platform::Now().toString("yyyy-MM-dd HH:mm:ss").toStdString();
    // Asks for the day's highest batch number; the next batch takes one more, so a stored maximum
    // of 7 gives batch 8.
    if (!db.MaxBatchNumberOfDay(now))
        return false;
    number = static_cast<int>(LeadingWholeNumber(db.GetField(1, 0))) + 1;
    const std::string caption = platform::Now().toString("HH:mm:ss").toStdString();
    // The batch is stored under BatchAccount with the full timestamp and a time-only caption.
    if (!db.InsertBatch(BatchAccount, now, number, caption))
        return false;
    // The new row's id ties the job's waybills to this batch in WriteJob.
    batchId = db.LastInsertRowId();
    return true;
}

void TPrintWaybillForm::RunDatabaseStep(TWaybillDb &db, bool numbered)
{
    CancelRequested = false;
    Aborted = false;
    PrintedElsewhere = false;
    NumberInUse = false;
    BeginStep("更新資料庫", kPurple);
    // When the transaction cannot begin, nothing is rolled back or logged, because no transaction
    // exists.
    if (!db.BeginWriteTransaction()) {
        // Nothing can be stored, so nothing may print.
        Fail("無法開始資料庫交易控制");
        return;
    }
    Log("開始資料庫交易控制");
    std::int64_t batchId = 0;
    int number = 0;
    bool done = false;
    // Only a numbered job gets a print batch; a failure there skips WriteJob and falls through to
    // the rollback with its own status text.
    if (numbered && !CreatePrintBatch(db, batchId, number)) {
        StatusText = "新增列印批次到資料庫時發生錯誤";
    } else {
        if (numbered)
            Log("建立列印批次序號:" + std::to_string(number));
        done = WriteJob(db, numbered, batchId);
    }
    // Commits only a job whose every waybill was written and that was not interrupted.
    if (done && !Aborted) {
        if (db.Commit()) {
            Log("資料庫交易控制提交");
            CancelRequested = false;
            return;
        }
        // A job that is not stored must not print.
        StatusText = "資料庫交易控制提交失敗";
        db.Rollback();
        Log("資料庫交易控制回復");
        Fail(StatusText);
        return;
    }
    // Any failure or interruption undoes every insert and save of the job, including the waybills
    // written before the failing one.
    db.Rollback();
    Log("資料庫交易控制回復");
    // An interrupted job ends without the red failure line; only a real failure shows StatusText.
    if (!Aborted)
        Fail(StatusText);
}

bool TPrintWaybillForm::WriteJob(TWaybillDb &db, bool numbered, std::int64_t batchId)
{
    for (std::size_t index = 0; index < m_waybills.size(); ++index) {
        if (!ShowProgress(index) || index >= m_waybills.size())
            return false;
        TWaybill &waybill = *m_waybills[index];
        // Looked up before a new waybill gets its id, so a new waybill never finds a listed state.
        const auto listed = m_listed.find(waybill.Get("id"));
        if (waybill.Get("id").empty()) {
            // A new waybill is inserted the parsed or the ignore-parse way by its ignore_parse
            // flag and takes the new row id, which the save and the batch member below need.
            const bool inserted = waybill.Get("ignore_parse") == "0"
                                      ? db.InsertWaybill(waybill)
                                      : db.InsertWaybillIgnoreParse(waybill);
            if (!inserted) {
                StatusText = "新增託運單記錄到資料庫時發生錯誤";
                return false;
            }
            waybill.Set("id", std::to_string(db.LastInsertRowId()));
        }
        // A dept_closeed flag of "N" keeps the count; any other value, empty included, adds one,
        // so "2" becomes "3".
        const long long count = LeadingWholeNumber(waybill.Get("print_count"));
        waybill.Set("print_count",
                    std::to_string(waybill.Get("dept_closeed") == "N" ? count : count + 1));
        // A stored waybill is saved against how the list showed it, so a row changed by another
        // computer since then is reported instead of overwritten.
        const auto saved = listed == m_listed.end()
                               ? db.SavePrintedWaybill(waybill)
                               : db.SavePrintedWaybill(waybill, listed->second);
        // Either conflict sets its public flag and a status asking the user to query or print
        // again; returning false makes RunDatabaseStep roll back the whole job.
        if (saved == TWaybillDb::TPrintedSave::ChangedElsewhere) {
            PrintedElsewhere = true;
            StatusText = "部分託運單已由其他電腦列印，本次列印已取消，請重新查詢。";
            Log("託運單已由其他電腦列印或變更,waybill.id=" + waybill.Get("id"));
            return false;
        }
        if (saved == TWaybillDb::TPrintedSave::NumberInUse) {
            const std::string number = waybill.Get("tracking_number");
            NumberInUse = true;
            StatusText = "閘道分配的託運單號碼 " + number +
                         " 已有其他託運單使用，本次列印已取消，請重新列印。";
            Log("閘道分配的託運單號碼已有其他託運單使用,tracking_number=" + number +
                ",waybill.id=" + waybill.Get("id"));
            return false;
        }
        // Any outcome other than Saved is reported as a plain write error.
        if (saved != TWaybillDb::TPrintedSave::Saved) {
            StatusText = "更新託運單紀錄到資料庫時發生錯誤";
            return false;
        }
        // Each waybill joins the batch right after it is saved, by the batch's row id.
        if (numbered && !db.InsertBatchMember(std::to_string(batchId), waybill.Get("id"))) {
            StatusText = "資料庫在加入託運單到列印批次時發生錯誤";
            return false;
        }
        Gauge->setValue(Gauge->value() + 1);
    }
    return true;
}
