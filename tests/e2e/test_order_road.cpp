// The road of an order file through the shown main window, as a user takes
// it: import a workbook, list, print to PDF, let the upload send, export and
// print the shipping list. Against the gateway stand-in, a real database file
// and real files; the records, files and the stand-in's log are checked.
#include "app/WaybillListModel.h"
#include "test_show_fixture.h"
#include "gui/shell/MainFormCore.h"
#include "WaybillRows.h"

#include "foundation/IniFile.h"
#include "foundation/SHA1.h"
#include "foundation/TimerThread.h"
#include "gui/gateway/UploadPage.h"
#include "platform/FilePicker.h"
#include "platform/excel/WorkbookFiles.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

const std::string kAccount = "8012345678";

struct Order {
    std::string name, address, phone, price;
};

// Three receivers, one with a collect amount. Only the first address is in
// the stand-in's routing table; it derives the others' codes from the text.
const Order kOrders[] = {
    {"王小明", "台北市中正區重慶南路一段122號", "0223456789", "0"},
    {"陳大文", "高雄市苓雅區四維三路2號", "0712345678", "1500"},
    {"林美玲", "台中市西區公益路1號", "0423456789", "0"},
};

// Columns A..E of the order workbook: name, address, phone, collect amount,
// goods.
const char *const kFormat = "[receiver_name]\r\nvalue=收件人姓名\r\nexpress=%A%\r\ncode=不轉換\r\n"
                            "[receiver_address]\r\nvalue=收件人地址\r\nexpress=%B%\r\ncode=不轉換\r\n"
                            "[receiver_phone]\r\nvalue=收件人電話\r\nexpress=%C%\r\ncode=不轉換\r\n"
                            "[product_price]\r\nvalue=代收金額\r\nexpress=%D%\r\ncode=不轉換\r\n"
                            "[product_desc]\r\nvalue=品名描述\r\nexpress=%E%\r\ncode=不轉換\r\n";

// The text of a PDF; the CJK fonts map some characters to their radical
// forms, which compatibility normalisation folds back.
std::string PdfText(const std::string &pdf)
{
    QProcess text;
    text.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    text.waitForFinished(60000);
    return QString::fromUtf8(text.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .toStdString();
}

// While it lives, answers the next modal dialog with OK and the choice given.
class DialogAnswer {
public:
    explicit DialogAnswer(QString choice) : m_choice(std::move(choice))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(10);
    }
    bool Answered() const { return m_answered; }

private:
    // Only the run-time input dialogs are answered; any other window that
    // happens to be modal is left alone.
    void Poll()
    {
        QDialog *dialog = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<QDialog *>(window);
                candidate && candidate->isVisible() && candidate->findChild<QPushButton *>("OkButton"))
                dialog = candidate;
        if (!dialog)
            return;
        m_timer.stop();
        m_answered = true;
        // Picked from the list, as a user does; typing would not select it.
        if (auto *box = dialog->findChild<QComboBox *>("Choice"))
            box->setCurrentIndex(box->findText(m_choice));
        dialog->findChild<QPushButton *>("OkButton")->click();
    }

    QString m_choice;
    QTimer m_timer;
    bool m_answered = false;
};

// With PELLIX_SCREENSHOTS naming a folder, the window as it looks now goes
// there as <name>.png, for a person to look at.
void Screenshot(QWidget &window, const char *name)
{
    const QString folder = qEnvironmentVariable("PELLIX_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // Layout requests travel up one parent per round.
    for (int round = 0; round < 10; ++round)
        QCoreApplication::processEvents();
    window.grab().save(folder + "/" + QString::fromLatin1(name) + ".png");
}

// Runs the event loop until the condition holds or the time is up.
bool WaitFor(const std::function<bool()> &done, int seconds)
{
    const QDeadlineTimer deadline(seconds * 1000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

std::string FieldOf(const std::string &body, const std::string &name)
{
    const std::string key = name + "=";
    for (std::size_t at = 0; at <= body.size();) {
        const std::size_t end = std::min(body.find('&', at), body.size());
        if (body.compare(at, key.size(), key) == 0)
            return body.substr(at + key.size(), end - at - key.size());
        at = end + 1;
    }
    return {};
}

} // namespace

class OrderRoad : public GatewayWindowFixture {
protected:
    void SetUp() override
    {
        GatewayWindowFixture::SetUp();
        // Today as it is: the database stamps its own times.
        Now = QDateTime::currentDateTime();
        MatchGatewayAccounts(kAccount);
        const std::string format = Sha1Hex("訂單格式");
        WriteFile("template/" + format, kFormat);
        WriteFile("template/" + format + ".IsHeader", "-1\r\n");
        SetMainIni("template", "訂單格式", format);
        SetMainIni("current", "template", "訂單格式");
        for (const auto &[key, value] : {std::pair{"sender_name", "寄件商店"}, {"sender_address", "台北市信義區松仁路100號"},
                                         {"sender_phone", "0212345678"}})
            SetMainIni("current", key, value);
        SetMainIni("directory", "EodFolder", Folder() + "eod");
        SetMainIni("directory", "CsvFolder", Folder() + "csv");
        TIniFile defaults(PathOf("default.ini").string());
        defaults.WriteString("directprint_mode", "directprint_mode", "1");
        defaults.UpdateFile();
        ASSERT_TRUE(Sim->loadData("[routing]\n台北市中正區重慶南路一段122號=10048\n[base]\n10048=AB\n"));
        Answer = [](const platform::MessageRequest &request) {
            return request.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::Yes
                                                                  : platform::MsgAnswer::Ok;
        };
        report::SetPreviewHandler([this](report::Report &shown) {
            const std::string path = Folder() + "list-" + std::to_string(Previews.size()) + ".pdf";
            ASSERT_TRUE(report::SavePdf(shown.PreparedPages(), path));
            Previews.push_back(path);
        });
        Rows = std::make_unique<apptest::WaybillRows>(DatabasePath());
    }
    void TearDown() override
    {
        Rows.reset();
        report::ResetPreviewHandler();
        platform::ResetPickHandler();
        GatewayWindowFixture::TearDown();
    }

    std::string OrderWorkbook()
    {
        excel::Workbook book;
        excel::Sheet &sheet = book.AddSheet("Sheet1");
        const char *header[] = {"姓名", "地址", "電話", "代收", "品名"};
        for (int c = 0; c < 5; ++c)
            sheet.Set(1, c + 1, excel::Cell::Text(header[c]));
        int row = 2;
        for (const Order &order : kOrders) {
            const std::string cells[] = {order.name, order.address, order.phone, order.price, "衣服"};
            for (int c = 0; c < 5; ++c)
                sheet.Set(row, c + 1, excel::Cell::Text(cells[c]));
            ++row;
        }
        const std::string path = Folder() + "訂單.xlsx";
        excel::WriteWorkbookFile(book, path);
        return path;
    }

    std::vector<std::string> MessagesHolding(const std::string &part) const
    {
        std::vector<std::string> found;
        for (const auto &message : Messages)
            if (showtest::Contains(message.text, part))
                found.push_back(message.text);
        return found;
    }

    std::string Scalar(const std::string &sql) { return Rows->Scalar(sql); }

    // The stored tracking number of each receiver.
    std::map<std::string, std::string> NumbersByReceiver()
    {
        std::map<std::string, std::string> numbers;
        for (const Order &order : kOrders)
            numbers[order.name] = Scalar("SELECT ifnull(tracking_number,'') FROM waybill WHERE receiver_name='" +
                                         order.name + "'");
        return numbers;
    }

    std::vector<std::string> FilesIn(const std::string &folder) const
    {
        std::vector<std::string> paths;
        if (fs::exists(PathOf(folder)))
            for (const auto &entry : fs::directory_iterator(PathOf(folder)))
                paths.push_back(entry.path().string());
        return paths;
    }

    // Who sends the printed waybills: the upload thread on its own first
    // tick (ten seconds away), or upload ticks the test runs at once.
    enum class Sender { Thread, Ticks };

    // Shows the window, imports the order workbook through the waybill
    // page's open-file command, prints all three to PDF and waits until they
    // are sent; the tracking numbers by receiver.
    std::map<std::string, std::string> ImportPrintAndUpload(TMainFormCore &form, Sender sender)
    {
        form.show();
        EXPECT_TRUE(form.Session().Database());
        Messages.clear();
        Import(form);
        if (::testing::Test::HasFatalFailure())
            return {};
        Print(form);
        if (::testing::Test::HasFatalFailure())
            return {};
        const auto numbers = NumbersByReceiver();
        if (sender == Sender::Ticks)
            TickUntil(form, [&] { return CountWhere("last_error=1") == "3"; }, 6);
        WaitForUpload(numbers);
        return numbers;
    }

    void Import(TMainFormCore &form)
    {
        driver::Click(form, "WaybillToolButton");
        const std::string workbook = OrderWorkbook();
        std::vector<platform::PickRequest> picks;
        platform::SetPickHandler([&](const platform::PickRequest &request) -> std::optional<std::string> {
            picks.push_back(request);
            return workbook;
        });
        {
            const DialogAnswer format("訂單格式");
            driver::Click(form, "OpenFileButton");
            EXPECT_TRUE(format.Answered()) << "no format was asked for";
        }
        platform::ResetPickHandler();
        ASSERT_EQ(picks.size(), 1u) << "the file picker was not offered";
        ASSERT_EQ(MessagesHolding("匯入 3 筆託運單資料").size(), 1u)
            << (Messages.empty() ? std::string("no message") : Messages.back().text);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill WHERE print_time IS NULL AND account_id='" + kAccount + "'"),
                  "3");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill WHERE sender_name='寄件商店'"), "3");
        EXPECT_EQ(Scalar("SELECT product_price FROM waybill WHERE receiver_name='陳大文'"), "1500");

        // The unprinted tab lists them.
        driver::Find<QTabBar>(form, "TabControl1")->setCurrentIndex(0);
        driver::Click(form, "WaybillQueryButton");
        ASSERT_EQ(form.ListModel()->rowCount(), 3);
        std::set<std::string> listed;
        for (int i = 0; i < 3; ++i)
            for (int c = 0; c < form.ListModel()->columnCount(); ++c)
                listed.insert(form.ListModel()->Text(i, c));
        for (const Order &order : kOrders)
            EXPECT_TRUE(listed.count(order.name)) << order.name << " is not listed";
    }

    // Every listed waybill checked and printed to PDF.
    void Print(TMainFormCore &form)
    {
        driver::Click(form, "CheckAllToolButton1");
        Messages.clear();
        driver::Click(form, "PrintWaybillButton");
        EXPECT_FALSE(form.Session().Work().UnderWay(TBusy::Printing));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill WHERE print_time IS NOT NULL"), "3");
        std::set<std::string> distinct;
        for (const auto &[name, number] : NumbersByReceiver()) {
            EXPECT_EQ(number.size(), 10u) << name << " has no tracking number";
            distinct.insert(number);
        }
        ASSERT_EQ(distinct.size(), 3u);
        // The numbers came from the stand-in's ranges, in one stored batch.
        EXPECT_FALSE(Sim->requests("query_waybill_id_range").empty());
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill_group WHERE account_id='" + kAccount + "'"), "1");
        EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT waybill_id) FROM waybill_group_print"), "3");
        EXPECT_EQ(form.ListModel()->rowCount(), 0) << "printed waybills leave the unprinted tab";
        // The routing look-up of the print gave the stand-in's code and base.
        EXPECT_EQ(Scalar("SELECT receiver_tovrel5||'/'||delivery_base FROM waybill WHERE receiver_name='王小明'"),
                  "10048/AB");
        const auto labels = FilesIn("print");
        ASSERT_EQ(labels.size(), 1u) << "one PDF of labels";
        const std::string labelText = PdfText(labels[0]);
        for (const auto &[name, number] : NumbersByReceiver()) {
            EXPECT_TRUE(showtest::Contains(labelText, name)) << name << " not on the labels";
            EXPECT_TRUE(showtest::Contains(labelText, number.substr(0, 2) + "-" + number.substr(2, 4) + "-" +
                                                          number.substr(6)))
                << number << " not on the labels";
        }
    }

    // The upload thread sends every printed waybill once.
    void WaitForUpload(const std::map<std::string, std::string> &numbers)
    {
        const bool sent = WaitFor(
            [&] { return Scalar("SELECT COUNT(*) FROM waybill WHERE last_error=1") == "3"; }, 120);
        ASSERT_TRUE(sent) << "uploaded: " << Scalar("SELECT COUNT(*) FROM waybill WHERE last_error=1")
                          << ", failed: " << Scalar("SELECT COUNT(*) FROM waybill WHERE last_error>1");
        std::map<std::string, int> uploaded;
        for (const auto &request : Sim->requests("transfer_waybill")) {
            EXPECT_EQ(FieldOf(request.body, "customer_id"), kAccount);
            EXPECT_EQ(FieldOf(request.body, "upload_type"), "PellixWaybill");
            ++uploaded[FieldOf(request.body, "tracking_number")];
        }
        for (const auto &[name, number] : numbers)
            EXPECT_EQ(uploaded[number], 1) << name << " " << number << " sent once";
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM waybill WHERE transfer_time IS NULL"), "0");
    }

    // Runs upload ticks, as the upload thread hands them over, until the
    // condition holds; false after `ticks` ticks.
    bool TickUntil(TMainFormCore &form, const std::function<bool()> &done, int ticks)
    {
        for (int i = 0; i < ticks && !done(); ++i) {
            bool flag = false;
            form.UploadPage().UploadTimerTick(form.Session().UploadWorker(), flag);
        }
        return done();
    }
    std::string CountWhere(const std::string &where) { return Scalar("SELECT COUNT(*) FROM waybill WHERE " + where); }

    // Clicks a command of the report page; false when it did nothing at all
    // (no box, no dialog, no file, no preview): the command has no handler.
    bool Command(QPushButton *button, const QString &choice = {})
    {
        const std::size_t messages = Messages.size(), previews = Previews.size();
        const auto files = FilesIn("eod").size() + FilesIn("csv").size();
        const DialogAnswer answer(choice);
        button->click();
        return answer.Answered() || Messages.size() != messages || Previews.size() != previews ||
               FilesIn("eod").size() + FilesIn("csv").size() != files;
    }

    std::vector<std::string> Previews;
    std::unique_ptr<apptest::WaybillRows> Rows;
};

TEST_F(OrderRoad, AnOrderFileIsImportedListedPrintedAndUploaded)
{
    auto form = MakeRecordedForm();
    const auto numbers = ImportPrintAndUpload(*form, Sender::Thread);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(numbers.size(), 3u);
    driver::Find<QTabBar>(*form, "TabControl1")->setCurrentIndex(1);
    driver::Click(*form, "WaybillQueryButton");
    EXPECT_EQ(form->ListModel()->rowCount(), 3) << "the printed tab lists them";

    Screenshot(*form, "waybills-printed");
    driver::Click(*form, "HomeToolButton");
    Screenshot(*form, "home");
    driver::Click(*form, "ReportToolButton");
    Screenshot(*form, "reports");
    driver::Click(*form, "SettingToolButton");
    for (int i = 0; i < driver::Find<QTabWidget>(*form, "PageControl2")->count(); ++i) {
        driver::Find<QTabWidget>(*form, "PageControl2")->setCurrentIndex(i);
        Screenshot(*form, ("settings-" + std::to_string(i)).c_str());
    }
}

TEST_F(OrderRoad, TheDaysExportsAndShippingListHoldTheUploadedWaybills)
{
    auto form = MakeRecordedForm();
    // The thread's own sending is the first test's; here only the result counts.
    const auto numbers = ImportPrintAndUpload(*form, Sender::Ticks);
    if (HasFatalFailure())
        return;

    driver::Click(*form, "ReportToolButton");
    auto *byDate = form->findChild<QWidget *>("DateGroupTabSheet2");
    ASSERT_NE(byDate, nullptr) << "the report page has no date range sheet";
    driver::Find<QTabWidget>(*form, "GroupPageControl2")->setCurrentWidget(byDate);
    driver::Choose(*form, "ReportDateQueryComboBox", 0);
    driver::Find<QDateTimeEdit>(*form, "ReportDatePicker1")->setDate(Now.date());
    driver::Find<QDateTimeEdit>(*form, "ReportDatePicker2")->setDate(Now.date());
    Messages.clear();

    // Only the uploaded ones: all three.
    ASSERT_TRUE(Command(driver::Find<QPushButton>(*form, "ExportButton1"), "Vesk成功"))
        << "ExportButton1 (匯出 EOD) of the report page does nothing: no handler";
    const auto eods = FilesIn("eod");
    ASSERT_EQ(eods.size(), 1u) << ".eod export: " << (Messages.empty() ? "" : Messages.back().text);
    EXPECT_TRUE(showtest::Contains(fs::path(eods[0]).filename().string(), kAccount + "$"));
    const std::string eod = apptest::ReadText(eods[0]);
    for (const auto &[name, number] : numbers)
        EXPECT_TRUE(showtest::Contains(eod, number)) << number << " not in the .eod file";

    ASSERT_TRUE(Command(driver::Find<QPushButton>(*form, "ExportButton2")))
        << "ExportButton2 (匯出 CSV) of the report page does nothing: no handler";
    const auto csvs = FilesIn("csv");
    ASSERT_EQ(csvs.size(), 1u) << ".csv export: " << (Messages.empty() ? "" : Messages.back().text);
    const std::string csv = apptest::ReadText(csvs[0]);
    for (const auto &[name, number] : numbers)
        EXPECT_TRUE(showtest::Contains(csv, number)) << number << " not in the .csv file";

    ASSERT_TRUE(Command(driver::Find<QPushButton>(*form, "ReportButton1")))
        << "ReportButton1 (出貨明細表) of the report page does nothing: no handler";
    ASSERT_EQ(Previews.size(), 1u) << "shipping list: " << (Messages.empty() ? "" : Messages.back().text);
    const std::string list = PdfText(Previews[0]);
    for (const auto &[name, number] : numbers) {
        EXPECT_TRUE(showtest::Contains(list, number)) << number << " not on the shipping list";
        EXPECT_TRUE(showtest::Contains(list, name)) << name << " not on the shipping list";
    }
    EXPECT_FALSE(form->Session().Work().UnderWay(TBusy::Reporting));
    Screenshot(*form, "reports-after-list");
}

TEST_F(OrderRoad, RefusedUploadsWaitForTheResendCommandAndThenGoThrough)
{
    auto form = MakeRecordedForm();
    form->show();
    Messages.clear();
    Import(*form);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Sim->setMode("transfer_waybill", "refuse", "資料錯誤"));
    Print(*form);
    if (HasFatalFailure())
        return;
    const auto numbers = NumbersByReceiver();

    // First attempts, then one re-send each: both refused.
    ASSERT_TRUE(TickUntil(*form, [&] { return CountWhere("last_error=3") == "3"; }, 12))
        << "last_error: " << Scalar("SELECT group_concat(last_error) FROM waybill");
    EXPECT_EQ(CountWhere("transfer_time IS NULL"), "0");
    std::map<std::string, int> attempts;
    for (const auto &request : Sim->requests("transfer_waybill"))
        ++attempts[FieldOf(request.body, "tracking_number")];
    for (const auto &[name, number] : numbers)
        EXPECT_GE(attempts[number], 2) << name << " " << number;
    // Nothing more is sent on its own.
    const std::size_t sent = Sim->requests("transfer_waybill").size();
    TickUntil(*form, [] { return false; }, 3);
    EXPECT_EQ(Sim->requests("transfer_waybill").size(), sent);

    // The database page's re-send puts them back; the next ticks send them.
    ASSERT_TRUE(Sim->setMode("transfer_waybill", "normal"));
    driver::Click(*form, "SettingToolButton");
    driver::Find<QTabWidget>(*form, "PageControl2")
        ->setCurrentWidget(driver::Find<QWidget>(*form, "DatabaseTabSheet"));
    driver::Find<QDateTimeEdit>(*form, "ReVeskDatePicker_S")->setDate(Now.date());
    driver::Find<QDateTimeEdit>(*form, "ReVeskDatePicker_E")->setDate(Now.date());
    Messages.clear();
    driver::Click(*form, "ReVeskButton");
    ASSERT_FALSE(Messages.empty());
    EXPECT_TRUE(showtest::Contains(Messages.front().text, "確定要重送 3 筆託運單資料?")) << Messages.front().text;
    EXPECT_EQ(Messages.back().text, "開始重送託運單資料!!");
    EXPECT_EQ(CountWhere("last_error=2"), "3");
    ASSERT_TRUE(TickUntil(*form, [&] { return CountWhere("last_error=1") == "3"; }, 6))
        << "last_error: " << Scalar("SELECT group_concat(last_error) FROM waybill");
    // The stand-in now knows every number as delivered to it.
    std::map<std::string, int> accepted;
    for (const auto &request : Sim->requests("transfer_waybill"))
        ++accepted[FieldOf(request.body, "tracking_number")];
    for (const auto &[name, number] : numbers)
        EXPECT_EQ(accepted[number], attempts[number] + 1) << name << " " << number << " sent once more";
}
