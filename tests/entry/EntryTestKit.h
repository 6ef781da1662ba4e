#pragma once
// What the entry tests share: the account they enter under and a list's
// column read back as texts.
#include <QTreeWidget>

#include <string>
#include <vector>

namespace entrytest {

inline const std::string kAccount = "8012345678";

inline std::vector<std::string> Column(const QTreeWidget *view, int column)
{
    std::vector<std::string> texts;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        texts.push_back(view->topLevelItem(i)->text(column).toStdString());
    return texts;
}

} // namespace entrytest
