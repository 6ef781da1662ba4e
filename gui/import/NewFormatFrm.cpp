/*
 * Builds the new-format dialog as two grids of 16 rows: fields 1 to 16 on the left and 17 to 32 on
 * the right. Each row shows the field's number, its caption, a check box and the sheet column
 * assigned to it. Ticking a box toggles that field in the TFieldChoices copy, which keeps the
 * ticked state and each field's reference text; the grid then shows the new reference. Auto sort
 * reorders the choices and refreshes every reference, while field 32's box is always hidden and
 * field 31's is shown only with card-payment permission.
 */
#include "gui/import/NewFormatFrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Rows per grid; the second grid starts at field kFieldsPerGrid + 1, which is 17.
constexpr int kFieldsPerGrid = 16;
constexpr int kCardPaymentField = 31;
constexpr int kBlankField = 32;
constexpr int kBoxIndent = 20;

// The item's flags are only ItemIsEnabled, so the cell can be neither selected nor edited.
QTableWidgetItem *FixedItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

TfrmTemplate::TfrmTemplate(QWidget *owner, const std::vector<std::string> &captions)
    : QDialog(owner), m_choices(captions)
{
    setObjectName("frmTemplate");
    setWindowTitle(QString::fromUtf8("新建格式管理"));
    // The dialog stays on top, and its title bar shows the title without the default window
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(607, 487);

    // Both grids must exist before PlaceBoxes, which reads the boxes that BuildGrid stores.
    stgFieldOption1 = BuildGrid("stgFieldOption1", 1, 8);
    stgFieldOption2 = BuildGrid("stgFieldOption2", kFieldsPerGrid + 1, 304);

    auto button = [this](const char *caption, const char *name, int left) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 448, 75, 25);
        return b;
    };
    btnCancel = button("取消", "btnCancel", 312);
    btnAutoSort = button("自動排序", "btnAutoSort", 408);
    btnOk = button("確定", "btnOk", 504);
    btnOk->setDefault(true);
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnAutoSort, &QPushButton::clicked, this, [this] { btnAutoSortClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    PlaceBoxes();
}

TfrmTemplate::~TfrmTemplate() = default;

QTableWidget *TfrmTemplate::BuildGrid(const char *name, int firstField, int left)
{
    auto *grid = new QTableWidget(kFieldsPerGrid, 4, this);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setGeometry(left, 8, 295, 429);
    grid->verticalHeader()->hide();
    grid->setHorizontalHeaderLabels({QString(), QString::fromUtf8("託運單欄位"),
                                     QString::fromUtf8("是否使用"), QString::fromUtf8("對應Excel欄位")});
    grid->horizontalHeader()->setFixedHeight(25);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(25);
    grid->setColumnWidth(0, 32);
    grid->setColumnWidth(1, 96);
    grid->setColumnWidth(2, 64);
    grid->setColumnWidth(3, 96);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < kFieldsPerGrid; ++row) {
        const int number = firstField + row;
        grid->setItem(row, 0, FixedItem(QString::number(number)));
        // m_choices.At(number) supplies the caption; the reference column starts empty until a
        // tick or a sort fills it.
        grid->setItem(row, 1, FixedItem(QString::fromStdString(m_choices.At(number).caption)));
        grid->setItem(row, 3, FixedItem(QString()));

        // The box sits in a wrapper widget with a left margin of kBoxIndent, which shifts it
        // inside the cell.
        auto *cell = new QWidget(grid);
        auto *layout = new QHBoxLayout(cell);
        layout->setContentsMargins(kBoxIndent, 0, 0, 0);
        auto *box = new QCheckBox(cell);
        box->setObjectName(QString("FieldCheckBox%1").arg(number));
        layout->addWidget(box);
        grid->setCellWidget(row, 2, cell);
        // Stored at number - 1 so that FieldCheckBox(number) finds it; at() throws if a number
        // falls past the array.
        m_boxes.at(std::size_t(number - 1)) = box;
        connect(box, &QCheckBox::clicked, this, [this, box] { SetUpWaybillField(box); });
    }
    return grid;
}

void TfrmTemplate::PlaceBoxes()
{
    FieldCheckBox(kBlankField)->setVisible(false);
    FieldCheckBox(kBlankField)->setEnabled(false);
    FieldCheckBox(kCardPaymentField)->setVisible(m_cardPayment);
    FieldCheckBox(kCardPaymentField)->setEnabled(m_cardPayment);
}

void TfrmTemplate::SetCardPaymentPermission(bool permitted)
{
    m_cardPayment = permitted;
    PlaceBoxes();
}

void TfrmTemplate::ShowReference(int number)
{
    // Picks the grid and row from the field number; for example, field 20 goes to the second grid
    // at row (20 - 1) % 16 = 3.
    QTableWidget *grid = number <= kFieldsPerGrid ? stgFieldOption1 : stgFieldOption2;
    const int row = (number - 1) % kFieldsPerGrid;
    grid->item(row, 3)->setText(QString::fromStdString(m_choices.At(number).reference));
}

void TfrmTemplate::SetUpWaybillField(QCheckBox *sender)
{
    // Finds the box's field number by scanning every field. Hidden or disabled boxes do nothing,
    // and the box's check is reset from the choices, so it shows the state TFieldChoices keeps
    // after Toggle.
    for (int number = 1; number <= TFieldChoices::FieldCount; ++number) {
        if (FieldCheckBox(number) != sender)
            continue;
        if (sender->isHidden() || !sender->isEnabled())
            return;
        m_choices.Toggle(number);
        sender->setChecked(m_choices.IsTicked(number));
        ShowReference(number);
        return;
    }
}

void TfrmTemplate::ResortWaybillField()
{
    // Resorting can change the reference of any field, so every row is refreshed.
    m_choices.Resort();
    for (int number = 1; number <= TFieldChoices::FieldCount; ++number)
        ShowReference(number);
}

void TfrmTemplate::btnAutoSortClick() { ResortWaybillField(); }

void TfrmTemplate::btnOkClick() { accept(); }

void TfrmTemplate::btnCancelClick()
{
    // Only the Cancel button sets m_cancelled before rejecting.
    m_cancelled = true;
    reject();
}

TfrmExcelSampleDownload::TfrmExcelSampleDownload(QWidget *owner) : QWidget(owner)
{
    setObjectName("frmExcelSampleDownload");
    setWindowTitle("frmExcelSampleDownload");
    resize(1392, 679);
}
