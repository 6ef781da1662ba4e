// The test window driver: a window's controls found by object name, clicked, typed into, read.
#pragma once

// Use:
//   driver::Type(*form, "SenderNameEdit", "甲");
//   driver::Click(*form, "SaveDefaultButton");
//   EXPECT_EQ(driver::Text(*form, "StatusTextPanel"), "...");
//
// A control that is missing (or named twice) throws with its name, which
// fails the test that asked (gtest reports the exception's text); the driver
// never hands out a null pointer.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace driver {

class TMissingControl : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the object lies inside another window that the window owns (a
// dialog or a form of its own), whose controls may carry the same names.
inline bool InOwnedWindow(const QObject &object, const QObject &window)
{
    for (const QObject *above = object.parent(); above && above != &window; above = above->parent()) {
        const auto *widget = qobject_cast<const QWidget *>(above);
        if (widget && widget->isWindow() && widget->windowType() != Qt::Popup)
            return true;
    }
    return false;
}

// The one control of the window with the name and type.
template <typename T = QObject>
T *Find(const QObject &window, const char *name)
{
    QList<T *> found;
    for (T *control : window.findChildren<T *>(QString::fromUtf8(name)))
        if (!InOwnedWindow(*control, window))
            found.append(control);
    if (found.size() == 1)
        return found.front();
    const std::string why =
        std::string(found.isEmpty() ? "no control named " : "two controls named ") + name + " in " +
        window.objectName().toStdString();
    throw TMissingControl(why);
}

// Clicks a button or triggers a menu command.
inline void Click(const QObject &window, const char *name)
{
    QObject *control = Find(window, name);
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->click();
    else if (auto *action = qobject_cast<QAction *>(control))
        action->trigger();
    else
        throw TMissingControl(std::string(name) + " is neither a button nor a command");
}

// Puts the text into an edit.
inline void Type(const QObject &window, const char *name, const QString &text)
{
    Find<QLineEdit>(window, name)->setText(text);
}

// Chooses an item of a combo box by index or by text.
inline void Choose(const QObject &window, const char *name, int index)
{
    Find<QComboBox>(window, name)->setCurrentIndex(index);
}

inline void Choose(const QObject &window, const char *name, const QString &text)
{
    Find<QComboBox>(window, name)->setCurrentText(text);
}

// Ticks or clears a check box or radio button.
inline void Check(const QObject &window, const char *name, bool checked)
{
    Find<QAbstractButton>(window, name)->setChecked(checked);
}

// The text a label, an edit or a button shows, or a combo box's chosen text.
inline QString Text(const QObject &window, const char *name)
{
    QObject *control = Find(window, name);
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    throw TMissingControl(std::string(name) + " shows no text");
}

} // namespace driver
