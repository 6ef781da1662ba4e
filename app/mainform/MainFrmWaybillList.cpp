// The waybill list: its query, its filters and tabs, and how its rows are
// filled and drawn (colours, columns, gauge).
#include "app/BusyScope.h"
#include "foundation/ScopedFlag.h"
#include "app/MainFrm.h"
#include "app/MainUnit.h"
#include "app/EventWatcher.h"
#include "app/WaybillListClause.h"
#include "app/WaybillListModel.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Listviewex.h"
#include "foundation/Logger.h"
#include "platform/TextCompare.h"
#include "foundation/utils.h"
#include "platform/Clock.h"
#include "platform/Utf8.h"
#include "print/Addresslabel.h"
#include "reports/mainform/ReportPage.h"
#include "store/NameValueList.h"
#include "store/Waybilldb.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <unordered_map>

namespace {

// Row colours of the three tabs; the progress gauge uses them too.
const QColor kTabColours[] = {QColor(199, 237, 204), QColor(204, 255, 255), QColor(255, 204, 204)};
const QColor kCollectColour(0, 0, 255);

QColor TabColour(int kind) { return kTabColours[kind >= 0 && kind < 3 ? kind : 0]; }

constexpr int kTallyColumn = 3;
constexpr int kTimezoneColumn = 21;
constexpr int kBarcodeColumn = 26;
// Rows whose texts the columns are fitted to: about the first screen.
constexpr int kFitSample = 200;

// A small square of the tab's colour stands for the tab's image.
QIcon KindIcon(int kind)
{
    static QIcon icons[3];
    QIcon &icon = icons[kind >= 0 && kind < 3 ? kind : 0];
    if (icon.isNull()) {
        QPixmap pixmap(12, 12);
        pixmap.fill(TabColour(kind).darker(125));
        icon = QIcon(pixmap);
    }
    return icon;
}

// The whole text as a whole number, as the platform's strict conversion reads it.
bool WholeNumber(const std::string &text, std::int64_t &number)
{
    bool ok = false;
    number = QString::fromStdString(text).trimmed().toLongLong(&ok);
    return ok && !text.empty() && text.front() != ' ' && text.back() != ' ';
}

// Draws the rows: every second row in the tab's colour (report style only),
// rows with a collect amount in blue.
class TWaybillRowDelegate : public QStyledItemDelegate {
public:
    TWaybillRowDelegate(QObject *parent, const QTabBar *tabs, const bool *reportStyle)
        : QStyledItemDelegate(parent), m_tabs(tabs), m_reportStyle(reportStyle)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (*m_reportStyle && index.row() % 2 == 1)
            option->backgroundBrush = TabColour(m_tabs->currentIndex());
        const QVariant text = index.data(TWaybillListModel::PriceRole);
        std::int64_t price = 0;
        if (text.isValid() && WholeNumber(text.toString().toStdString(), price) && price > 0)
            option->palette.setColor(QPalette::Text, kCollectColour);
    }

private:
    const QTabBar *m_tabs;
    const bool *m_reportStyle;
};

// The delivery date as the time-slot rule reads it: ISO, else with "/",
// else a day after the cut-over.
QDate TimezoneDate(const std::string &text)
{
    QDate date = ReadWaybillDate(text, '-');
    if (!date.isValid())
        date = ReadWaybillDate(text, '/');
    return date.isValid() ? date : QDate(2017, 8, 29);
}

} // namespace

// What one fill of the list takes from its query.
struct TMainForm::TWaybillListFill {
    TWaybillDb *db = nullptr;
    int kind = 0;
    // Ctrl+Q's list: raw tally and barcode cells, image by print state.
    bool all = false;
    // Rows of a print batch: the batch statement's columns.
    bool batch = false;
    bool setPaper = false;
    int paperType = 0;
    int paperId = 0;
};

bool TMainForm::IsAccountFree() const { return ShowAllAccounts; }

void TMainForm::BindWaybillList()
{
    auto *delegate = new TWaybillRowDelegate(WaybillListView, TabControl1, &m_listReportStyle);
    WaybillListView->setItemDelegate(delegate);
    WaybillListView->setToolTip(QString::fromUtf8("藍色託運單有代收金額"));
    WaybillListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(WaybillListView, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        WaybillPopupMenuPopup(WaybillPopupMenu);
        WaybillPopupMenu->popup(WaybillListView->viewport()->mapToGlobal(at));
    });
    connect(WaybillListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { WaybillListViewSelectItem(WaybillListView); });
    // The list's keys and size changes reach the window's handlers.
    new TEventWatcher(WaybillListView, QEvent::KeyPress, [this](QEvent *event) {
        const auto *key = static_cast<QKeyEvent *>(event);
        return WaybillListViewKeyDown(WaybillListView, key->key(), key->modifiers());
    });
    new TEventWatcher(WaybillListView, QEvent::Resize, [this] { WaybillListViewResize(WaybillListView); });
    for (QTreeView *view : {WaybillListView, static_cast<QTreeView *>(FactorListView)}) {
        view->header()->setSectionsClickable(true);
        connect(view->header(), &QHeaderView::sectionClicked, this,
                [this, view](int column) { WaybillListColumnClick(view, column); });
    }
    connect(DeleteWaybillMenu, &QAction::triggered, this, [this] { DeleteWaybillMenuClick(DeleteWaybillMenu); });
    connect(ViewStyleListMenu, &QAction::triggered, this, [this] { ViewStyleListMenuClick(ViewStyleListMenu); });
    connect(ViewStyleReportMenu, &QAction::triggered, this,
            [this] { ViewStyleReportMenuClick(ViewStyleReportMenu); });
    connect(WaybillFirstMenu, &QAction::triggered, this, [this] { WaybillFirstMenuClick(WaybillFirstMenu); });
    connect(WaybillLastMenu, &QAction::triggered, this, [this] { WaybillLastMenuClick(WaybillLastMenu); });
    connect(CheckAllToolButton1, &QToolButton::clicked, this, [this] { CheckAllToolButton1Click(CheckAllToolButton1); });
    connect(CheckInvToolButton1, &QToolButton::clicked, this, [this] { CheckInvToolButton1Click(CheckInvToolButton1); });
    connect(WaybillQueryButton, &QPushButton::clicked, this, [this] { WaybillQueryButtonClick(WaybillQueryButton); });
    connect(ResetQueryButton, &QPushButton::clicked, this, [this] { ResetQueryButtonClick(ResetQueryButton); });
    connect(TodayButton2, &QPushButton::clicked, this, [this] { TodayButton2Click(TodayButton2); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(CancelButton); });
    connect(TabControl1, &QTabBar::currentChanged, this, [this] { TabControl1Change(TabControl1); });
    // Check changes run the boxes' handlers, also when code changes them.
    connect(QueryCheckBox1, &QCheckBox::toggled, this, [this] { QueryCheckBox1Click(QueryCheckBox1); });
    connect(QueryCheckBox2, &QCheckBox::toggled, this, [this] { QueryCheckBox2Click(QueryCheckBox2); });
    connect(CollectCheckBox, &QCheckBox::toggled, this, [this] { CollectCheckBoxClick(CollectCheckBox); });
    connect(chb_All_0, &QCheckBox::toggled, this, [this] { chb_All_0Click(chb_All_0); });
    connect(StandardTempRadioButton, &QRadioButton::clicked, this,
            [this] { StandardTempRadioButtonClick(StandardTempRadioButton); });
    connect(CoolTempRadioButton, &QRadioButton::clicked, this,
            [this] { CoolTempRadioButtonClick(CoolTempRadioButton); });
    connect(PaperTypeComboBox, &QComboBox::activated, this,
            [this] { PaperTypeComboBoxChange(PaperTypeComboBox); });
    connect(WaybillBeginDatePicker1->calendarWidget(), &QCalendarWidget::clicked, this,
            [this] { WaybillBeginDatePicker1CloseUp(WaybillBeginDatePicker1); });
    new TEventWatcher(WaybillTabSheet, QEvent::Show, [this] { WaybillTabSheetShow(WaybillTabSheet); });
    BindDatabasePage();
    ReportPage().BindXlsExport();
    WaybillListView->setIconSize(QSize(12, 12));
}

// ---- Query ---------------------------------------------------------------------

std::string TMainForm::BuildWaybillQuery(bool printed, bool cancelled, bool paperFilter,
                                         bool needsTrackingNumbers, bool tallyOn,
                                         const std::string &tallyMode,
                                         const std::string &deliveryBase)
{
    TWaybillListFilter filter;
    filter.anyAccount = IsAccountAgent || IsAccountFree();
    filter.account = CurrentSection->ReadString("account_id");
    filter.freightCollectEnabled = chb_All_0->isEnabled();
    filter.freightCollectChecked = chb_All_0->isChecked();
    filter.printed = printed;
    filter.cancelled = cancelled;
    filter.paperFilter = paperFilter;
    filter.needsTrackingNumbers = needsTrackingNumbers;
    filter.sharedEdition = IsShareMode;
    filter.pcName = PcName;
    filter.collectEnabled = CollectCheckBox->isEnabled();
    filter.collectChecked = CollectCheckBox->isChecked();
    filter.standardTempEnabled = StandardTempRadioButton->isEnabled();
    filter.standardTempChecked = StandardTempRadioButton->isChecked();
    filter.coolTempEnabled = CoolTempRadioButton->isEnabled();
    filter.coolTempChecked = CoolTempRadioButton->isChecked();
    filter.standardCode = TemperatureSection->ReadStringDef("常溫", "0001");
    filter.chilledCode = TemperatureSection->ReadStringDef("冷藏", "0002");
    filter.frozenCode = TemperatureSection->ReadStringDef("冷凍", "0003");
    if (paperFilter)
        filter.paperType = GetSelectedPaperType();
    filter.tallyOn = tallyOn;
    filter.tallyMode = tallyMode;
    filter.deliveryBase = deliveryBase;
    for (std::int32_t i = 0; i < TallyBaseSection->Count(); ++i)
        filter.tallyAreas.emplace_back(TallyBaseSection->NameAt(i), TallyBaseSection->ValueAt(i));
    filter.dateOn = QueryCheckBox1->isChecked();
    filter.bySendDate = DateFieldComboBox->currentText() == QString::fromUtf8("出貨日期");
    filter.fromDate = WaybillBeginDatePicker1->date();
    filter.toDate = WaybillEndDatePicker1->date();
    filter.fieldOn = QueryCheckBox2->isChecked() && OptionComboBox->currentIndex() >= 0;
    if (filter.fieldOn)
        filter.fieldColumn = QuerySection->Values(OptionComboBox->currentText().toStdString());
    filter.fieldText = QueryValueEdit->text().toStdString();

    std::vector<std::string> refused;
    const TSqlClause clause = BuildWaybillListClause(filter, refused);
    for (const std::string &why : refused)
        Log("ERROR", "5786", why);
    // The window keeps the clause for the query it is about to run.
    m_listClause = clause;
    return clause.Expanded();
}

void TMainForm::WaybillQueryButtonClick(QObject *)
{
    if (QueryCheckBox2->isChecked() && OptionComboBox->currentIndex() < 0) {
        ShowBox("請指定查詢欄位。", platform::MsgIcon::Error);
        return;
    }
    const bool byBatch = GroupPageControl1->currentWidget() == PrintGroupTabSheet;
    if (byBatch && PrintGroupComboBox1->currentIndex() < 0) {
        ShowBox("請選擇批次編號。", platform::MsgIcon::Information);
        return;
    }
    WaybillDb->ClearResult();
    ClearWaybillList();

    bool ok = false;
    TListedWaybills ids;
    TWaybillListFill fill;
    fill.db = WaybillDb.get();
    {
        TWaitCursor wait;
        TAddressLabel label;
        for (const std::string &line : PaperIdSection->Lines())
            label.Texts->Add(line);
        label.Kind = GetSelectedPaperType();
        if (label.Kind == 0)
            return;
        label.IsCool = CoolTempRadioButton->isChecked();
        label.IsCollect = CollectCheckBox->isChecked();
        Log("INFO", "5752",
            "託運單紙張設定:paper_type=" + std::to_string(label.Kind) +
                ",paper_id=" + std::to_string(label.GetCode()));
        const std::string tallyMode = TallyBaseModeSection->ReadString("tallybase_mode");

        fill.kind = TabControl1->currentIndex();
        if (!byBatch) {
            const int area = cb_TallyBase->currentIndex();
            std::string base = "ALL";
            if (area >= 0 && area < TallyBaseSection->Count()) {
                const std::string value = TallyBaseSection->ValueAt(area);
                base = value.substr(0, value.find('|'));
            }
            const bool tallyOn = !SameTextBytes(tallyMode, "0");
            const int tab = fill.kind;
            const std::string text = BuildWaybillQuery(tab != 0, tab == 2, tab != 0,
                                                       label.NeedsTrackingNumbers(), tallyOn,
                                                       tallyMode, base);
            Log("INFO", "5787", "查詢條件:" + text);
            ok = WaybillDb->SelectWaybillIds(m_listClause, ids);
        } else {
            fill.kind = 1;
            const int number = PrintGroupComboBox1->currentData().toInt();
            const QDate day = PrintGroupDatePicker1->date();
            fill.batch = true;
            if (!IsAccountAgent && !IsAccountFree())
                ok = WaybillDb->SelectBatchWaybillIds(CurrentSection->ReadString("account_id"),
                                                      number, day, ids);
            else
                ok = WaybillDb->SelectBatchWaybillIdsAllAccounts(number, day, ids);
        }
        fill.setPaper = fill.kind == 0;
        fill.paperType = label.Kind;
        fill.paperId = label.GetCode();
    }
    ToolBar29->setEnabled(false);
    const int rows = ok ? int(ids.Size()) : -1;
    Log("INFO", "5809", "查詢結果筆數=" + FormatNumber(rows));
    if (!ok)
        ShowBox("資料庫發生問題。", platform::MsgIcon::Error); // not "no result": the query failed
    else if (rows <= 0)
        ShowBox("沒有符合條件的查詢結果。", platform::MsgIcon::Information);
    else
        FillWaybillList(fill, std::move(ids));
    ToolBar29->setEnabled(true);
}

void TMainForm::ListAllWaybills(TWaybillDb &db)
{
    ClearWaybillList();
    TListedWaybills ids;
    db.SelectWaybillIds(TSqlClause(), ids);
    TWaybillListFill fill;
    fill.db = &db;
    fill.all = true;
    FillWaybillList(fill, std::move(ids));
}

std::string TMainForm::TimezoneCaption(const std::string &code, const std::string &deliveryDate,
                                       bool hasDeliveryDate) const
{
    const bool current = hasDeliveryDate && TimezoneDate(deliveryDate) >= CutOverDate;
    std::string name;
    if (current) {
        name = TimezoneSection->NameOfValue(code);
        if (name.empty())
            name = AsapTimezoneSection->NameOfValue(code);
    } else {
        name = OldTimezoneSection->NameOfValue(code);
    }
    return name.empty() ? "undefined" : name;
}

void TMainForm::FillWaybillList(const TWaybillListFill &fill, TListedWaybills ids)
{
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
    shape.texts = [this, all](const TWaybillListCells &cells, int, TWaybillListShape::TTexts &texts) {
        ShownWaybillTexts(cells, all, texts);
    };

    ShowGauge(int(ids.Size()), fill.all ? -1 : fill.kind);
    WaybillListView->setUpdatesEnabled(false);
    WaybillList->Fill(std::move(shape), std::move(ids));
    ProgressGauge->setValue(WaybillList->rowCount());
    HideGauge();
    AutoResizeColumns(WaybillListView, kFitSample);
    WaybillListView->setUpdatesEnabled(true);
    ShowWaybillCount();
}

void TMainForm::ShownWaybillTexts(const TWaybillListCells &cells, bool all,
                                  std::array<std::string, 27> &texts) const
{
    if (all) {
        const std::string &code = texts[kTimezoneColumn];
        const std::string name = TimezoneSection->NameOfValue(code);
        texts[kTimezoneColumn] = name.empty() ? AsapTimezoneSection->NameOfValue(code) : name;
        return;
    }
    if (cells.Get("last_error") == "1")
        texts[0] += " *";
    texts[kTallyColumn] = TallyBaseSection->NameOfValuePrefix(texts[kTallyColumn], "|");
    texts[kTimezoneColumn] = TimezoneCaption(texts[kTimezoneColumn],
                                             std::string(cells.Get("delivery_date")),
                                             cells.Has("delivery_date"));
    texts[kBarcodeColumn] = texts[kBarcodeColumn] == "1" ? "是" : "否";
}

void TMainForm::ShowGauge(int maximum, int kind)
{
    ProgressGauge->setRange(0, std::max(maximum, 1));
    ProgressGauge->setValue(0);
    if (kind >= 0) {
        const QColor colour = TabColour(kind);
        ProgressGauge->setStyleSheet(
            QString("QProgressBar { border: none; background: palette(button); text-align: "
                    "center; } QProgressBar::chunk { background: %1; }")
                .arg(colour.name()));
    }
    StatusTextPanel->clear();
    ProgressGauge->show();
    ProgressGauge->raise();
}

void TMainForm::HideGauge() { ProgressGauge->hide(); }

void TMainForm::ClearWaybillList()
{
    WaybillListView->setUpdatesEnabled(false);
    WaybillList->Clear();
    WaybillListView->setUpdatesEnabled(true);
}

void TMainForm::ClearWaybillListIfFilled()
{
    if (WaybillList->rowCount() > 0)
        ClearWaybillList();
}

// ---- Tabs, page and query controls -----------------------------------------------

void TMainForm::TabControl1Change(QObject *)
{
    const int tab = TabControl1->currentIndex();
    ClearWaybillList();
    WaybillLabel->clear();
    QueryCheckBox1->setChecked(true);
    PrintWaybillButton->setEnabled(tab != 2);
    CancelButton->setEnabled(tab == 1);
    DuplicateButton->setEnabled(tab == 1);
    DateFieldComboBox->setCurrentIndex(tab == 2 ? 1 : 0);
    DateFieldComboBox->setEnabled(tab != 0);
    if (tab == 0) {
        std::int64_t code = 0;
        const int index = PaperTypeComboBox->currentIndex();
        if (index >= 0 && index < PaperTypeSection->Count())
            WholeNumber(PaperTypeSection->ValueAt(index), code);
        BarcodeCheckBox->setVisible(code == 2);
    } else {
        BarcodeCheckBox->setVisible(false);
        BarcodeToolBar->setVisible(false);
    }
    GroupPageControl1->setTabVisible(GroupPageControl1->indexOf(PrintGroupTabSheet), tab == 1);
    if (tab != 1 && GroupPageControl1->currentWidget() == PrintGroupTabSheet)
        GroupPageControl1->setCurrentWidget(DateGroupTabSheet);

    WaybillListView->setUpdatesEnabled(false);
    if (tab == 0) {
        WaybillListView->setColumnHidden(1, false);
        WaybillListView->setColumnWidth(1, 70);
    } else {
        WaybillListView->setColumnHidden(1, true);
    }
    WaybillListView->setUpdatesEnabled(true);
    if (CurrentSection->ReadString("account_id").empty())
        ShowBox("請指定預設契客代號。", platform::MsgIcon::Error);
}

void TMainForm::WaybillTabSheetShow(QObject *)
{
    BarcodeToolBar->setVisible(BarcodeCheckBox->isChecked());
    UpdateAccountCaptions();
    TabControl1Change(TabControl1);
    PaperTypeComboBoxChange(PaperTypeComboBox);
    WaybillListView->setFocus();
    if (UploadThread && UploadThread->Suspended())
        UploadThread->Resume();
}

void TMainForm::TodayButton2Click(QObject *)
{
    const QDate today = platform::Now().date();
    WaybillBeginDatePicker1->setDateTime(QDateTime(today, QTime(0, 0)));
    WaybillEndDatePicker1->setMinimumDate(today);
    WaybillEndDatePicker1->setDateTime(QDateTime(today, QTime(23, 59, 59, 999)));
}

void TMainForm::QueryCheckBox1Click(QObject *)
{
    const bool on = QueryCheckBox1->isChecked();
    WaybillBeginDatePicker1->setEnabled(on);
    WaybillEndDatePicker1->setEnabled(on);
    ClearWaybillListIfFilled();
}

void TMainForm::QueryCheckBox2Click(QObject *)
{
    const bool on = QueryCheckBox2->isChecked();
    OptionComboBox->setEnabled(on);
    QueryValueEdit->setEnabled(on);
    ClearWaybillListIfFilled();
}

void TMainForm::ResetQueryButtonClick(QObject *)
{
    OptionComboBox->setCurrentIndex(-1);
    QueryValueEdit->clear();
    QueryCheckBox1->setChecked(false);
    QueryCheckBox2->setChecked(false);
    CollectCheckBox->setChecked(false);
    chb_All_0->setChecked(false);
    StandardTempRadioButton->setChecked(true);
    StandardTempRadioButtonClick(StandardTempRadioButton);
    PaperTypeComboBox->clear();
    const std::string reference = CurrentSection->ReadString("paper_type");
    int chosen = -1;
    for (std::int32_t i = 0; i < PaperTypeSection->Count(); ++i) {
        PaperTypeComboBox->addItem(Q(PaperTypeSection->Names(i)));
        if (SameTextBytes(PaperTypeSection->ValueAt(i), reference))
            chosen = i;
    }
    PaperTypeComboBox->setCurrentIndex(chosen);
    PaperTypeComboBoxChange(PaperTypeComboBox);
}

void TMainForm::WaybillListViewResize(QObject *)
{
    WaybillListView->setUpdatesEnabled(false);
    AutoResizeColumns(WaybillListView, kFitSample);
    WaybillListView->setUpdatesEnabled(true);
}

void TMainForm::WaybillListViewSelectItem(QObject *) {}

void TMainForm::WaybillBeginDatePicker1CloseUp(QObject *)
{
    const QDate begin = WaybillBeginDatePicker1->date();
    WaybillEndDatePicker1->setMinimumDate(begin);
    WaybillEndDatePicker1->setDate(begin);
}

void TMainForm::PaperTypeComboBoxChange(QObject *)
{
    std::int64_t code = 0;
    const int index = PaperTypeComboBox->currentIndex();
    if (index >= 0 && index < PaperTypeSection->Count())
        WholeNumber(PaperTypeSection->Values(PaperTypeSection->Names(index)), code);
    const auto show = [](QWidget *widget, bool on) {
        widget->setVisible(on);
        widget->setEnabled(on);
    };
    if (code == 1 || code == 4 || code == 5) {
        show(StandardTempRadioButton, true);
        show(CoolTempRadioButton, true);
        show(CollectCheckBox, false);
        show(chb_All_0, false);
        BarcodeCheckBox->setVisible(false);
    } else if (code == 2) {
        StandardTempRadioButton->setChecked(true);
        show(StandardTempRadioButton, true);
        CoolTempRadioButton->setChecked(false);
        show(CoolTempRadioButton, false);
        show(CollectCheckBox, false);
        show(chb_All_0, false);
        BarcodeCheckBox->setVisible(TabControl1->currentIndex() == 0);
    } else {
        show(StandardTempRadioButton, true);
        show(CoolTempRadioButton, true);
        show(CollectCheckBox, true);
        show(chb_All_0, true);
        BarcodeCheckBox->setVisible(false);
    }
    BarcodeCheckBox->setChecked(false);
    ClearWaybillListIfFilled();
}

void TMainForm::StandardTempRadioButtonClick(QObject *) { ClearWaybillListIfFilled(); }
void TMainForm::CoolTempRadioButtonClick(QObject *) { ClearWaybillListIfFilled(); }

void TMainForm::SetCheckedSilently(QCheckBox *box, bool checked)
{
    const QSignalBlocker detached(box);
    box->setChecked(checked);
}

void TMainForm::CollectCheckBoxClick(QObject *)
{
    if (chb_All_0->isEnabled() && chb_All_0->isChecked())
        SetCheckedSilently(chb_All_0, false);
    ClearWaybillListIfFilled();
}

void TMainForm::chb_All_0Click(QObject *)
{
    if (CollectCheckBox->isEnabled() && CollectCheckBox->isChecked())
        SetCheckedSilently(CollectCheckBox, false);
    ClearWaybillListIfFilled();
}
