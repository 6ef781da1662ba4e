/*
 * Builds each input dialog by hand, placing controls at fixed positions instead of in a layout. An
 * InputDialog stacks a prompt and then the inputs that each ExtInput function adds, top to bottom
 * with kSpacing between them. run then adds OK and Cancel below them, fixes the size to fit and
 * runs the dialog modally. Each function reads the controls back only when run reports OK. The
 * width comes from extinput::ClientWidth, so the header's constants decide every dialog's
 * geometry.
 */
#include "gui/widgets/Extinputquery.h"
#include "gui/widgets/WidgetText.h"
#include "platform/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <memory>

namespace {

using namespace extinput;

QFont dialogFont() { return QFont(QString::fromUtf8(kFontFace), kDialogPointSize); }
QFont inputFont() { return QFont(QString::fromUtf8(kFontFace), kInputPointSize); }

int primaryScreenWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no screen the cap assumes 1024 pixels, which gives (1024*6+9)/10 = 615.
    return screen ? screen->geometry().width() : 1024;
}

// One dialog during one call: controls are stacked under the prompt in the
// order they are added; the buttons come last. The dialog owns its controls.
class InputDialog {
public:
    InputDialog(const std::string &caption, const std::string &prompt)
        : m_dialog(std::make_unique<QDialog>())
    {
        m_dialog->setObjectName(QStringLiteral("ExtInputDialog"));
        m_dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                 | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        m_dialog->setWindowTitle(Q(caption));
        m_dialog->setFont(dialogFont());
        const int promptWidth = QFontMetrics(dialogFont()).horizontalAdvance(Q(prompt));
        // For example, a 200-pixel prompt gives max(200, 300) + 32 = 332. A 1500-pixel prompt
        // would want 1532 but is capped at 1152 on a 1920-pixel screen.
        m_clientWidth = ClientWidth(promptWidth, primaryScreenWidth());
        // The first control starts one spacing below the top edge.
        m_top = kSpacing;
        addPrompt(prompt, QStringLiteral("Prompt"));
    }

    // Only the first prompt sets the width; a longer one is cut off at the edge.
    void addPrompt(const std::string &text, const QString &name)
    {
        auto *label = new QLabel(m_dialog.get());
        label->setObjectName(name);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
        label->setText(Q(text));
        // The prompt is one line of the dialog font high. With word wrap off, text past the width
        // is cut.
        place(label, m_clientWidth, QFontMetrics(dialogFont()).height());
    }

    QLineEdit *addEdit(const std::string &text, const QString &name)
    {
        auto *edit = new QLineEdit(m_dialog.get());
        edit->setObjectName(name);
        edit->setFont(inputFont());
        edit->setEchoMode(QLineEdit::Normal);
        edit->setText(Q(text));
        // The starting text is selected, so typing replaces it.
        edit->selectAll();
        placeInput(edit);
        return edit;
    }

    QCheckBox *addCheck(const std::string &caption, bool checked, const QString &name)
    {
        auto *box = new QCheckBox(m_dialog.get());
        box->setObjectName(name);
        box->setFont(inputFont());
        box->setText(Q(caption));
        box->setChecked(checked);
        placeInput(box);
        return box;
    }

    QComboBox *addChoice(const std::vector<std::string> &items, int index)
    {
        auto *combo = new QComboBox(m_dialog.get());
        combo->setObjectName(QStringLiteral("Choice"));
        combo->setFont(inputFont());
        combo->setEditable(true);
        // Typed text picks an item or nothing; it never becomes a new item.
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (const std::string &item : items)
            combo->addItem(Q(item));
        // An out-of-range index, such as 5 with three items, shows no selection.
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
        placeInput(combo);
        return combo;
    }

    // Adds the buttons, fixes the size, centres the dialog and runs it.
    bool run()
    {
        // Buttons sit 30 pixels below the last control and are 12 pixels taller than a text line.
        // Each is 118 wide: (300-32)/2-16. With a client width of 332, OK starts at 32 and Cancel
        // at 182.
        const int buttonTop = m_bottom + kButtonGap;
        const int buttonHeight = QFontMetrics(dialogFont()).height() + kButtonExtraHeight;
        auto *ok = makeButton(QStringLiteral("確定"), QStringLiteral("OkButton"));
        ok->setDefault(true);
        ok->setGeometry(OkButtonLeft(m_clientWidth), buttonTop, kButtonWidth, buttonHeight);
        QObject::connect(ok, &QPushButton::clicked, m_dialog.get(), &QDialog::accept);
        auto *cancel = makeButton(QStringLiteral("取消"), QStringLiteral("CancelButton"));
        cancel->setGeometry(CancelButtonLeft(m_clientWidth), buttonTop, kButtonWidth, buttonHeight);
        QObject::connect(cancel, &QPushButton::clicked, m_dialog.get(), &QDialog::reject);
        chainFocus(ok);
        // The buttons join the tab chain after the inputs, so Tab goes through the inputs, then
        // OK, then Cancel.
        chainFocus(cancel);

        // The height ends one spacing below the buttons.
        const int clientHeight = buttonTop + buttonHeight + kSpacing;
        // Unmoved, a parentless QDialog centres itself, frame included, on the screen.
        m_dialog->setFixedSize(m_clientWidth, clientHeight);
        // When no input was added, the first focus target is the OK button.
        if (m_firstInput)
            m_firstInput->setFocus(Qt::OtherFocusReason);
        // exec blocks until the dialog closes. The controls stay alive until the InputDialog is
        // destroyed, so callers can read them after run returns.
        return m_dialog->exec() == QDialog::Accepted;
    }

private:
    QPushButton *makeButton(const QString &caption, const QString &name)
    {
        auto *button = new QPushButton(caption, m_dialog.get());
        button->setObjectName(name);
        return button;
    }

    void place(QWidget *widget, int width, int height)
    {
        // Every control starts at the left margin. m_bottom keeps the lower edge of the last
        // control for run, and m_top moves one spacing below it.
        widget->setGeometry(kMargin, m_top, width, height);
        m_bottom = m_top + height;
        m_top = m_bottom + kSpacing;
    }

    void placeInput(QWidget *input)
    {
        // Inputs span the client width minus both margins, at their own preferred height.
        place(input, m_clientWidth - 2 * kMargin, input->sizeHint().height());
        chainFocus(input);
    }

    void chainFocus(QWidget *widget)
    {
        // The first widget in the chain gets focus when the dialog opens. Each later one is put
        // after the previous one in tab order.
        if (!m_firstInput)
            m_firstInput = widget;
        if (m_lastFocus)
            QWidget::setTabOrder(m_lastFocus, widget);
        m_lastFocus = widget;
    }

    // The dialog and its child controls are deleted when the call ends, whether it was accepted or
    // not.
    std::unique_ptr<QDialog> m_dialog;
    int m_clientWidth = 0;
    int m_top = 0;
    int m_bottom = 0;
    QWidget *m_firstInput = nullptr;
    QWidget *m_lastFocus = nullptr;
};

// The selected item, or -1 when the text shown is not the selected item's.
int chosenIndex(const QComboBox *combo)
{
    const int index = combo->currentIndex();
    // The combo box is editable, so its text can be changed away from the selected item. For
    // example, item "AB" selected but "A" shown gives -1.
    if (index < 0 || combo->currentText() != combo->itemText(index))
        return -1;
    return index;
}

} // namespace

bool ExtInputQuery(const std::string &caption, const std::string &prompt, std::string &value)
{
    InputDialog dialog(caption, prompt);
    const QLineEdit *edit = dialog.addEdit(value, QStringLiteral("Edit"));
    if (!dialog.run())
        return false;
    value = TextOf(edit);
    return true;
}

bool ExtInputQueryCheck(const std::string &caption, const std::string &prompt, std::string &value,
                        const std::string &checkCaption, bool &checked)
{
    InputDialog dialog(caption, prompt);
    const QLineEdit *edit = dialog.addEdit(value, QStringLiteral("Edit"));
    const QCheckBox *box = dialog.addCheck(checkCaption, checked, QStringLiteral("Check"));
    if (!dialog.run())
        return false;
    value = TextOf(edit);
    checked = box->isChecked();
    return true;
}

bool ExtInputQueryTwoChecks(const std::string &caption, const std::string &prompt, std::string &value,
                            bool &isDefault, bool &isCopy)
{
    InputDialog dialog(caption, prompt);
    const QLineEdit *edit = dialog.addEdit(value, QStringLiteral("Edit"));
    const QCheckBox *defaultBox = dialog.addCheck("預設值", isDefault, QStringLiteral("Check"));
    const QCheckBox *copyBox = dialog.addCheck("複製內容", isCopy, QStringLiteral("Check2"));
    if (!dialog.run())
        return false;
    value = TextOf(edit);
    isDefault = defaultBox->isChecked();
    isCopy = copyBox->isChecked();
    return true;
}

bool ExtInputChoice(const std::string &caption, const std::string &prompt,
                    const std::vector<std::string> &items, int &index)
{
    InputDialog dialog(caption, prompt);
    const QComboBox *combo = dialog.addChoice(items, index);
    if (!dialog.run())
        return false;
    // Typed text that matches no selected item gives -1.
    index = chosenIndex(combo);
    return true;
}

bool ExtInputChoiceEx(const std::string &caption, const std::string &prompt,
                      const std::vector<std::string> &items, int &index, bool &extra)
{
    // extra is written only after OK; on cancel it keeps the caller's value.
    if (!ExtInputChoice(caption, prompt, items, index))
        return false;
    extra = false;
    return true;
}

bool ExtInputQueryPair(const std::string &caption, const std::string &prompt, std::string &value,
                       const std::string &prompt2, std::string &value2)
{
    InputDialog dialog(caption, prompt);
    const QLineEdit *edit = dialog.addEdit(value, QStringLiteral("Edit"));
    // The second prompt goes under the first edit, at the width set by the first prompt.
    dialog.addPrompt(prompt2, QStringLiteral("Prompt2"));
    const QLineEdit *edit2 = dialog.addEdit(value2, QStringLiteral("Edit2"));
    if (!dialog.run())
        return false;
    value = TextOf(edit);
    value2 = TextOf(edit2);
    return true;
}

bool ExtInputQueryPairCheck(const std::string &caption, const std::string &prompt, std::string &value,
                            const std::string &checkCaption, bool &checked,
                            const std::string &prompt2, std::string &value2)
{
    InputDialog dialog(caption, prompt);
    const QLineEdit *edit = dialog.addEdit(value, QStringLiteral("Edit"));
    dialog.addPrompt(prompt2, QStringLiteral("Prompt2"));
    const QLineEdit *edit2 = dialog.addEdit(value2, QStringLiteral("Edit2"));
    const QCheckBox *box = dialog.addCheck(checkCaption, checked, QStringLiteral("Check"));
    if (!dialog.run())
        return false;
    value = TextOf(edit);
    value2 = TextOf(edit2);
    checked = box->isChecked();
    return true;
}
