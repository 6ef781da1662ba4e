// Qt's own texts in Traditional Chinese.
#pragma once

class QCoreApplication;

namespace platform {

// Qt's own texts (standard buttons, file, print and preview dialogs) in
// Traditional Chinese, as the rest of the program speaks. The translator
// belongs to the application. False, and Qt stays in English, when the
// translation file is not installed.
bool InstallQtTranslation(QCoreApplication &application);

} // namespace platform
