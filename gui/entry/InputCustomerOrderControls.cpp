// The controls of the receiver order form and the handlers they reach.
#include "gui/entry/InputCustomerOrderFrm.h"

#include "gui/entry/EntryWidgets.h"
#include "gui/widgets/FormRows.h"
#include "gui/widgets/Listviewex.h"

#include <QAction>
#include <QDateEdit>
#include <QEvent>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

using K = form::Kind;
using form::At;

// List headings that follow the leading sequence column; there are 27 of them, matching
// kShownColumns, so the column after the sequence column shows database column 0, and so on.
const char *const kColumns =
    "列印數量,配送限制,理貨區代碼,五碼郵號,託運單號,訂單編號,會員編號,姓名,地址,行動電話,聯絡電話,"
    "品名(品類),品名描述,代收貨款,報值金額,進口關稅,出口關稅,備註,出貨日期,配達日期,時段,列印日期,"
    "建立時間,契客代號,是否已上傳,刷單印單,收件人代號";

constexpr form::Look kButton{.flags = form::NoAutoDefault};

// Only digits pass and the edit may be left empty, so "120" and "" are fine while "12a" cannot be
// typed; the validator is parented to the edit.
void AcceptDigitsOnly(QLineEdit *edit)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
}

} // namespace

void TInputCustomerOrderForm::BuildControls()
{
    // Row table for form::Build: a grid holds the order fields, a nested horizontal row holds the
    // four buttons and a trailing stretch, and the list takes the rest. The collect edit, the
    // declared-value edit and the temperature box start disabled; the check-box handlers enable
    // the two edits. ProductNameEdit is built hidden.
    const form::Row rows[] = {
        {"", "", K::NestGrid},
          {"lblAccount", "契  客  代  號", K::Label, At(0, 0), lblAccount},
          {"AccountEdit", "", K::Edit, At(0, 1), AccountEdit},
          {"DelivepayCheckBox", "到付", K::Check, At(0, 2), DelivepayCheckBox},
          {"CashCheckBox", "代收", K::Check, At(0, 3), CashCheckBox},
          {"ProductPriceEdit", "", K::Edit, At(0, 4), ProductPriceEdit, {.flags = form::Disabled}},
          {"InsuranceCheckBox", "報值", K::Check, At(0, 5), InsuranceCheckBox},
          {"InsuranceEdit", "", K::Edit, At(0, 6), InsuranceEdit, {.flags = form::Disabled}},
          {"", "溫層", K::Label, At(1, 0)},
          {"TemperatureComboBox", "", K::Combo, At(1, 1), TemperatureComboBox, {.flags = form::Disabled}},
          {"", "出貨日", K::Label, At(1, 2)},
          {"SendDatePicker", "", K::Date, At(1, 3), SendDatePicker},
          {"", "配達日", K::Label, At(1, 4)},
          {"DeliveryDatePicker", "", K::Date, At(1, 5), DeliveryDatePicker},
          {"", "指定配達時段", K::Label, At(1, 6)},
          {"DeliveryTimezoneComboBox", "", K::Combo, At(1, 7), DeliveryTimezoneComboBox},
          {"", "收    件    人", K::Label, At(2, 0)},
          {"NameCodeEdit", "", K::Edit, At(2, 1), NameCodeEdit},
          {"NameEdit", "", K::Edit, At(2, 2), NameEdit},
          {"", "收件人電話", K::Label, At(2, 3)},
          {"PhoneEdit", "", K::Edit, At(2, 4), PhoneEdit},
          {"", "收件人手機", K::Label, At(2, 5)},
          {"MobileEdit", "", K::Edit, At(2, 6), MobileEdit},
          {"", "收件人地址", K::Label, At(3, 0)},
          {"AddressEdit", "", K::Edit, At(3, 1, 1, 6), AddressEdit},
          {"", "訂 單 編  號", K::Label, At(4, 0)},
          {"OrderNoEdit", "", K::Edit, At(4, 1), OrderNoEdit},
          {"", "備註說明", K::Label, At(4, 2)},
          {"CommentEdit", "", K::Edit, At(4, 3, 1, 4), CommentEdit},
          {"", "品 名 (品 類)", K::Label, At(5, 0)},
          {"ProductNameComboBox", "", K::Combo, At(5, 1), ProductNameComboBox},
          {"ProductNameEdit", "", K::Edit, form::Loose(), ProductNameEdit, {.flags = form::Hidden}},
          {"", "品 名 描 述 ", K::Label, At(5, 2)},
          {"ProductDescEdit", "", K::Edit, At(5, 3), ProductDescEdit},
          {"", "件    數", K::Label, At(5, 4)},
          {"QtyEdit", "", K::Edit, At(5, 5), QtyEdit},
        {"", "", K::End},
        {"", "", K::NestH},
          {"SaveButton", "&I 新增", K::Button, {}, SaveButton, kButton},
          {"ModifySaveButton", "&U 修改儲存", K::Button, {}, ModifySaveButton, kButton},
          {"Button1", "(&Q) 帶入收件人", K::Button, {}, Button1, kButton},
          {"PrintButton", "&P 列                 印", K::Button, {}, PrintButton, kButton},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"WaybillListView", "", K::Tree, form::Grow(1), WaybillListView},
    };
    // Build fills the member pointers named in the rows, so every line after this one depends on
    // it having run.
    form::Build(rows, this, new QVBoxLayout(this));
    lblAccount->setCursor(Qt::PointingHandCursor);
    for (QLineEdit *edit : {ProductPriceEdit, InsuranceEdit, QtyEdit})
        AcceptDigitsOnly(edit);
    // Starting values: one sheet, nothing collected, nothing declared.
    QtyEdit->setText("1");
    ProductPriceEdit->setText("0");
    InsuranceEdit->setText("0");

    // Several rows can be selected and none can be edited in place; a double click opens the row
    // in the form instead.
    WaybillListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    WaybillListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    WaybillListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WaybillListView->setToolTip(QString::fromUtf8("藍色託運單有代收金額"));
    AddListColumn(WaybillListView, "序號");
    AddListColumns(WaybillListView, kColumns);
    AutoResizeColumns(WaybillListView);

    WaybillPopupMenu = new QMenu(this);
    DeleteWaybillMenu = WaybillPopupMenu->addAction(QString::fromUtf8("刪除勾選的託運單"));
    DeleteWaybillMenu->setObjectName("DeleteWaybillMenu");
}

void TInputCustomerOrderForm::BindHandlers()
{
    // toggled also fires when code calls setChecked, so these handlers run on programmatic changes
    // as well as on clicks.
    connect(CashCheckBox, &QCheckBox::toggled, this, [this] { CashCheckBoxClick(); });
    connect(InsuranceCheckBox, &QCheckBox::toggled, this, [this] { InsuranceCheckBoxClick(); });
    connect(DelivepayCheckBox, &QCheckBox::toggled, this, [this] { DelivepayCheckBoxClick(); });
    // Every change of the receiver code, typed or set by code, runs a customer look-up.
    connect(NameCodeEdit, &QLineEdit::textChanged, this, [this] { NameCodeEditChange(); });
    connect(WaybillListView, &QTreeWidget::itemDoubleClicked, this,
            [this] { WaybillListViewDblClick(); });
    WaybillListView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The delete action is enabled or disabled before the menu opens at the click point, mapped
    // from viewport to screen coordinates.
    connect(WaybillListView, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        WaybillPopupMenuPopup();
        WaybillPopupMenu->popup(WaybillListView->viewport()->mapToGlobal(at));
    });
    connect(DeleteWaybillMenu, &QAction::triggered, this, [this] { DeleteWaybillMenuClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(ModifySaveButton, &QPushButton::clicked, this, [this] { ModifySaveButtonClick(); });
    // Printing closes the form as Accepted, which TEntryDialog::done lets through only when
    // FormCloseQuery agrees.
    connect(PrintButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    // Installed last so the filter reaches every child widget created above, the popup menu
    // included.
    FilterControls();
}

bool TInputCustomerOrderForm::eventFilter(QObject *watched, QEvent *event)
{
    // The account label acts as a button on mouse release, and a resize of the list refits its
    // columns; both cases fall through to the base filter, so Enter still moves focus.
    if (watched == lblAccount && event->type() == QEvent::MouseButtonRelease) {
        lblAccountClick();
    } else if (watched == WaybillListView && event->type() == QEvent::Resize) {
        AutoResizeColumns(WaybillListView);
    }
    return TEntryDialog::eventFilter(watched, event);
}
