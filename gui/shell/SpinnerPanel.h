// The status bar's first panel, where the window draws the upload spinner.
#pragma once
#include <QWidget>
#include <functional>

class QPainter;

// Panel 0 of the status bar, drawn by its owner.
class TSpinnerPanel : public QWidget {
    Q_OBJECT
public:
    using DrawEvent = std::function<void(const QRect &rect, QPainter &painter)>;

    explicit TSpinnerPanel(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    void SetPanelSize(QSize size);

    DrawEvent OnDrawPanel;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_size{20, 20};
};
