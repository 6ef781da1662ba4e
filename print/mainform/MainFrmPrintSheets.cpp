// The print options tab and the two payment range tabs of the settings page:
// what a form description would hold.
#include "print/mainform/PrintSettingsPage.h"

#include "app/MainFormCore.h"
#include "foundation/FormRows.h"

#include <QLabel>
#include <QTabWidget>

namespace {

using K = form::Kind;
using form::At;
using form::Look;

// A sheet's button is at least 96 pixels wide.
constexpr Look kButton{.minWidth = 96};

} // namespace

// Builds the print options tab from one flat row table, then the card and the pay range tabs, then
// binds them. Binding comes last because the handlers reach widgets that only the three Build
// calls fill in.
void TPrintSettingsPage::BuildPrintSheets()
{
    // The controls the rows fill in.
    TMainFormWidgets &w = m_form;
    // Each container kind (SheetV, GroupGrid, GroupH, GroupV, NestH) opens a level that the next
    // End row closes, and the indentation mirrors that nesting. At(row, column) places an item in
    // the enclosing grid, so in the offset group the edits and buttons can be listed before their
    // labels and still land in their cells. stretchColumns = 1u << 4 has only bit 4 set, which
    // stretches column 4. That column lies past the four used columns (0 to 3), so the spare width
    // goes to the right of the controls. The RadioGroup row makes the four tally radios one
    // exclusive set.
    const form::Row rows[] = {
        {"PrintTabSheet", "列印", K::SheetV, {}, w.PrintTabSheet},
          {"", "預設紙張", K::GroupGrid},
            {"", "第一次都是用這個紙張作為查詢的選項 : ", K::Label, At(0, 0)},
            {"", "", K::NestH, At(0, 1)},
              {"DefaultPaperTypeComboBox", "", K::Combo, {}, w.DefaultPaperTypeComboBox, {.minWidth = 200}},
              {"", "", K::Stretch},
            {"", "", K::End},
            {"", "是否直接列印 : ", K::Label, At(1, 0)},
            {"", "", K::NestH, At(1, 1)},
              {"cb_DirectPrint", "直接列印", K::Check, {}, w.cb_DirectPrint},
              {"", "", K::Stretch},
            {"", "", K::End},
            {"", "印表機名稱 : ", K::Label, At(2, 0)},
            {"", "", K::NestH, At(2, 1)},
              {"txt_PrinterName", "", K::Edit, {}, w.txt_PrinterName, {.minWidth = 260}},
              {"", "", K::Stretch},
            {"", "", K::End},
          {"", "", K::End},
          {"", "調整列印位置", K::GroupGrid, {}, {}, {.stretchColumns = 1u << 4}},
            {"HoriOffsetEdit", "", K::Edit, At(0, 1), w.HoriOffsetEdit, {.maxWidth = 80}},
            {"HoriOffsetToolButton", "(預設值)", K::ToolButton, At(0, 3), w.HoriOffsetToolButton},
            {"", "水平列印偏移調整 (數值增加向右/減少向左) : ", K::Label, At(0, 0)},
            {"", " 單位: mm", K::Label, At(0, 2)},
            {"VertOffsetEdit", "", K::Edit, At(1, 1), w.VertOffsetEdit, {.maxWidth = 80}},
            {"VertOffsetToolButton", "(預設值)", K::ToolButton, At(1, 3), w.VertOffsetToolButton},
            {"", "垂直列印偏移調整 (數值增加向下/減少向上) : ", K::Label, At(1, 0)},
            {"", " 單位: mm", K::Label, At(1, 2)},
          {"", "", K::End},
          {"", "掃描印單", K::GroupH},
            {"", "輸入的條碼要和資料庫中的 ", K::Label},
            {"BarcodeComboBox", "", K::Combo, {}, w.BarcodeComboBox, {.minWidth = 120}},
            {"", " 欄位的內容符合。", K::Label},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"", "Base 理貨功能", K::GroupV},
            {"", "設定是否使用 [Base 理貨] 功能(預設關閉)\t若啟用理貨功能，則會於匯入訂單時一併解析Tovrel 5 "
                 "碼及 Base 代碼，這會影響匯入訂單的速度，請耐心等待。", K::Label, {}, {}, {.flags = form::WordWrap}},
            {"", "", K::NestH},
              {"", "", K::RadioGroup},
              {"", "是否啟用 [Base 理貨]  :  ", K::Label},
              {"rbtn_TallyOff", "關閉", K::Radio, {}, w.rbtn_TallyOff},
              {"rbtn_TallyOn_Asc", "依理貨區(小到大)", K::Radio, {}, w.rbtn_TallyOn_Asc},
              {"rbtn_TallyOn_Desc", "依理貨區(大到小)", K::Radio, {}, w.rbtn_TallyOn_Desc},
              {"rbtn_TallyOn_Custom", "依自訂排序", K::Radio, {}, w.rbtn_TallyOn_Custom},
              {"btn_SetCustom", "設定", K::Button, {}, w.btn_SetCustom},
              {"", "", K::Stretch},
            {"", "", K::End},
          {"", "", K::End},
          {"", "", K::NestH},
            {"SavePaperButton", "儲存", K::Button, {}, w.SavePaperButton, kButton},
            {"", "", K::Stretch},
          {"", "", K::End},
          {"", "", K::Stretch},
    };
    // The sheet is created under PageControl2. Its returned widget is not needed here, unlike in
    // BuildRangeSheet.
    form::Build(rows, w.PageControl2);

    // card picks every name, caption and widget between the card set and the pay set, so one table
    // serves both tabs.
    BuildRangeSheet(true);
    BuildRangeSheet(false);
    // Runs after both range sheets exist, so every widget it binds has been set.
    BindPrintSheets();
}

// The sheet has a grid with the controls in column 1, which stretches because 1u << 1 is bit 1.
// Row 0 holds the print-all or by-range choice. Rows 1 and 2 hold the above-amount check and its
// single 5001 radio. Rows 3 and 4 hold the under-amount check and its five radios, from 5000 down
// to 1000. Rows 5 and 6 hold the save button and a notice spanning columns 0 and 1. Because each
// radio set has its own RadioGroup, one mode, one above choice and one under choice can be ticked
// at the same time.
QWidget *TPrintSettingsPage::BuildRangeSheet(bool card)
{
    // The controls the rows fill in.
    TMainFormWidgets &w = m_form;
    // Each set of radios is a group of its own, as on separate panels.
    const form::Row rows[] = {
        {card ? "VisaPrintTabSheet" : "PayPrintTabSheet", card ? "可刷卡預設值" : "OmbrioPay預設值", K::SheetV, {},
         card ? w.VisaPrintTabSheet : w.PayPrintTabSheet},
          {"", card ? "貨到刷卡列印設定" : "OmbrioPay列印設定", K::GroupGrid, {}, {}, {.stretchColumns = 1u << 1}},
            {"", "列印方式：", K::Label, At(0, 0)},
            {"", "", K::NestH, At(0, 1)},
              {"", "", K::RadioGroup},
              {card ? "rbtn_PrintAllVisa" : "rbtn_PrintAllPay", "全部都印", K::Radio, {},
               card ? w.rbtn_PrintAllVisa : w.rbtn_PrintAllPay},
              {card ? "rbtn_Range" : "rbtn_PayRange", "依區間設定", K::Radio, {},
               card ? w.rbtn_Range : w.rbtn_PayRange},
              {"", "", K::Stretch},
            {"", "", K::End},
            {card ? "chk_RangeAbove" : "chk_PayRangeAbove", "選擇多少金額以上要列印", K::Check, At(1, 1),
             card ? w.chk_RangeAbove : w.chk_PayRangeAbove},
            {"", "", K::NestH, At(2, 1)},
              {"", "", K::RadioGroup},
              {card ? "rbtn_5001up" : "rbtn_Pay5001up", "5001 以上", K::Radio, {},
               card ? w.rbtn_5001up : w.rbtn_Pay5001up},
              {"", "", K::Stretch},
            {"", "", K::End},
            {card ? "chk_RangeUnder" : "chk_PayRangeUnder", "選擇多少金額以下要列印", K::Check, At(3, 1),
             card ? w.chk_RangeUnder : w.chk_PayRangeUnder},
            {"", "", K::NestH, At(4, 1)},
              {"", "", K::RadioGroup},
              {card ? "rbtn_5000dwn" : "rbtn_Pay5000dwn", "5000 以下", K::Radio, {},
               card ? w.rbtn_5000dwn : w.rbtn_Pay5000dwn},
              {card ? "rbtn_4000dwn" : "rbtn_Pay4000dwn", "4000 以下", K::Radio, {},
               card ? w.rbtn_4000dwn : w.rbtn_Pay4000dwn},
              {card ? "rbtn_3000dwn" : "rbtn_Pay3000dwn", "3000 以下", K::Radio, {},
               card ? w.rbtn_3000dwn : w.rbtn_Pay3000dwn},
              {card ? "rbtn_2000dwn" : "rbtn_Pay2000dwn", "2000 以下", K::Radio, {},
               card ? w.rbtn_2000dwn : w.rbtn_Pay2000dwn},
              {card ? "rbtn_1000dwn" : "rbtn_Pay1000dwn", "1000 以下", K::Radio, {},
               card ? w.rbtn_1000dwn : w.rbtn_Pay1000dwn},
              {"", "", K::Stretch},
            {"", "", K::End},
            {"", "", K::NestH, At(5, 1)},
              {card ? "btn_SaveVisa" : "btn_SavePay", "儲存", K::Button, {},
               card ? w.btn_SaveVisa : w.btn_SavePay, kButton},
              {"", "", K::Stretch},
            {"", "", K::End},
            {card ? "lbl_PrintVisa" : "lbl_PrintPay", "此服務需先透過客服專線提出申請，開通後才能設定。", K::Label,
             At(6, 0, 1, 2), card ? w.lbl_PrintVisa : w.lbl_PrintPay},
          {"", "", K::End},
          {"", "", K::Stretch},
    };
    // The red style can only be set after Build, because the label pointer is filled in by Build.
    QWidget *sheet = form::Build(rows, w.PageControl2);
    (card ? w.lbl_PrintVisa : w.lbl_PrintPay)->setStyleSheet("color: red;");
    // The built sheet goes back to the caller.
    return sheet;
}
