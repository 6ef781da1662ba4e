// The waybill list panel's query and how its rows are filled: the filter
// read from the controls, the selection, the texts shown and the gauge.
#include "gui/list/WaybillListPanel.h"

#include "gui/widgets/WaitCursor.h"
#include "app/BusyState.h"
#include "app/MainUnit.h"
#include "app/WaybillListClause.h"
#include "app/WaybillListModel.h"
#include "app/WaybillListSelection.h"
#include "foundation/Configuration.h"
#include "gui/widgets/Listviewex.h"
#include "platform/TextCompare.h"
#include "print/Addresslabel.h"
#include "print/PaperKind.h"
#include "store/UploadState.h"
#include "store/Waybill.h"
#include "store/Waybilldb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>

namespace {

// Indexes into the texts array for the three columns that ShownWaybillTexts rewrites: tally area,
// time slot and barcode mode.
constexpr int kTallyColumn = 3;
constexpr int kTimezoneColumn = 21;
constexpr int kBarcodeColumn = 26;

// A small square of the tab's colour stands for the tab's image.
QIcon KindIcon(int kind)
{
    // Each icon is built on first use and then reused. A kind outside 0 to 2 shares slot 0.
    static QIcon icons[3];
    QIcon &icon = icons[kind >= 0 && kind < 3 ? kind : 0];
    if (icon.isNull()) {
        QPixmap pixmap(12, 12);
        pixmap.fill(TWaybillListPanel::TabColour(kind).darker(125));
        icon = QIcon(pixmap);
    }
    return icon;
}

// The delivery date as the time-slot rule reads it: ISO, else with "/",
// else a day after the cut-over.
QDate TimezoneDate(const std::string &text)
{
    // A dash-separated date is tried first, then a slash-separated one. Text that reads as neither
    // gets the fixed fallback date, which counts as on or after CutOverDate in TimezoneCaption.
    QDate date = ReadWaybillDate(text, '-');
    if (!date.isValid())
        date = ReadWaybillDate(text, '/');
    return date.isValid() ? date : QDate(2017, 8, 29);
}

} // namespace

// What one fill of the list takes from its query.
struct TWaybillListPanel::TWaybillListFill {
    // Both fetch lambdas in FillWaybillList call this database, so it must stay open for as long
    // as the model fetches rows.
    TWaybillDb *db = nullptr;
    // The tab index. It picks the gauge colour, and -1 is passed to the gauge instead when all is
    // set.
    int kind = 0;
    // Ctrl+Q's list: raw tally and barcode cells, image by print state.
    bool all = false;
    // Rows of a print batch: the batch statement's columns.
    bool batch = false;
    // Set only when kind is 0. The paper type and paper id are then handed to the model as the
    // fields for the paper_type and paper_id columns.
    bool setPaper = false;
    int paperType = 0;
    int paperId = 0;
};

// ---- Query ---------------------------------------------------------------------

std::string TWaybillListPanel::BuildWaybillQuery(bool printed, bool cancelled, bool paperFilter,
                                                 bool needsTrackingNumbers, bool tallyOn,
                                                 const std::string &tallyMode, const std::string &deliveryBase)
{
    // Every control's state is copied into the filter, both enabled and checked. This lets the
    // clause builder tell a disabled box from an unchecked one.
    TWaybillListFilter filter;
    // Account filtering is dropped for an account agent or when the all-accounts option is on.
    filter.anyAccount = m_busy.IsAccountAgent || IsAccountFree();
    filter.account = m_config.CurrentSection->ReadString("account_id");
    filter.freightCollectEnabled = m_freightCollect->isEnabled();
    filter.freightCollectChecked = m_freightCollect->isChecked();
    filter.printed = printed;
    filter.cancelled = cancelled;
    filter.paperFilter = paperFilter;
    filter.needsTrackingNumbers = needsTrackingNumbers;
    filter.sharedEdition = m_busy.IsShareMode;
    // The computer name is optional and becomes an empty string when no callback is set.
    filter.pcName = m_services.computerName ? m_services.computerName() : std::string();
    filter.collectEnabled = m_collect->isEnabled();
    filter.collectChecked = m_collect->isChecked();
    filter.standardTempEnabled = m_standard->isEnabled();
    filter.standardTempChecked = m_standard->isChecked();
    filter.coolTempEnabled = m_cool->isEnabled();
    filter.coolTempChecked = m_cool->isChecked();
    // These defaults apply only when the temperature section lacks the key.
    filter.standardCode = m_config.TemperatureSection->ReadStringDef("常溫", "0001");
    filter.chilledCode = m_config.TemperatureSection->ReadStringDef("冷藏", "0002");
    filter.frozenCode = m_config.TemperatureSection->ReadStringDef("冷凍", "0003");
    // The paper type is read only with the paper filter on. SelectedPaperType can show a message
    // box through showBox.
    if (paperFilter)
        filter.paperType = SelectedPaperType();
    filter.tallyOn = tallyOn;
    filter.tallyMode = tallyMode;
    filter.deliveryBase = deliveryBase;
    // Every tally-base entry goes in as a name and value pair, in section order.
    for (std::int32_t i = 0; i < m_config.TallyBaseSection->Count(); ++i)
        filter.tallyAreas.emplace_back(m_config.TallyBaseSection->NameAt(i),
                                       m_config.TallyBaseSection->ValueAt(i));
    filter.dateOn = m_dateOn->isChecked();
    filter.bySendDate = m_dateField->currentText() == QString::fromUtf8("出貨日期");
    filter.fromDate = m_begin->date();
    filter.toDate = m_end->date();
    // A checked field filter with no field chosen (index -1) is dropped here.
    // WaybillQueryButtonClick refuses that case before it gets this far.
    filter.fieldOn = m_fieldOn->isChecked() && m_field->currentIndex() >= 0;
    if (filter.fieldOn)
        filter.fieldColumn = m_config.QuerySection->Values(m_field->currentText().toStdString());
    filter.fieldText = m_fieldValue->text().toStdString();

    // The clause is stored because WaybillQueryButtonClick ignores the returned text and passes
    // m_listClause to SelectFiltered.
    const TSqlClause clause = ListSelection().Clause(filter);
    // The panel keeps the clause for the query it is about to run.
    m_listClause = clause;
    return clause.Expanded();
}

int TWaybillListPanel::SelectedPaperType()
{
    return SelectedPaperKind(*m_config.PaperTypeSection, m_paperType->currentIndex(), m_services.showBox);
}

void TWaybillListPanel::WaybillQueryButtonClick()
{
    // Both checks run before anything is cleared, so a refused query leaves the current rows
    // shown.
    if (m_fieldOn->isChecked() && m_field->currentIndex() < 0) {
        m_services.showBox("請指定查詢欄位。", platform::MsgIcon::Error);
        return;
    }
    const bool byBatch = m_sheets->currentWidget() == m_batchSheet;
    if (byBatch && m_batch->currentIndex() < 0) {
        m_services.showBox("請選擇批次編號。", platform::MsgIcon::Information);
        return;
    }
    TWaybillDb &db = *m_services.database();
    // Old results and rows are cleared before querying. An early return after this point leaves
    // the list empty.
    db.ClearResult();
    ClearWaybillList();
    TWaybillListSelection selection = ListSelection();

    bool ok = false;
    TListedWaybills ids;
    TWaybillListFill fill;
    fill.db = &db;
    {
        // The wait cursor lasts only while the rows are selected. It is gone by the time the list
        // is filled below.
        TWaitCursor wait;
        TAddressLabel label;
        for (const std::string &line : m_config.PaperIdSection->Lines())
            label.Texts->Add(line);
        label.Kind = SelectedPaperType();
        // With no paper kind chosen, the query stops here and the list stays cleared.
        if (label.Kind == 0)
            return;
        label.IsCool = m_cool->isChecked();
        label.IsCollect = m_collect->isChecked();
        m_services.log("INFO", "5752",
                       "託運單紙張設定:paper_type=" + std::to_string(label.Kind) +
                           ",paper_id=" + std::to_string(label.GetCode()));
        const std::string tallyMode = m_config.TallyBaseModeSection->ReadString("tallybase_mode");

        fill.kind = m_tabs->currentIndex();
        if (!byBatch) {
            const int area = m_tallyArea->currentIndex();
            // The base is "ALL" when no valid area is chosen. Otherwise it is the value's part
            // before '|', or the whole value when there is no '|'. For example, "A1|x" gives "A1".
            std::string base = "ALL";
            if (area >= 0 && area < m_config.TallyBaseSection->Count()) {
                const std::string value = m_config.TallyBaseSection->ValueAt(area);
                base = value.substr(0, value.find('|'));
            }
            // Tallying is off only when the mode text matches "0".
            const bool tallyOn = !SameTextBytes(tallyMode, "0");
            const int tab = fill.kind;
            // The tab sets the flags. Tab 0 gives printed, cancelled and paper filter all false.
            // Tab 1 gives true, false, true. Tab 2 gives all three true.
            BuildWaybillQuery(tab != 0, tab == 2, tab != 0, label.NeedsTrackingNumbers(), tallyOn, tallyMode,
                              base);
            ok = selection.SelectFiltered(m_listClause, ids);
        } else {
            // Batch rows are always filled as kind 1, whatever tab is shown, so setPaper stays
            // false for them.
            fill.kind = 1;
            const int number = m_batch->currentData().toInt();
            const QDate day = m_batchDate->date();
            fill.batch = true;
            ok = selection.SelectBatch(m_busy.IsAccountAgent || IsAccountFree(),
                                       m_config.CurrentSection->ReadString("account_id"), number, day, ids);
        }
        fill.setPaper = fill.kind == 0;
        fill.paperType = label.Kind;
        fill.paperId = label.GetCode();
    }
    // The query bar is disabled while rows are filled, so no second query can start during the
    // fill.
    m_queryBar->setEnabled(false);
    if (selection.CheckResult(ok, ids))
        FillWaybillList(fill, std::move(ids));
    m_queryBar->setEnabled(true);
}

TWaybillListSelection TWaybillListPanel::ListSelection()
{
    // A new selection is built on each call over the program's open database, reporting through
    // the panel's box and log.
    TWaybillListServices services;
    services.showBox = m_services.showBox;
    services.log = m_services.log;
    return TWaybillListSelection(*m_services.database(), std::move(services));
}

void TWaybillListPanel::ListAllWaybills(TWaybillDb &db)
{
    ClearWaybillList();
    TListedWaybills ids;
    // An empty clause selects every waybill id. Kind stays 0, and all = true changes the texts and
    // the gauge colour.
    db.SelectWaybillIds(TSqlClause(), ids);
    TWaybillListFill fill;
    fill.db = &db;
    fill.all = true;
    FillWaybillList(fill, std::move(ids));
}

std::string TWaybillListPanel::TimezoneCaption(const std::string &code, const std::string &deliveryDate,
                                               bool hasDeliveryDate) const
{
    // A code counts as current only when a delivery date exists and falls on or after CutOverDate.
    // Current codes try the current section, then the ASAP section. Older ones use only the old
    // section.
    const bool current = hasDeliveryDate && TimezoneDate(deliveryDate) >= CutOverDate;
    std::string name;
    if (current) {
        name = m_config.TimezoneSection->NameOfValue(code);
        if (name.empty())
            name = m_config.AsapTimezoneSection->NameOfValue(code);
    } else {
        name = m_config.OldTimezoneSection->NameOfValue(code);
    }
    // A code found in none of the sections is shown as "undefined".
    return name.empty() ? "undefined" : name;
}

void TWaybillListPanel::FillWaybillList(const TWaybillListFill &fill, TListedWaybills ids)
{
    // An empty result returns before the gauge is shown, so the cleared list stays as it is.
    if (ids.Size() == 0)
        return;
    TWaybillListShape shape;
    shape.kind = fill.kind;
    shape.all = fill.all;
    TWaybillDb *db = fill.db;
    if (fill.batch)
        shape.fetch = [db](std::span<const std::int64_t> rows, TResultTable &table) {
            return db->SelectListedBatchWaybills(rows, table);
        };
    else
        shape.fetch = [db](std::span<const std::int64_t> rows, TResultTable &table) {
            return db->SelectListedWaybills(rows, table);
        };
    shape.image = [](int image) { return KindIcon(image); };
    if (fill.setPaper)
        shape.fields = {{"paper_type", std::to_string(fill.paperType)},
                        {"paper_id", std::to_string(fill.paperId)}};
    const bool all = fill.all;
    // The lambda captures this, so the panel must outlive the model's use of the shape.
    shape.texts = [this, all](const TWaybillListCells &cells, int, TWaybillListShape::TTexts &texts) {
        ShownWaybillTexts(cells, all, texts);
    };

    if (m_services.showGauge)
        m_services.showGauge(int(ids.Size()), fill.all ? -1 : fill.kind);
    // Repaints are held off through the fill and the column fitting.
    m_list->setUpdatesEnabled(false);
    m_rows->Fill(std::move(shape), std::move(ids));
    // The gauge is moved to the model's row count after Fill returns, then hidden.
    if (m_services.gaugeAt)
        m_services.gaugeAt(m_rows->rowCount());
    if (m_services.hideGauge)
        m_services.hideGauge();
    // Columns are fitted to the first kFitSample rows only, which keeps fitting cheap on long
    // lists.
    AutoResizeColumns(m_list, kFitSample);
    m_list->setUpdatesEnabled(true);
    Counted();
}

void TWaybillListPanel::ShownWaybillTexts(const TWaybillListCells &cells, bool all,
                                          std::array<std::string, waybillfields::ListCount + 1> &texts) const
{
    // The all list only turns the time-slot code into a name, trying the current section and then
    // the ASAP section. Tally and barcode stay raw and no mark is added.
    if (all) {
        const std::string &code = texts[kTimezoneColumn];
        const std::string name = m_config.TimezoneSection->NameOfValue(code);
        texts[kTimezoneColumn] = name.empty() ? m_config.AsapTimezoneSection->NameOfValue(code) : name;
        return;
    }
    // The mark is added only when last_error holds the Sent upload digit.
    if (cells.Get("last_error") == UploadDigit(UploadState::Sent))
        texts[0] += " *";
    // The tally cell holds a value whose prefix before "|" is looked up to get the area's name.
    texts[kTallyColumn] = m_config.TallyBaseSection->NameOfValuePrefix(texts[kTallyColumn], "|");
    texts[kTimezoneColumn] = TimezoneCaption(texts[kTimezoneColumn],
                                             std::string(cells.Get("delivery_date")),
                                             cells.Has("delivery_date"));
    // "1" gives one caption. Any other value, including an empty one, gives the other.
    texts[kBarcodeColumn] = texts[kBarcodeColumn] == "1" ? "是" : "否";
}

