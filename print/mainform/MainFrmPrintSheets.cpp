// The print options tab and the two payment range tabs of the settings page:
// what a form description would hold.
#include "app/MainFrm.h"
#include "app/NamedWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Text(const char *text) { return QString::fromUtf8(text); }

QPushButton *NewButton(const char *caption, const char *name, QWidget *parent)
{
    auto *button = Named(new QPushButton(Text(caption), parent), name);
    button->setMinimumWidth(96);
    return button;
}

QRadioButton *NewRadio(const char *caption, const char *name, QButtonGroup *group, QWidget *parent)
{
    auto *radio = Named(new QRadioButton(Text(caption), parent), name);
    group->addButton(radio);
    return radio;
}

QHBoxLayout *Row(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    row->addStretch(1);
    return row;
}

// One offset line: caption, edit, unit and the default button.
QLineEdit *AddOffsetRow(QGridLayout *grid, int row, const char *caption, const char *editName,
                        QToolButton *&button, const char *buttonName, QWidget *parent)
{
    auto *edit = Named(new QLineEdit(parent), editName);
    edit->setMaximumWidth(80);
    button = Named(new QToolButton(parent), buttonName);
    button->setText(Text("(預設值)"));
    grid->addWidget(new QLabel(Text(caption), parent), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(Text(" 單位: mm"), parent), row, 2);
    grid->addWidget(button, row, 3);
    return edit;
}

} // namespace

void TMainForm::BuildPrintSheets()
{
    PrintTabSheet = Named(new QWidget, "PrintTabSheet");
    QWidget *sheet = PrintTabSheet;
    auto *layout = new QVBoxLayout(sheet);

    auto *paperBox = new QGroupBox(Text("預設紙張"), sheet);
    auto *paper = new QGridLayout(paperBox);
    DefaultPaperTypeComboBox = Named(new QComboBox(paperBox), "DefaultPaperTypeComboBox");
    DefaultPaperTypeComboBox->setMinimumWidth(200);
    cb_DirectPrint = Named(new QCheckBox(Text("直接列印"), paperBox), "cb_DirectPrint");
    txt_PrinterName = Named(new QLineEdit(paperBox), "txt_PrinterName");
    txt_PrinterName->setMinimumWidth(260);
    paper->addWidget(new QLabel(Text("第一次都是用這個紙張作為查詢的選項 : "), paperBox), 0, 0);
    paper->addLayout(Row({DefaultPaperTypeComboBox}), 0, 1);
    paper->addWidget(new QLabel(Text("是否直接列印 : "), paperBox), 1, 0);
    paper->addLayout(Row({cb_DirectPrint}), 1, 1);
    paper->addWidget(new QLabel(Text("印表機名稱 : "), paperBox), 2, 0);
    paper->addLayout(Row({txt_PrinterName}), 2, 1);
    layout->addWidget(paperBox);

    auto *offsetBox = new QGroupBox(Text("調整列印位置"), sheet);
    auto *offsets = new QGridLayout(offsetBox);
    HoriOffsetEdit = AddOffsetRow(offsets, 0, "水平列印偏移調整 (數值增加向右/減少向左) : ",
                                  "HoriOffsetEdit", HoriOffsetToolButton, "HoriOffsetToolButton",
                                  offsetBox);
    VertOffsetEdit = AddOffsetRow(offsets, 1, "垂直列印偏移調整 (數值增加向下/減少向上) : ",
                                  "VertOffsetEdit", VertOffsetToolButton, "VertOffsetToolButton",
                                  offsetBox);
    offsets->setColumnStretch(4, 1);
    layout->addWidget(offsetBox);

    auto *scanBox = new QGroupBox(Text("掃描印單"), sheet);
    BarcodeComboBox = Named(new QComboBox(scanBox), "BarcodeComboBox");
    BarcodeComboBox->setMinimumWidth(120);
    auto *scan = Row({new QLabel(Text("輸入的條碼要和資料庫中的 "), scanBox), BarcodeComboBox,
                      new QLabel(Text(" 欄位的內容符合。"), scanBox)});
    scanBox->setLayout(scan);
    layout->addWidget(scanBox);

    auto *tallyBox = new QGroupBox(Text("Base 理貨功能"), sheet);
    auto *tally = new QVBoxLayout(tallyBox);
    auto *explanation = new QLabel(
        Text("設定是否使用 [Base 理貨] 功能(預設關閉)\t若啟用理貨功能，則會於匯入訂單時一併解析Tovrel 5 "
             "碼及 Base 代碼，這會影響匯入訂單的速度，請耐心等待。"),
        tallyBox);
    explanation->setWordWrap(true);
    tally->addWidget(explanation);
    auto *tallyGroup = new QButtonGroup(tallyBox);
    rbtn_TallyOff = NewRadio("關閉", "rbtn_TallyOff", tallyGroup, tallyBox);
    rbtn_TallyOn_Asc = NewRadio("依理貨區(小到大)", "rbtn_TallyOn_Asc", tallyGroup, tallyBox);
    rbtn_TallyOn_Desc = NewRadio("依理貨區(大到小)", "rbtn_TallyOn_Desc", tallyGroup, tallyBox);
    rbtn_TallyOn_Custom = NewRadio("依自訂排序", "rbtn_TallyOn_Custom", tallyGroup, tallyBox);
    btn_SetCustom = Named(new QPushButton(Text("設定"), tallyBox), "btn_SetCustom");
    tally->addLayout(Row({new QLabel(Text("是否啟用 [Base 理貨]  :  "), tallyBox), rbtn_TallyOff,
                          rbtn_TallyOn_Asc, rbtn_TallyOn_Desc, rbtn_TallyOn_Custom,
                          btn_SetCustom}));
    layout->addWidget(tallyBox);

    SavePaperButton = NewButton("儲存", "SavePaperButton", sheet);
    layout->addLayout(Row({SavePaperButton}));
    layout->addStretch(1);
    PageControl2->addTab(PrintTabSheet, Text("列印"));

    VisaPrintTabSheet = BuildRangeSheet(true);
    PageControl2->addTab(VisaPrintTabSheet, Text("可刷卡預設值"));
    PayPrintTabSheet = BuildRangeSheet(false);
    PageControl2->addTab(PayPrintTabSheet, Text("OmbrioPay預設值"));
    BindPrintSheets();
}

QWidget *TMainForm::BuildRangeSheet(bool card)
{
    auto *sheet = Named(new QWidget, card ? "VisaPrintTabSheet" : "PayPrintTabSheet");
    auto *layout = new QVBoxLayout(sheet);
    auto *box = new QGroupBox(Text(card ? "貨到刷卡列印設定" : "OmbrioPay列印設定"), sheet);
    auto *grid = new QGridLayout(box);

    // Each set of radios is a group of its own, as on separate panels.
    auto *modeGroup = new QButtonGroup(box);
    auto *aboveGroup = new QButtonGroup(box);
    auto *underGroup = new QButtonGroup(box);
    auto *printAll = NewRadio("全部都印", card ? "rbtn_PrintAllVisa" : "rbtn_PrintAllPay",
                              modeGroup, box);
    auto *range = NewRadio("依區間設定", card ? "rbtn_Range" : "rbtn_PayRange", modeGroup, box);
    auto *aboveCheck = Named(new QCheckBox(Text("選擇多少金額以上要列印"), box),
                             card ? "chk_RangeAbove" : "chk_PayRangeAbove");
    auto *above = NewRadio("5001 以上", card ? "rbtn_5001up" : "rbtn_Pay5001up", aboveGroup, box);
    auto *underCheck = Named(new QCheckBox(Text("選擇多少金額以下要列印"), box),
                             card ? "chk_RangeUnder" : "chk_PayRangeUnder");
    const char *const captions[] = {"5000 以下", "4000 以下", "3000 以下", "2000 以下",
                                    "1000 以下"};
    const char *const cardNames[] = {"rbtn_5000dwn", "rbtn_4000dwn", "rbtn_3000dwn",
                                     "rbtn_2000dwn", "rbtn_1000dwn"};
    const char *const payNames[] = {"rbtn_Pay5000dwn", "rbtn_Pay4000dwn", "rbtn_Pay3000dwn",
                                    "rbtn_Pay2000dwn", "rbtn_Pay1000dwn"};
    QRadioButton *amounts[5];
    for (int i = 0; i < 5; ++i)
        amounts[i] = NewRadio(captions[i], card ? cardNames[i] : payNames[i], underGroup, box);
    auto *save = NewButton("儲存", card ? "btn_SaveVisa" : "btn_SavePay", box);
    auto *note = Named(new QLabel(Text("此服務需先透過客服專線提出申請，開通後才能設定。"), box),
                       card ? "lbl_PrintVisa" : "lbl_PrintPay");
    note->setStyleSheet("color: red;");

    grid->addWidget(new QLabel(Text("列印方式："), box), 0, 0);
    grid->addLayout(Row({printAll, range}), 0, 1);
    grid->addWidget(aboveCheck, 1, 1);
    grid->addLayout(Row({above}), 2, 1);
    grid->addWidget(underCheck, 3, 1);
    grid->addLayout(Row({amounts[0], amounts[1], amounts[2], amounts[3], amounts[4]}), 4, 1);
    grid->addLayout(Row({save}), 5, 1);
    grid->addWidget(note, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(box);
    layout->addStretch(1);

    auto [all, byRange, up, aboveBox, underBox, a5, a4, a3, a2, a1, button, label] =
        card ? std::tie(rbtn_PrintAllVisa, rbtn_Range, rbtn_5001up, chk_RangeAbove, chk_RangeUnder,
                        rbtn_5000dwn, rbtn_4000dwn, rbtn_3000dwn, rbtn_2000dwn, rbtn_1000dwn,
                        btn_SaveVisa, lbl_PrintVisa)
             : std::tie(rbtn_PrintAllPay, rbtn_PayRange, rbtn_Pay5001up, chk_PayRangeAbove,
                        chk_PayRangeUnder, rbtn_Pay5000dwn, rbtn_Pay4000dwn, rbtn_Pay3000dwn,
                        rbtn_Pay2000dwn, rbtn_Pay1000dwn, btn_SavePay, lbl_PrintPay);
    all = printAll;
    byRange = range;
    up = above;
    aboveBox = aboveCheck;
    underBox = underCheck;
    a5 = amounts[0];
    a4 = amounts[1];
    a3 = amounts[2];
    a2 = amounts[3];
    a1 = amounts[4];
    button = save;
    label = note;
    return sheet;
}
