// What a line edit or a combo box shows, as UTF-8.
#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <string>

inline std::string TextOf(const QLineEdit *edit) { return edit->text().toStdString(); }
inline std::string TextOf(const QComboBox *combo) { return combo->currentText().toStdString(); }
