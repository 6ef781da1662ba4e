// TPaymentRangeSheet: a payment range tab of the settings page, card payment or OmbrioPay.
#pragma once
#include "platform/MessageBox.h"
#include "print/PaymentRangeChoice.h"
#include "print/PrintSettingsSave.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

struct TConfiguration;
class TIniConfig;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The tab owns its controls, shows the stored range each time it is shown
// and stores the user's choice in the kind's section.
class TPaymentRangeSheet : public QWidget {
public:
    // permitted: whether the service is open to the account now.
    TPaymentRangeSheet(TPaymentKind kind, const TConfiguration &config, std::function<bool()> permitted,
                       TPrintSettingsSave::TLog log, platform::BoxShower boxes,
                       QWidget *parent = nullptr);

    // The tab's text on the settings page.
    static const char *Caption(TPaymentKind kind);

    // The shared handler of the radios and checks, with the clicked control's name.
    void RbtnOnClick(const std::string &name);
    // Ticks the stored range and opens the controls as permitted (the tab's OnShow).
    void ShowRange();
    // Stores the ticked range after its checks (the save button).
    void SaveRange();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The control names of one kind's tab.
    struct TNames {
        const char *sheet, *printAll, *byRange, *aboveCheck, *underCheck, *above;
        std::array<const char *, 5> amounts;
        const char *save, *note;
    };
    static const TNames &NamesOf(TPaymentKind kind);
    void Build();
    void Bind();
    TIniConfig &Section() const;
    std::vector<QAbstractButton *> RangeControls() const;

    const TPaymentKind m_kind;
    const TNames &m_names;
    const TConfiguration &m_config;
    const std::function<bool()> m_permitted;
    TPrintSettingsSave m_saver;

    QRadioButton *m_printAll = nullptr, *m_byRange = nullptr, *m_above = nullptr;
    QCheckBox *m_aboveCheck = nullptr, *m_underCheck = nullptr;
    std::array<QRadioButton *, 5> m_amounts{};
    QPushButton *m_save = nullptr;
    QLabel *m_note = nullptr;
};
