// The dialog where the user puts the tally areas in an order of their own.
#pragma once
#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;
class TIniConfig;

// The user's own order of the tally areas of tallybase.ini [tally_base]: the
// list is moved item by item and saved as positions 1, 2, ... of the areas.
class Tfrm_CustomTallyBase : public QDialog {
public:
    explicit Tfrm_CustomTallyBase(QWidget *owner = nullptr);

    // The section is not owned.
    void SetTallyBaseSection(TIniConfig *section) { m_section = section; }
    // Lists the areas of the section's name=value lines, in their order.
    void LoadTallyBases(const std::vector<std::string> &lines);

    void btn_UpClick();
    void btn_DownClick();
    void btn_SaveClick();

    QListWidget *lstBox_TallyBase = nullptr;
    QPushButton *btn_Up = nullptr, *btn_Down = nullptr, *btn_Save = nullptr;

private:
    int SelectedIndex() const;
    void Exchange(int from, int to);

    TIniConfig *m_section = nullptr;
};
