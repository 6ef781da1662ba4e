/*
 * Runs as the print preparation's own progress display. The window hands itself to
 * TPrintPreparation as a TPrintProgress, so the preparation steps drive the title label, status
 * line, gauge and button through the overrides at the end of this file. BuildComponents stacks
 * four fixed tool bars from a row table: task title, status line, gauge, and a centred button. The
 * button and closing work as a pair. ExitButtonClick asks for confirmation only when Failed is
 * false. closeEvent then accepts or ignores the close from the user's answer. ShowProgress pumps
 * the event loop, so that dialog can run in the middle of a step.
 */
#include "gui/print/PrintWaybillFrm.h"

#include "gui/widgets/FormRows.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

TPrintWaybillForm::TPrintWaybillForm(QWidget *owner)
    : QDialog(owner), TPrintPreparation(static_cast<TPrintProgress &>(*this))
{
    setObjectName("PrintWaybillForm");
    setWindowTitle(QString::fromUtf8("列印準備中"));
    // The window has no frame and stays on top, so it remains above the job list while the steps
    // run.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    BuildComponents();
}

TPrintWaybillForm::~TPrintWaybillForm() = default;

void TPrintWaybillForm::BuildComponents()
{
    using K = form::Kind;
    constexpr form::Look kSpacer{.flags = form::Expanding};
    // Each ToolBar row holds the rows up to its matching End. The Expanding spacers on both sides
    // of the button centre it. The gauge starts hidden until BeginStep shows it.
    const form::Row rows[] = {
        {"", "", K::ToolBar, {}, ToolBar4},
          {"", "", K::Label, {}, TaskLabel},
        {"", "", K::End},
        {"", "", K::ToolBar, {}, ToolBar1},
          {"", "", K::Label, {}, Label1},
        {"", "", K::End},
        {"", "", K::ToolBar, {}, ToolBar2},
          {"", "", K::Progress, {}, Gauge, {.flags = form::Hidden}},
        {"", "", K::End},
        {"", "", K::ToolBar, {}, ToolBar3},
          {"", "", K::Plain, {}, Bevel, kSpacer},
          {"", "取消", K::Button, {}, ExitButton},
          {"", "", K::Plain, {}, {}, kSpacer},
        {"", "", K::End},
    };
    resize(705, 212);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    form::Build(rows, this, layout);
    QFont big = TaskLabel->font();
    big.setPixelSize(19);
    TaskLabel->setFont(big);
    // The range 0..1000 is only the starting state, because BeginStep sets the maximum to each
    // step's count.
    Gauge->setRange(0, 1000);
    Gauge->setValue(0);
    Gauge->setTextVisible(true);
    Gauge->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (QToolBar *bar : {ToolBar4, ToolBar1, ToolBar2, ToolBar3})
        bar->setMovable(false);
    connect(ExitButton, &QPushButton::clicked, this, [this] { ExitButtonClick(); });
}

void TPrintWaybillForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
    // Every showing starts with an empty title and the button reading cancel again, which undoes
    // the relabel that ShowFailure made.
    TaskLabel->clear();
    ExitButton->setText(QString::fromUtf8("取消"));
}

void TPrintWaybillForm::ExitButtonClick()
{
    // Once Failed is set, the button only closes: CancelRequested stays false, so closeEvent
    // accepts at once without asking.
    CancelRequested = !Failed;
    close();
}

void TPrintWaybillForm::closeEvent(QCloseEvent *event)
{
    if (!CancelRequested) {
        event->accept();
        return;
    }
    // This is a modal question. Ok sets Aborted and lets the close proceed. Cancel ignores the
    // close, so the window stays and the steps go on.
    const bool ok = platform::ShowMessage({"工作尚未完成，確定要中斷?", "訊息",
                                           platform::MsgIcon::Warning,
                                           platform::MsgButtons::OkCancel, true, this, std::nullopt}) ==
                    platform::MsgAnswer::Ok;
    Aborted = ok;
    // Waybills are cleared only after a confirmed abort, and only when the gateway-disconnect
    // service is set.
    if (ok && Services.DisconnectGateway)
        ClearWaybills();
    ok ? event->accept() : event->ignore();
}


// ---- The progress the steps show ---------------------------------------------------

void TPrintWaybillForm::ShowWindow() { show(); }

void TPrintWaybillForm::CloseWindow() { close(); }

void TPrintWaybillForm::BeginStep(const char *title, const char *colour, int steps)
{
    TaskLabel->setText(QString::fromUtf8(title));
    Gauge->setValue(0);
    // The colour string goes straight into the style sheet, so each step can tint its own gauge.
    Gauge->setStyleSheet(QString("QProgressBar::chunk { background: %1; }").arg(colour));
    Gauge->setVisible(true);
    // The value is reset to 0 before the new maximum is set. For steps = 3, three Advance calls
    // fill the bar.
    Gauge->setMaximum(steps);
    // This restores black in case an earlier ShowFailure left the status line red.
    Label1->setStyleSheet("color: black;");
}

void TPrintWaybillForm::ShowTask(const std::string &title)
{
    TaskLabel->setText(QString::fromStdString(title));
}

void TPrintWaybillForm::ShowProgress(const std::string &line)
{
    Label1->setText(QString::fromStdString(line));
    update();
    // Pumping events lets the label repaint and lets a click on the button be handled mid-step.
    // closeEvent and its question can therefore run inside this call.
    QApplication::processEvents();
}

// Qt ignores values past the maximum, so extra Advance calls leave the bar full.
void TPrintWaybillForm::Advance() { Gauge->setValue(Gauge->value() + 1); }

void TPrintWaybillForm::ShowFailure(const std::string &status)
{
    // Red text plus the new caption mark the failure. Failed, when set, makes the next click close
    // without asking.
    Label1->setStyleSheet("color: rgb(255, 0, 0);");
    Label1->setText(QString::fromStdString(status));
    ExitButton->setText(QString::fromUtf8("結束"));
}
