// The database page: the purge of old waybills and the purge of unprinted
// waybills the carrier already reports as under way.
#include "app/BusyScope.h"
#include "foundation/ScopedFlag.h"
#include "app/MainFrm.h"
#include "app/EventWatcher.h"

#include "foundation/Iniconfig.h"
#include "foundation/utils.h"
#include "gateway/Kestrin_api_a.h"
#include "gateway/mainform/UploadPage.h"
#include "platform/Clock.h"
#include "store/Waybilldb.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>

namespace {

constexpr std::size_t kBillsPerRequest = 100;

// "'a','b'": the found numbers as the delete statement's list reads.
std::string QuotedList(const std::vector<std::string> &numbers)
{
    std::string text = "'";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += numbers[i] + (i + 1 < numbers.size() ? "','" : "'");
    return numbers.empty() ? "'" : text;
}

} // namespace

void TMainForm::BindDatabasePage()
{
    new TEventWatcher(DatabaseTabSheet, QEvent::Show, [this] { DatabaseTabSheetShow(DatabaseTabSheet); });
    connect(PurgeButton, &QPushButton::clicked, this, [this] { PurgeButtonClick(PurgeButton); });
    connect(PurgeWaybillButton, &QPushButton::clicked, this,
            [this] { PurgeWaybillButtonClick(PurgeWaybillButton); });
    connect(StopPurgeWaybillButton, &QPushButton::clicked, this,
            [this] { StopPurgeWaybillButtonClick(StopPurgeWaybillButton); });
    connect(ReVeskButton, &QPushButton::clicked, this,
            [this] { UploadPage().ReVeskButtonClick(ReVeskButton); });
}

void TMainForm::DatabaseTabSheetShow(QObject *)
{
    const QDate today = platform::Now().date();
    DateToLabel->setText(DateToLabel->text().replace(
        "YYYY-MM-DD", " (" + today.toString("yyyy-MM-dd") + ") "));
    DatabaseDatePicker->setMaximumDate(today.addDays(-3));
    DatabaseDatePicker->setDate(today.addDays(-60));
    ReVeskDatePicker_S->setMaximumDate(today);
    ReVeskDatePicker_S->setDate(today.addDays(-2));
    ReVeskDatePicker_E->setMaximumDate(today);
    ReVeskDatePicker_E->setDate(today);
}

void TMainForm::PurgeButtonClick(QObject *)
{
    const std::string first =
        DatabaseDatePicker->date().toString("yyyy-MM-dd").toStdString() + " 00:00:00";
    const std::string last =
        platform::Now().date().toString("yyyy-MM-dd").toStdString() + " 23:59:59";
    if (!WaybillDb->CountWaybillsOutsideRange(first, last)) {
        ShowBox("資料庫發生問題。", platform::MsgIcon::Error, "設定");
        return;
    }
    bool number = false;
    const int count =
        WaybillDb->RowCount() < 2 ? 0 : QString::fromStdString(WaybillDb->GetField(1, 0)).toInt(&number);
    if (count == 0 || !number) {
        ShowBox("沒有符合條件的託運單可以刪除。", platform::MsgIcon::Information, "設定");
        return;
    }
    if (ShowBox("確定要刪除 " + FormatNumber(count) + " 筆託運單資料?", platform::MsgIcon::Warning, "設定",
                platform::MsgButtons::OkCancel, platform::MsgAnswer::Cancel) != platform::MsgAnswer::Ok)
        return;
    Log("INFO", "10319", "正在從資料庫刪除 " + FormatNumber(count) + " 筆託運單");
    if (!WaybillDb->DeleteWaybillsOutsideRange(first, last)) {
        ShowBox("無法從資料庫刪除託運單。", platform::MsgIcon::Error, "設定");
        return;
    }
    WaybillDb->Vacuum();
    ShowBox("刪除託運單完成。", platform::MsgIcon::Information, "設定");
}

void TMainForm::PurgeWaybillButtonClick(QObject *)
{
    PurgeWaybillButton->setEnabled(false);
    StopPurgeWaybillButton->setEnabled(true);
    IsPurging = true;
    bool stopped = false;
    {
        TUploadPause pause(UploadThread);
        TScopedFlag busy(IsGatewayIdle, false);
        const std::string account = CurrentSection->ReadString("account_id");

        std::vector<std::string> candidates;
        WaybillDb->ClearResult();
        const bool selected = WaybillDb->SelectUnprintedTrackingNumbers();
        for (int row = 1; selected && row < WaybillDb->RowCount(); ++row)
            candidates.push_back(WaybillDb->GetField(row, 0));
        if (!selected) {
            ShowBox("資料庫發生問題。", platform::MsgIcon::Error);
        } else if (candidates.empty()) {
            Log("INFO", "13475", "查無可刪除的託運單！");
            ShowBox("查無可刪除的託運單！", platform::MsgIcon::Information);
        }

        const std::size_t full = candidates.size() / kBillsPerRequest;
        const std::size_t rest = candidates.size() % kBillsPerRequest;
        // One less than the number of requests.
        ShowGauge(rest == 0 && full > 0 ? int(full) - 1 : int(full), TabControl1->currentIndex());

        int deleted = 0;
        bool failed = false;
        for (std::size_t start = 0; start < candidates.size() && !failed; start += kBillsPerRequest) {
            if (!IsPurging)
                break;
            const std::vector<std::string> request(
                candidates.begin() + start,
                candidates.begin() + std::min(candidates.size(), start + kBillsPerRequest));
            std::vector<std::string> found;
            KestrinApi->QueryBillStatus(account, request, found);
            if (!found.empty()) {
                if (WaybillDb->DeleteWaybillsByTrackingNumbers(found))
                    deleted += WaybillDb->Changes();
                else
                    failed = true;
            }
            const bool last = start + kBillsPerRequest >= candidates.size() && rest > 0;
            Log("INFO", last ? "13543" : "13518", "Delete WayBill Number=" + QuotedList(found));
            ProgressGauge->setValue(std::min(ProgressGauge->value() + 1, ProgressGauge->maximum()));
        }
        stopped = !IsPurging;
        if (failed)
            ShowBox("無法從資料庫刪除託運單。", platform::MsgIcon::Error);
        else if (stopped)
            ShowBox("目前已刪除有貨態的託運單：" + std::to_string(deleted) + "筆\n",
                    platform::MsgIcon::Information);
        HideGauge();
    }
    IsPurging = false;
    StopPurgeWaybillButton->setEnabled(false);
    PurgeWaybillButton->setEnabled(true);
}

void TMainForm::StopPurgeWaybillButtonClick(QObject *)
{
    IsPurging = false;
    HideGauge();
    StatusTextPanel->setText(QString::fromUtf8("刪除有貨態的託運單作業停止中..."));
}
