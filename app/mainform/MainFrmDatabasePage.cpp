// The database page: the purge of old waybills and the purge of unprinted
// waybills the carrier already reports as under way.
#include "app/BusyScope.h"
#include "foundation/ScopedFlag.h"
#include "app/MainFormCore.h"
#include "app/mainform/DatabasePage.h"
#include "app/mainform/WaybillListPage.h"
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

void TDatabasePage::BindDatabasePage()
{
    new TEventWatcher(m_form.DatabaseTabSheet, QEvent::Show,
                      [this] { DatabaseTabSheetShow(m_form.DatabaseTabSheet); });
    connect(m_form.PurgeButton, &QPushButton::clicked, this,
            [this] { PurgeButtonClick(m_form.PurgeButton); });
    connect(m_form.PurgeWaybillButton, &QPushButton::clicked, this,
            [this] { PurgeWaybillButtonClick(m_form.PurgeWaybillButton); });
    connect(m_form.StopPurgeWaybillButton, &QPushButton::clicked, this,
            [this] { StopPurgeWaybillButtonClick(m_form.StopPurgeWaybillButton); });
    connect(m_form.ReVeskButton, &QPushButton::clicked, this,
            [this] { m_form.UploadPage().ReVeskButtonClick(m_form.ReVeskButton); });
}

void TDatabasePage::DatabaseTabSheetShow(QObject *)
{
    const QDate today = platform::Now().date();
    m_form.DateToLabel->setText(m_form.DateToLabel->text().replace(
        "YYYY-MM-DD", " (" + today.toString("yyyy-MM-dd") + ") "));
    m_form.DatabaseDatePicker->setMaximumDate(today.addDays(-3));
    m_form.DatabaseDatePicker->setDate(today.addDays(-60));
    m_form.ReVeskDatePicker_S->setMaximumDate(today);
    m_form.ReVeskDatePicker_S->setDate(today.addDays(-2));
    m_form.ReVeskDatePicker_E->setMaximumDate(today);
    m_form.ReVeskDatePicker_E->setDate(today);
}

void TDatabasePage::PurgeButtonClick(QObject *)
{
    const std::string first =
        m_form.DatabaseDatePicker->date().toString("yyyy-MM-dd").toStdString() + " 00:00:00";
    const std::string last =
        platform::Now().date().toString("yyyy-MM-dd").toStdString() + " 23:59:59";
    if (!m_form.WaybillDb->CountWaybillsOutsideRange(first, last)) {
        m_form.ShowBox("資料庫發生問題。", platform::MsgIcon::Error, "設定");
        return;
    }
    bool number = false;
    const int count = m_form.WaybillDb->RowCount() < 2
                          ? 0
                          : QString::fromStdString(m_form.WaybillDb->GetField(1, 0)).toInt(&number);
    if (count == 0 || !number) {
        m_form.ShowBox("沒有符合條件的託運單可以刪除。", platform::MsgIcon::Information, "設定");
        return;
    }
    if (m_form.ShowBox("確定要刪除 " + FormatNumber(count) + " 筆託運單資料?", platform::MsgIcon::Warning, "設定",
                platform::MsgButtons::OkCancel, platform::MsgAnswer::Cancel) != platform::MsgAnswer::Ok)
        return;
    m_form.Log("INFO", "10319", "正在從資料庫刪除 " + FormatNumber(count) + " 筆託運單");
    if (!m_form.WaybillDb->DeleteWaybillsOutsideRange(first, last)) {
        m_form.ShowBox("無法從資料庫刪除託運單。", platform::MsgIcon::Error, "設定");
        return;
    }
    m_form.WaybillDb->Vacuum();
    m_form.ShowBox("刪除託運單完成。", platform::MsgIcon::Information, "設定");
}

void TDatabasePage::PurgeWaybillButtonClick(QObject *)
{
    m_form.PurgeWaybillButton->setEnabled(false);
    m_form.StopPurgeWaybillButton->setEnabled(true);
    m_form.IsPurging = true;
    bool stopped = false;
    {
        TUploadPause pause(m_form.UploadThread);
        TScopedFlag busy(m_form.IsGatewayIdle, false);
        const std::string account = m_form.CurrentSection->ReadString("account_id");

        std::vector<std::string> candidates;
        m_form.WaybillDb->ClearResult();
        const bool selected = m_form.WaybillDb->SelectUnprintedTrackingNumbers();
        for (int row = 1; selected && row < m_form.WaybillDb->RowCount(); ++row)
            candidates.push_back(m_form.WaybillDb->GetField(row, 0));
        if (!selected) {
            m_form.ShowBox("資料庫發生問題。", platform::MsgIcon::Error);
        } else if (candidates.empty()) {
            m_form.Log("INFO", "13475", "查無可刪除的託運單！");
            m_form.ShowBox("查無可刪除的託運單！", platform::MsgIcon::Information);
        }

        const std::size_t full = candidates.size() / kBillsPerRequest;
        const std::size_t rest = candidates.size() % kBillsPerRequest;
        // One less than the number of requests.
        m_form.WaybillListPage().ShowGauge(rest == 0 && full > 0 ? int(full) - 1 : int(full),
                                           m_form.TabControl1->currentIndex());

        int deleted = 0;
        bool failed = false;
        for (std::size_t start = 0; start < candidates.size() && !failed; start += kBillsPerRequest) {
            if (!m_form.IsPurging)
                break;
            const std::vector<std::string> request(
                candidates.begin() + start,
                candidates.begin() + std::min(candidates.size(), start + kBillsPerRequest));
            std::vector<std::string> found;
            m_form.KestrinApi->QueryBillStatus(account, request, found);
            if (!found.empty()) {
                if (m_form.WaybillDb->DeleteWaybillsByTrackingNumbers(found))
                    deleted += m_form.WaybillDb->Changes();
                else
                    failed = true;
            }
            const bool last = start + kBillsPerRequest >= candidates.size() && rest > 0;
            m_form.Log("INFO", last ? "13543" : "13518", "Delete WayBill Number=" + QuotedList(found));
            m_form.ProgressGauge->setValue(
                std::min(m_form.ProgressGauge->value() + 1, m_form.ProgressGauge->maximum()));
        }
        stopped = !m_form.IsPurging;
        if (failed)
            m_form.ShowBox("無法從資料庫刪除託運單。", platform::MsgIcon::Error);
        else if (stopped)
            m_form.ShowBox("目前已刪除有貨態的託運單：" + std::to_string(deleted) + "筆\n",
                    platform::MsgIcon::Information);
        m_form.WaybillListPage().HideGauge();
    }
    m_form.IsPurging = false;
    m_form.StopPurgeWaybillButton->setEnabled(false);
    m_form.PurgeWaybillButton->setEnabled(true);
}

void TDatabasePage::StopPurgeWaybillButtonClick(QObject *)
{
    m_form.IsPurging = false;
    m_form.WaybillListPage().HideGauge();
    m_form.StatusTextPanel->setText(QString::fromUtf8("刪除有貨態的託運單作業停止中..."));
}
