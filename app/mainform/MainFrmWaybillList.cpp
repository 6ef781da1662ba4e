// The waybill list: its query, its filters and tabs, and how its rows are
// filled and drawn (colours, columns, gauge).
#include "app/BusyScope.h"
#include "foundation/ScopedFlag.h"
#include "app/MainFormCore.h"
#include "app/mainform/DatabasePage.h"
#include "app/mainform/WaybillListPage.h"
#include "app/MainUnit.h"
#include "app/EventWatcher.h"
#include "app/WaybillListClause.h"
#include "app/WaybillListModel.h"
#include "app/WaybillListSelection.h"

#include "foundation/IniFile.h"
#include "foundation/Iniconfig.h"
#include "foundation/Listviewex.h"
#include "foundation/Logger.h"
#include "platform/TextCompare.h"
#include "foundation/utils.h"
#include "platform/Clock.h"
#include "platform/Utf8.h"
#include "print/Addresslabel.h"
#include "print/mainform/PrintPage.h"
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
struct TWaybillListPage::TWaybillListFill {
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

bool TWaybillListPage::IsAccountFree() const { return ShowAllAccounts; }

void TWaybillListPage::BindWaybillList()
{
    auto *delegate = new TWaybillRowDelegate(m_form.WaybillListView, m_form.TabControl1, &m_listReportStyle);
    m_form.WaybillListView->setItemDelegate(delegate);
    m_form.WaybillListView->setToolTip(QString::fromUtf8("藍色託運單有代收金額"));
    m_form.WaybillListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_form.WaybillListView, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        WaybillPopupMenuPopup(m_form.WaybillPopupMenu);
        m_form.WaybillPopupMenu->popup(m_form.WaybillListView->viewport()->mapToGlobal(at));
    });
    connect(m_form.WaybillListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { WaybillListViewSelectItem(m_form.WaybillListView); });
    // The list's keys and size changes reach the window's handlers.
    new TEventWatcher(m_form.WaybillListView, QEvent::KeyPress, [this](QEvent *event) {
        const auto *key = static_cast<QKeyEvent *>(event);
        return WaybillListViewKeyDown(m_form.WaybillListView, key->key(), key->modifiers());
    });
    new TEventWatcher(m_form.WaybillListView, QEvent::Resize,
                      [this] { WaybillListViewResize(m_form.WaybillListView); });
    for (QTreeView *view : {m_form.WaybillListView}) {
        view->header()->setSectionsClickable(true);
        connect(view->header(), &QHeaderView::sectionClicked, this,
                [this, view](int column) { WaybillListColumnClick(view, column); });
    }
    connect(m_form.DeleteWaybillMenu, &QAction::triggered, this,
            [this] { DeleteWaybillMenuClick(m_form.DeleteWaybillMenu); });
    connect(m_form.ViewStyleListMenu, &QAction::triggered, this,
            [this] { ViewStyleListMenuClick(m_form.ViewStyleListMenu); });
    connect(m_form.ViewStyleReportMenu, &QAction::triggered, this,
            [this] { ViewStyleReportMenuClick(m_form.ViewStyleReportMenu); });
    connect(m_form.WaybillFirstMenu, &QAction::triggered, this,
            [this] { WaybillFirstMenuClick(m_form.WaybillFirstMenu); });
    connect(m_form.WaybillLastMenu, &QAction::triggered, this,
            [this] { WaybillLastMenuClick(m_form.WaybillLastMenu); });
    connect(m_form.CheckAllToolButton1, &QToolButton::clicked, this,
            [this] { CheckAllToolButton1Click(m_form.CheckAllToolButton1); });
    connect(m_form.CheckInvToolButton1, &QToolButton::clicked, this,
            [this] { CheckInvToolButton1Click(m_form.CheckInvToolButton1); });
    connect(m_form.WaybillQueryButton, &QPushButton::clicked, this,
            [this] { WaybillQueryButtonClick(m_form.WaybillQueryButton); });
    connect(m_form.ResetQueryButton, &QPushButton::clicked, this,
            [this] { ResetQueryButtonClick(m_form.ResetQueryButton); });
    connect(m_form.TodayButton2, &QPushButton::clicked, this,
            [this] { TodayButton2Click(m_form.TodayButton2); });
    connect(m_form.CancelButton, &QPushButton::clicked, this,
            [this] { CancelButtonClick(m_form.CancelButton); });
    connect(m_form.TabControl1, &QTabBar::currentChanged, this,
            [this] { TabControl1Change(m_form.TabControl1); });
    // Check changes run the boxes' handlers, also when code changes them.
    connect(m_form.QueryCheckBox1, &QCheckBox::toggled, this,
            [this] { QueryCheckBox1Click(m_form.QueryCheckBox1); });
    connect(m_form.QueryCheckBox2, &QCheckBox::toggled, this,
            [this] { QueryCheckBox2Click(m_form.QueryCheckBox2); });
    connect(m_form.CollectCheckBox, &QCheckBox::toggled, this,
            [this] { CollectCheckBoxClick(m_form.CollectCheckBox); });
    connect(m_form.chb_All_0, &QCheckBox::toggled, this, [this] { chb_All_0Click(m_form.chb_All_0); });
    connect(m_form.StandardTempRadioButton, &QRadioButton::clicked, this,
            [this] { StandardTempRadioButtonClick(m_form.StandardTempRadioButton); });
    connect(m_form.CoolTempRadioButton, &QRadioButton::clicked, this,
            [this] { CoolTempRadioButtonClick(m_form.CoolTempRadioButton); });
    connect(m_form.PaperTypeComboBox, &QComboBox::activated, this,
            [this] { PaperTypeComboBoxChange(m_form.PaperTypeComboBox); });
    connect(m_form.WaybillBeginDatePicker1->calendarWidget(), &QCalendarWidget::clicked, this,
            [this] { WaybillBeginDatePicker1CloseUp(m_form.WaybillBeginDatePicker1); });
    new TEventWatcher(m_form.WaybillTabSheet, QEvent::Show,
                      [this] { WaybillTabSheetShow(m_form.WaybillTabSheet); });
    m_form.DatabasePage().BindDatabasePage();
    m_form.WaybillListView->setIconSize(QSize(12, 12));
}

// ---- Query ---------------------------------------------------------------------

std::string TWaybillListPage::BuildWaybillQuery(bool printed, bool cancelled, bool paperFilter,
                                                bool needsTrackingNumbers, bool tallyOn,
                                                const std::string &tallyMode, const std::string &deliveryBase)
{
    TWaybillListFilter filter;
    filter.anyAccount = m_form.IsAccountAgent || IsAccountFree();
    filter.account = m_form.CurrentSection->ReadString("account_id");
    filter.freightCollectEnabled = m_form.chb_All_0->isEnabled();
    filter.freightCollectChecked = m_form.chb_All_0->isChecked();
    filter.printed = printed;
    filter.cancelled = cancelled;
    filter.paperFilter = paperFilter;
    filter.needsTrackingNumbers = needsTrackingNumbers;
    filter.sharedEdition = m_form.IsShareMode;
    filter.pcName = m_form.PcName;
    filter.collectEnabled = m_form.CollectCheckBox->isEnabled();
    filter.collectChecked = m_form.CollectCheckBox->isChecked();
    filter.standardTempEnabled = m_form.StandardTempRadioButton->isEnabled();
    filter.standardTempChecked = m_form.StandardTempRadioButton->isChecked();
    filter.coolTempEnabled = m_form.CoolTempRadioButton->isEnabled();
    filter.coolTempChecked = m_form.CoolTempRadioButton->isChecked();
    filter.standardCode = m_form.TemperatureSection->ReadStringDef("常溫", "0001");
    filter.chilledCode = m_form.TemperatureSection->ReadStringDef("冷藏", "0002");
    filter.frozenCode = m_form.TemperatureSection->ReadStringDef("冷凍", "0003");
    if (paperFilter)
        filter.paperType = m_form.PrintPage().GetSelectedPaperType();
    filter.tallyOn = tallyOn;
    filter.tallyMode = tallyMode;
    filter.deliveryBase = deliveryBase;
    for (std::int32_t i = 0; i < m_form.TallyBaseSection->Count(); ++i)
        filter.tallyAreas.emplace_back(m_form.TallyBaseSection->NameAt(i),
                                       m_form.TallyBaseSection->ValueAt(i));
    filter.dateOn = m_form.QueryCheckBox1->isChecked();
    filter.bySendDate = m_form.DateFieldComboBox->currentText() == QString::fromUtf8("出貨日期");
    filter.fromDate = m_form.WaybillBeginDatePicker1->date();
    filter.toDate = m_form.WaybillEndDatePicker1->date();
    filter.fieldOn = m_form.QueryCheckBox2->isChecked() && m_form.OptionComboBox->currentIndex() >= 0;
    if (filter.fieldOn)
        filter.fieldColumn = m_form.QuerySection->Values(m_form.OptionComboBox->currentText().toStdString());
    filter.fieldText = m_form.QueryValueEdit->text().toStdString();

    const TSqlClause clause = ListSelection().Clause(filter);
    // The window keeps the clause for the query it is about to run.
    m_listClause = clause;
    return clause.Expanded();
}

void TWaybillListPage::WaybillQueryButtonClick(QObject *)
{
    if (m_form.QueryCheckBox2->isChecked() && m_form.OptionComboBox->currentIndex() < 0) {
        m_form.ShowBox("請指定查詢欄位。", platform::MsgIcon::Error);
        return;
    }
    const bool byBatch = m_form.GroupPageControl1->currentWidget() == m_form.PrintGroupTabSheet;
    if (byBatch && m_form.PrintGroupComboBox1->currentIndex() < 0) {
        m_form.ShowBox("請選擇批次編號。", platform::MsgIcon::Information);
        return;
    }
    m_form.WaybillDb->ClearResult();
    ClearWaybillList();
    TWaybillListSelection selection = ListSelection();

    bool ok = false;
    TListedWaybills ids;
    TWaybillListFill fill;
    fill.db = m_form.WaybillDb.get();
    {
        TWaitCursor wait;
        TAddressLabel label;
        for (const std::string &line : m_form.PaperIdSection->Lines())
            label.Texts->Add(line);
        label.Kind = m_form.PrintPage().GetSelectedPaperType();
        if (label.Kind == 0)
            return;
        label.IsCool = m_form.CoolTempRadioButton->isChecked();
        label.IsCollect = m_form.CollectCheckBox->isChecked();
        m_form.Log("INFO", "5752",
            "託運單紙張設定:paper_type=" + std::to_string(label.Kind) +
                ",paper_id=" + std::to_string(label.GetCode()));
        const std::string tallyMode = m_form.TallyBaseModeSection->ReadString("tallybase_mode");

        fill.kind = m_form.TabControl1->currentIndex();
        if (!byBatch) {
            const int area = m_form.cb_TallyBase->currentIndex();
            std::string base = "ALL";
            if (area >= 0 && area < m_form.TallyBaseSection->Count()) {
                const std::string value = m_form.TallyBaseSection->ValueAt(area);
                base = value.substr(0, value.find('|'));
            }
            const bool tallyOn = !SameTextBytes(tallyMode, "0");
            const int tab = fill.kind;
            BuildWaybillQuery(tab != 0, tab == 2, tab != 0, label.NeedsTrackingNumbers(), tallyOn, tallyMode,
                              base);
            ok = selection.SelectFiltered(m_listClause, ids);
        } else {
            fill.kind = 1;
            const int number = m_form.PrintGroupComboBox1->currentData().toInt();
            const QDate day = m_form.PrintGroupDatePicker1->date();
            fill.batch = true;
            ok = selection.SelectBatch(m_form.IsAccountAgent || IsAccountFree(),
                                       m_form.CurrentSection->ReadString("account_id"), number, day, ids);
        }
        fill.setPaper = fill.kind == 0;
        fill.paperType = label.Kind;
        fill.paperId = label.GetCode();
    }
    m_form.ToolBar29->setEnabled(false);
    if (selection.CheckResult(ok, ids))
        FillWaybillList(fill, std::move(ids));
    m_form.ToolBar29->setEnabled(true);
}

TWaybillListSelection TWaybillListPage::ListSelection()
{
    TWaybillListServices services;
    services.showBox = m_form.Boxes();
    services.log = [this](const char *level, const char *tag, const std::string &text) {
        m_form.Log(level, tag, text);
    };
    return TWaybillListSelection(*m_form.WaybillDb, std::move(services));
}

void TWaybillListPage::ListAllWaybills(TWaybillDb &db)
{
    ClearWaybillList();
    TListedWaybills ids;
    db.SelectWaybillIds(TSqlClause(), ids);
    TWaybillListFill fill;
    fill.db = &db;
    fill.all = true;
    FillWaybillList(fill, std::move(ids));
}

std::string TWaybillListPage::TimezoneCaption(const std::string &code, const std::string &deliveryDate,
                                              bool hasDeliveryDate) const
{
    const bool current = hasDeliveryDate && TimezoneDate(deliveryDate) >= CutOverDate;
    std::string name;
    if (current) {
        name = m_form.TimezoneSection->NameOfValue(code);
        if (name.empty())
            name = m_form.AsapTimezoneSection->NameOfValue(code);
    } else {
        name = m_form.OldTimezoneSection->NameOfValue(code);
    }
    return name.empty() ? "undefined" : name;
}

void TWaybillListPage::FillWaybillList(const TWaybillListFill &fill, TListedWaybills ids)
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
    m_form.WaybillListView->setUpdatesEnabled(false);
    m_form.WaybillList->Fill(std::move(shape), std::move(ids));
    m_form.ProgressGauge->setValue(m_form.WaybillList->rowCount());
    HideGauge();
    AutoResizeColumns(m_form.WaybillListView, kFitSample);
    m_form.WaybillListView->setUpdatesEnabled(true);
    m_form.ShowWaybillCount();
}

void TWaybillListPage::ShownWaybillTexts(const TWaybillListCells &cells, bool all,
                                         std::array<std::string, 27> &texts) const
{
    if (all) {
        const std::string &code = texts[kTimezoneColumn];
        const std::string name = m_form.TimezoneSection->NameOfValue(code);
        texts[kTimezoneColumn] = name.empty() ? m_form.AsapTimezoneSection->NameOfValue(code) : name;
        return;
    }
    if (cells.Get("last_error") == "1")
        texts[0] += " *";
    texts[kTallyColumn] = m_form.TallyBaseSection->NameOfValuePrefix(texts[kTallyColumn], "|");
    texts[kTimezoneColumn] = TimezoneCaption(texts[kTimezoneColumn],
                                             std::string(cells.Get("delivery_date")),
                                             cells.Has("delivery_date"));
    texts[kBarcodeColumn] = texts[kBarcodeColumn] == "1" ? "是" : "否";
}

void TWaybillListPage::ShowGauge(int maximum, int kind)
{
    m_form.ProgressGauge->setRange(0, std::max(maximum, 1));
    m_form.ProgressGauge->setValue(0);
    if (kind >= 0) {
        const QColor colour = TabColour(kind);
        m_form.ProgressGauge->setStyleSheet(
            QString("QProgressBar { border: none; background: palette(button); text-align: "
                    "center; } QProgressBar::chunk { background: %1; }")
                .arg(colour.name()));
    }
    m_form.StatusTextPanel->clear();
    m_form.ProgressGauge->show();
    m_form.ProgressGauge->raise();
}

// ---- Tabs, page and query controls -----------------------------------------------

void TWaybillListPage::TabControl1Change(QObject *)
{
    const int tab = m_form.TabControl1->currentIndex();
    ClearWaybillList();
    m_form.WaybillLabel->clear();
    m_form.QueryCheckBox1->setChecked(true);
    m_form.PrintWaybillButton->setEnabled(tab != 2);
    m_form.CancelButton->setEnabled(tab == 1);
    m_form.DuplicateButton->setEnabled(tab == 1);
    m_form.DateFieldComboBox->setCurrentIndex(tab == 2 ? 1 : 0);
    m_form.DateFieldComboBox->setEnabled(tab != 0);
    if (tab == 0) {
        std::int64_t code = 0;
        const int index = m_form.PaperTypeComboBox->currentIndex();
        if (index >= 0 && index < m_form.PaperTypeSection->Count())
            WholeNumber(m_form.PaperTypeSection->ValueAt(index), code);
        m_form.BarcodeCheckBox->setVisible(code == 2);
    } else {
        m_form.BarcodeCheckBox->setVisible(false);
        m_form.BarcodeToolBar->setVisible(false);
    }
    m_form.GroupPageControl1->setTabVisible(m_form.GroupPageControl1->indexOf(m_form.PrintGroupTabSheet),
                                            tab == 1);
    if (tab != 1 && m_form.GroupPageControl1->currentWidget() == m_form.PrintGroupTabSheet)
        m_form.GroupPageControl1->setCurrentWidget(m_form.DateGroupTabSheet);

    m_form.WaybillListView->setUpdatesEnabled(false);
    if (tab == 0) {
        m_form.WaybillListView->setColumnHidden(1, false);
        m_form.WaybillListView->setColumnWidth(1, 70);
    } else {
        m_form.WaybillListView->setColumnHidden(1, true);
    }
    m_form.WaybillListView->setUpdatesEnabled(true);
    if (m_form.CurrentSection->ReadString("account_id").empty())
        m_form.ShowBox("請指定預設契客代號。", platform::MsgIcon::Error);
}

void TWaybillListPage::WaybillTabSheetShow(QObject *)
{
    m_form.BarcodeToolBar->setVisible(m_form.BarcodeCheckBox->isChecked());
    m_form.UpdateAccountCaptions();
    TabControl1Change(m_form.TabControl1);
    PaperTypeComboBoxChange(m_form.PaperTypeComboBox);
    m_form.WaybillListView->setFocus();
    if (m_form.UploadThread && m_form.UploadThread->Suspended())
        m_form.UploadThread->Resume();
}

void TWaybillListPage::TodayButton2Click(QObject *)
{
    const QDate today = platform::Now().date();
    m_form.WaybillBeginDatePicker1->setDateTime(QDateTime(today, QTime(0, 0)));
    m_form.WaybillEndDatePicker1->setMinimumDate(today);
    m_form.WaybillEndDatePicker1->setDateTime(QDateTime(today, QTime(23, 59, 59, 999)));
}

void TWaybillListPage::QueryCheckBox1Click(QObject *)
{
    const bool on = m_form.QueryCheckBox1->isChecked();
    m_form.WaybillBeginDatePicker1->setEnabled(on);
    m_form.WaybillEndDatePicker1->setEnabled(on);
    ClearWaybillListIfFilled();
}

void TWaybillListPage::QueryCheckBox2Click(QObject *)
{
    const bool on = m_form.QueryCheckBox2->isChecked();
    m_form.OptionComboBox->setEnabled(on);
    m_form.QueryValueEdit->setEnabled(on);
    ClearWaybillListIfFilled();
}

void TWaybillListPage::ResetQueryButtonClick(QObject *)
{
    m_form.OptionComboBox->setCurrentIndex(-1);
    m_form.QueryValueEdit->clear();
    m_form.QueryCheckBox1->setChecked(false);
    m_form.QueryCheckBox2->setChecked(false);
    m_form.CollectCheckBox->setChecked(false);
    m_form.chb_All_0->setChecked(false);
    m_form.StandardTempRadioButton->setChecked(true);
    StandardTempRadioButtonClick(m_form.StandardTempRadioButton);
    m_form.PaperTypeComboBox->clear();
    const std::string reference = m_form.CurrentSection->ReadString("paper_type");
    int chosen = -1;
    for (std::int32_t i = 0; i < m_form.PaperTypeSection->Count(); ++i) {
        m_form.PaperTypeComboBox->addItem(Q(m_form.PaperTypeSection->Names(i)));
        if (SameTextBytes(m_form.PaperTypeSection->ValueAt(i), reference))
            chosen = i;
    }
    m_form.PaperTypeComboBox->setCurrentIndex(chosen);
    PaperTypeComboBoxChange(m_form.PaperTypeComboBox);
}

void TWaybillListPage::WaybillListViewResize(QObject *)
{
    m_form.WaybillListView->setUpdatesEnabled(false);
    AutoResizeColumns(m_form.WaybillListView, kFitSample);
    m_form.WaybillListView->setUpdatesEnabled(true);
}

void TWaybillListPage::WaybillListViewSelectItem(QObject *) {}

void TWaybillListPage::WaybillBeginDatePicker1CloseUp(QObject *)
{
    const QDate begin = m_form.WaybillBeginDatePicker1->date();
    m_form.WaybillEndDatePicker1->setMinimumDate(begin);
    m_form.WaybillEndDatePicker1->setDate(begin);
}

void TWaybillListPage::PaperTypeComboBoxChange(QObject *)
{
    std::int64_t code = 0;
    const int index = m_form.PaperTypeComboBox->currentIndex();
    if (index >= 0 && index < m_form.PaperTypeSection->Count())
        WholeNumber(m_form.PaperTypeSection->Values(m_form.PaperTypeSection->Names(index)), code);
    const auto show = [](QWidget *widget, bool on) {
        widget->setVisible(on);
        widget->setEnabled(on);
    };
    if (code == 1 || code == 4 || code == 5) {
        show(m_form.StandardTempRadioButton, true);
        show(m_form.CoolTempRadioButton, true);
        show(m_form.CollectCheckBox, false);
        show(m_form.chb_All_0, false);
        m_form.BarcodeCheckBox->setVisible(false);
    } else if (code == 2) {
        m_form.StandardTempRadioButton->setChecked(true);
        show(m_form.StandardTempRadioButton, true);
        m_form.CoolTempRadioButton->setChecked(false);
        show(m_form.CoolTempRadioButton, false);
        show(m_form.CollectCheckBox, false);
        show(m_form.chb_All_0, false);
        m_form.BarcodeCheckBox->setVisible(m_form.TabControl1->currentIndex() == 0);
    } else {
        show(m_form.StandardTempRadioButton, true);
        show(m_form.CoolTempRadioButton, true);
        show(m_form.CollectCheckBox, true);
        show(m_form.chb_All_0, true);
        m_form.BarcodeCheckBox->setVisible(false);
    }
    m_form.BarcodeCheckBox->setChecked(false);
    ClearWaybillListIfFilled();
}

void TWaybillListPage::StandardTempRadioButtonClick(QObject *) { ClearWaybillListIfFilled(); }
void TWaybillListPage::CoolTempRadioButtonClick(QObject *) { ClearWaybillListIfFilled(); }
