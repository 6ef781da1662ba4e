// The print preparation window: runs the steps over the job list with progress.
#pragma once
#include "print/PrintPreparation.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QToolBar;
class QWidget;

// The print preparation's window: a small window over the job list that
// shows the steps' progress and lets the user interrupt them.
class TPrintWaybillForm : public QDialog, private TPrintProgress, public TPrintPreparation {
    Q_OBJECT
public:
    explicit TPrintWaybillForm(QWidget *owner = nullptr);
    ~TPrintWaybillForm() override;

    void ExitButtonClick();

    // Components.
    QToolBar *ToolBar4 = nullptr, *ToolBar1 = nullptr, *ToolBar2 = nullptr, *ToolBar3 = nullptr;
    QLabel *TaskLabel = nullptr, *Label1 = nullptr;
    QWidget *Bevel = nullptr;
    QPushButton *ExitButton = nullptr;
    QProgressBar *Gauge = nullptr;

protected:
    void showEvent(class QShowEvent *event) override;
    void closeEvent(class QCloseEvent *event) override;

private:
    void BuildComponents();

    // The progress the steps show.
    void ShowWindow() override;
    void CloseWindow() override;
    void BeginStep(const char *title, const char *colour, int steps) override;
    void ShowTask(const std::string &title) override;
    void ShowProgress(const std::string &line) override;
    void Advance() override;
    void ShowFailure(const std::string &status) override;
};
