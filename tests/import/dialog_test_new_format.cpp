// The new-format dialog on its own: the boxes hand out the columns and show them.
#include "gui/import/NewFormatFrm.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Field numbers are positions in this list plus one, so there are 31 fields, and 31 is the last.
const std::vector<std::string> kDialogCaptions = {
    "契客代號", "託運單號", "訂單編號", "收件人姓名", "收件人地址", "收件人五碼郵號", "收件人行動電話",
    "收件人電話", "寄件人姓名", "寄件人地址", "寄件人五碼郵號", "寄件人行動電話", "寄件人電話",
    "代收貨款", "品名", "備註", "會員編號", "尺寸", "溫層", "距離", "易碎", "精密儀器", "出貨日期",
    "預定配達日", "配達時段", "複數件", "單號種類", "進口關稅", "出口關稅", "報值金額", "貨到刷卡"};

} // namespace

TEST(NewFormatDialog, BoxesHandOutColumnsAndShowThem)
{
    TfrmTemplate dialog(nullptr, kDialogCaptions);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "新建格式管理");
    EXPECT_EQ(dialog.size(), QSize(607, 487));
    // Returns 0 for a caption that is not in the list.
    auto number = [](const std::string &caption) {
        for (std::size_t i = 0; i < kDialogCaptions.size(); ++i)
            if (kDialogCaptions[i] == caption)
                return int(i) + 1;
        return 0;
    };
    auto shown = [&](const std::string &caption) {
        const int n = number(caption);
        // Fields 1 to 16 sit in the first grid and fields 17 on sit in the second, at row
        // (n-1)%16. Column 3 holds the handed-out column letter; field 17, for example, is row 0
        // of the second grid.
        QTableWidget *grid = n <= 16 ? dialog.stgFieldOption1 : dialog.stgFieldOption2;
        return grid->item((n - 1) % 16, 3)->text().toStdString();
    };
    // The second click on the receiver name unticks it, so its letter B goes back and is handed to
    // the product name next, ahead of D.
    for (const char *caption : {"訂單編號", "收件人姓名", "收件人地址", "收件人姓名", "品名"})
        dialog.FieldCheckBox(number(caption))->click();
    EXPECT_EQ(shown("訂單編號"), "A");
    EXPECT_EQ(shown("收件人姓名"), "");
    EXPECT_FALSE(dialog.FieldCheckBox(number("收件人姓名"))->isChecked());
    EXPECT_EQ(shown("收件人地址"), "C");
    EXPECT_EQ(shown("品名"), "B");
    EXPECT_EQ(dialog.stgFieldOption2->item(0, 1)->text().toStdString(), "會員編號");
    EXPECT_EQ(dialog.stgFieldOption2->item(0, 0)->text().toStdString(), "17");

    // Auto sort hands the letters out again in field order: fields 3, 5 and 15 take A, B and C.
    dialog.btnAutoSort->click();
    EXPECT_EQ(shown("訂單編號"), "A");
    EXPECT_EQ(shown("收件人地址"), "B");
    EXPECT_EQ(shown("品名"), "C");

    // Box 32 is hidden from the start, while box 31 stays visible until card payment is turned
    // off.
    EXPECT_TRUE(dialog.FieldCheckBox(32)->isHidden());
    EXPECT_FALSE(dialog.FieldCheckBox(31)->isHidden());
    dialog.SetCardPaymentPermission(false);
    EXPECT_TRUE(dialog.FieldCheckBox(31)->isHidden());
    dialog.SetUpWaybillField(dialog.FieldCheckBox(31));
    EXPECT_FALSE(dialog.Fields().IsTicked(31));

    EXPECT_FALSE(dialog.IsCancelled());
    dialog.btnCancel->click();
    EXPECT_TRUE(dialog.IsCancelled());
}
