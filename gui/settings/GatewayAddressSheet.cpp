// The gateway address sheet of the settings page: the address, its defaults, its save and its test.
#include "gui/settings/GatewayAddressSheet.h"

#include "app/GatewaySettings.h"
#include "foundation/Configuration.h"
#include "gui/widgets/FormRows.h"
#include "gui/widgets/WidgetText.h"
#include "platform/Utf8.h"

#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

using K = form::Kind;
using form::At;

// Keeps the window's cursor shape for the handler and gives it back on
// every way out.
class TCursorRestorer {
public:
    // Shows and edits the gateway's address and port from the configuration's host section. For
    // each save or test, it hands them to a fresh TGatewaySettings made by the owner's maker.
    // Settings() wraps the service's OnSaved so that the owner's hook still runs before the save
    // button goes off. Any edit or default button turns the button on, and Load turns it off after
    // filling the edits. TCursorRestorer shows a wait cursor on the window while a test runs and
    // puts back the earlier shape however the handler ends.
    explicit TCursorRestorer(QWidget &window) : m_window(window), m_saved(window.cursor().shape())
    {
        window.setCursor(Qt::WaitCursor);
    }
    ~TCursorRestorer() { m_window.setCursor(m_saved); }
    TCursorRestorer(const TCursorRestorer &) = delete;
    TCursorRestorer &operator=(const TCursorRestorer &) = delete;

private:
    QWidget &m_window;
    const Qt::CursorShape m_saved;
};

} // namespace

TGatewayAddressSheet::TGatewayAddressSheet(const TConfiguration &config, TSettingsMaker makeSettings,
                                           QWidget *parent)
    : QWidget(parent), m_config(config), m_makeSettings(std::move(makeSettings))
{
    setObjectName("KestrinTabSheet");
    // The address edit is in column 1, with its default button in column 2. The nested port row
    // starts at column 1 and spans two columns. Column 3 takes the spare width.
    const form::Row rows[] = {
        {"", "KESTRIN", K::GroupGrid, {}, {}, {.stretchColumns = 1u << 3}},
          {"KestrinIpEdit", "", K::Edit, At(0, 1), KestrinIpEdit, {.minWidth = 320}},
          {"DefaultKestrinIpToolButton", "(預設值)", K::ToolButton, At(0, 2), DefaultKestrinIpToolButton},
          {"", "IP 位址", K::Label, At(0, 0), {}, form::kSheetCaption},
          {"", "PORT (通訊埠)", K::Label, At(1, 0), {}, form::kSheetCaption},
          // The short port edit keeps its default button beside it.
          {"", "", K::NestH, At(1, 1, 1, 2)},
            {"KestrinPortEdit", "", K::Edit, {}, KestrinPortEdit, {.maxWidth = 120}},
            {"DefaultKestrinPortToolButton", "(預設值)", K::ToolButton, {}, DefaultKestrinPortToolButton},
            {"", "", K::Stretch},
          {"", "", K::End},
        {"", "", K::End},
        {"", "", K::NestH},
          {"SaveKestrinButton", "儲存", K::Button, {}, SaveKestrinButton, form::kSheetButton},
          {"TestKestrinButton", "測試連線", K::Button, {}, TestKestrinButton, form::kSheetButton},
          {"", "", K::Stretch},
        {"", "", K::End},
        {"", "", K::Stretch},
    };
    form::Build(rows, this, new QVBoxLayout(this));
    // The Tab key goes from the address to the port, then to their default buttons.
    setTabOrder(KestrinPortEdit, DefaultKestrinIpToolButton);
    // The pattern takes digits only but also accepts an empty text, so an empty port can still
    // reach Save and Test.
    KestrinPortEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), KestrinPortEdit));

    connect(DefaultKestrinIpToolButton, &QToolButton::clicked, this,
            [this] { DefaultKestrinIpToolButtonClick(); });
    connect(DefaultKestrinPortToolButton, &QToolButton::clicked, this,
            [this] { DefaultKestrinPortToolButtonClick(); });
    connect(SaveKestrinButton, &QPushButton::clicked, this, [this] { SaveKestrinButtonClick(); });
    connect(TestKestrinButton, &QPushButton::clicked, this, [this] { TestKestrinButtonClick(); });
    // textChanged fires for Load's and the default buttons' setText as well as for typing.
    for (QLineEdit *edit : {KestrinIpEdit, KestrinPortEdit})
        connect(edit, &QLineEdit::textChanged, this, [this] { SettingChange(); });
}

void TGatewayAddressSheet::Load()
{
    KestrinIpEdit->setText(Q(m_config.HostSection->ReadString("Ip")));
    KestrinPortEdit->setText(QString::number(m_config.HostSection->ReadInteger("Port")));
    // Load's setText calls have turned the button on through SettingChange; switching it off last
    // makes a fresh load read as unchanged.
    SaveKestrinButton->setEnabled(false);
}

std::unique_ptr<TGatewaySettings> TGatewayAddressSheet::Settings()
{
    // Each call makes a new service, so nothing carries over from one save or test to the next.
    std::unique_ptr<TGatewaySettings> settings = m_makeSettings();
    // The owner's hook is moved into the wrapper and called first. If the maker set none, only the
    // button goes off.
    settings->OnSaved = [this, ownerSaved = std::move(settings->OnSaved)] {
        if (ownerSaved)
            ownerSaved();
        SaveKestrinButton->setEnabled(false);
    };
    return settings;
}

void TGatewayAddressSheet::DefaultKestrinIpToolButtonClick()
{
    // A service is made here only to read its default host, and it is dropped at the end of the
    // statement.
    KestrinIpEdit->setText(QString::fromStdString(m_makeSettings()->DefaultHost()));
    // The button comes on here whether or not the text actually changed.
    SaveKestrinButton->setEnabled(true);
}

void TGatewayAddressSheet::DefaultKestrinPortToolButtonClick()
{
    KestrinPortEdit->setText(QString::number(TGatewaySettings::kDefaultPort));
    SaveKestrinButton->setEnabled(true);
}

void TGatewayAddressSheet::SaveKestrinButtonClick()
{
    // The service made by Settings() lives until the end of this statement.
    Settings()->Save(TextOf(KestrinIpEdit), TextOf(KestrinPortEdit));
}

void TGatewayAddressSheet::TestKestrinButtonClick()
{
    // As a named local, the wait cursor lasts for the whole test and is put back even if Test
    // throws.
    const TCursorRestorer cursor(*window());
    // The button is on only after an unsaved edit, so its state tells Test whether the shown
    // address differs from the saved one.
    Settings()->Test(TextOf(KestrinIpEdit), TextOf(KestrinPortEdit), SaveKestrinButton->isEnabled());
}

void TGatewayAddressSheet::SettingChange() { SaveKestrinButton->setEnabled(true); }
