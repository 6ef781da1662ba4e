/*
 * Dialog that lets the user reorder the tally areas of an ini section and save that order.
 * LoadTallyBases fills the list from name=value lines and leaves out the all-areas entry. The Up
 * and Down buttons move the selected item one place through SelectedIndex and Exchange. Save
 * rewrites the section so each name carries its two-character code and its 1-based position.
 * SetTallyBaseSection must be called before saving, or Save does nothing.
 */
#include "gui/print/CustomTallyBaseFrm.h"

#include "gui/widgets/FormRows.h"

#include "foundation/Iniconfig.h"
#include "foundation/NameValueLine.h"
#include "platform/TextCompare.h"
#include "platform/MessageBox.h"
#include "print/TallyAreas.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>


namespace {

// The first two characters of a text (the area code of a value or name).
std::string AreaCode(const std::string &text)
{
    // Taking the prefix through QString gives two characters rather than two bytes; a shorter text
    // comes back whole.
    return QString::fromStdString(text).left(2).toStdString();
}

} // namespace

Tfrm_CustomTallyBase::Tfrm_CustomTallyBase(QWidget *owner) : QDialog(owner)
{
    setObjectName("frm_CustomTallyBase");
    setWindowTitle(QString::fromUtf8("理貨區自訂排序設定"));
    using K = form::Kind;
    using form::At;
    // Each row gives the object name, caption, kind, grid place and the member pointer that
    // form::Build fills.
    const form::Row rows[] = {
        {"lstBox_TallyBase", "", K::List, At(0, 0, 3, 1), lstBox_TallyBase},
        {"", "↑UP      ", K::Button, At(0, 1), btn_Up},
        {"", "↓DOWN", K::Button, At(1, 1), btn_Down},
        {"", "儲存設定", K::Button, At(3, 0, 1, 2), btn_Save},
    };
    auto *layout = new QGridLayout(this);
    form::Build(rows, this, layout);
    // Row 2, below the two buttons, takes the spare height.
    layout->setRowStretch(2, 1);
    connect(btn_Up, &QPushButton::clicked, this, [this] { btn_UpClick(); });
    connect(btn_Down, &QPushButton::clicked, this, [this] { btn_DownClick(); });
    connect(btn_Save, &QPushButton::clicked, this, [this] { btn_SaveClick(); });
}

void Tfrm_CustomTallyBase::LoadTallyBases(const std::vector<std::string> &lines)
{
    lstBox_TallyBase->clear();
    for (const std::string &line : lines) {
        const std::string name = LineName(line);
        // The all-areas entry is never listed, so it cannot be moved.
        if (!SameTextBytes(name, kAllTallyAreas))
            lstBox_TallyBase->addItem(QString::fromStdString(name));
    }
    if (lstBox_TallyBase->count() > 0)
        lstBox_TallyBase->setCurrentRow(0);
}

int Tfrm_CustomTallyBase::SelectedIndex() const
{
    for (int i = 0; i < lstBox_TallyBase->count(); ++i)
        if (lstBox_TallyBase->item(i)->isSelected())
            return i;
    // Returns 0 when nothing is selected, so the buttons then act on the first item.
    return 0;
}

void Tfrm_CustomTallyBase::Exchange(int from, int to)
{
    // When the target is the item's own place, as at either end of the list, only the current row
    // is set again.
    if (to != from) {
        QListWidgetItem *moved = lstBox_TallyBase->takeItem(from);
        lstBox_TallyBase->insertItem(to, moved);
    }
    lstBox_TallyBase->setCurrentRow(to);
}

void Tfrm_CustomTallyBase::btn_UpClick()
{
    if (lstBox_TallyBase->count() == 0)
        return;
    const int i = SelectedIndex();
    // The target is clamped at the top, so for i = 0 it is 0 and nothing moves.
    Exchange(i, std::max(i - 1, 0));
}

void Tfrm_CustomTallyBase::btn_DownClick()
{
    if (lstBox_TallyBase->count() == 0)
        return;
    const int i = SelectedIndex();
    // The target is clamped at the last row, so the bottom item stays where it is.
    Exchange(i, std::min(i + 1, lstBox_TallyBase->count() - 1));
}

void Tfrm_CustomTallyBase::btn_SaveClick()
{
    if (!m_section)
        return;
    std::vector<std::string> names;
    for (int i = 0; i < lstBox_TallyBase->count(); ++i)
        names.push_back(lstBox_TallyBase->item(i)->text().toStdString());
    // The codes as they stood before this save.
    std::vector<std::string> codes;
    // The codes must be read before EraseSection, which would leave no values to read.
    for (const std::string &name : names)
        codes.push_back(AreaCode(m_section->Values(name)));
    m_section->EraseSection();
    m_section->WriteString(kAllTallyAreas, "ALL|");
    for (std::size_t i = 0; i < names.size(); ++i)
        m_section->WriteString(names[i], codes[i] + "|" + std::to_string(i + 1));
    // Reloads the section after the erase and the rewrites.
    m_section->Reload();
    platform::ShowMessage({"儲存成功！", "理貨區自訂排序設定", platform::MsgIcon::Information,
                           platform::MsgButtons::Ok, true, this, std::nullopt});
    close();
}
