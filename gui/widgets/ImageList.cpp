/*
 * Builds the two image lists by painting: spinner frames are drawn as a ring of dots whose
 * transparency follows each dot's distance behind a lead dot, and menu images come from the
 * application style's standard icons, scaled up when the style has none at 32 pixels.
 */
#include "gui/widgets/ImageList.h"
#include <QApplication>
#include <QPainter>
#include <QStyle>

TImageList MakeSpinImageList(int size, int frames)
{
    TImageList list;
    list.Width = list.Height = size;
    for (int frame = 0; frame < frames; ++frame) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = size / 2.0 - 2;
        const QPointF centre(size / 2.0, size / 2.0);
        for (int dot = 0; dot < frames; ++dot) {
            // The brightest dot leads; the others fade behind it.
            const int age = (frame - dot + frames) % frames;
            QColor colour(0, 0, 128);
            // With 8 frames, the lead dot (age 0) is opaque and the one behind it (age 7) keeps
            // alpha 1 - 0.8 * 7 / 8 = 0.3.
            colour.setAlphaF(1.0 - 0.8 * age / frames);
            painter.setBrush(colour);
            painter.setPen(Qt::NoPen);
            // Dot 0 sits at the top and later dots follow clockwise, so the lead dot, where dot
            // equals frame, steps clockwise one place per frame.
            const qreal angle = 2 * 3.14159265358979 * dot / frames;
            const QPointF at(centre.x() + radius * std::sin(angle),
                             centre.y() - radius * std::cos(angle));
            painter.drawEllipse(at, size / 10.0 + 0.5, size / 10.0 + 0.5);
        }
        list.Images.push_back(pixmap);
    }
    return list;
}

TImageList MakeMenuImageList()
{
    TImageList list;
    list.Width = list.Height = 32;
    QStyle *style = QApplication::style();
    const QStyle::StandardPixmap images[] = {
        QStyle::SP_DirHomeIcon,      QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogInfoView,
        QStyle::SP_DialogCloseButton, QStyle::SP_DriveNetIcon,
    };
    for (QStyle::StandardPixmap image : images) {
        // The icon is requested at 32 by 32.
        QPixmap pixmap = style->standardIcon(image).pixmap(list.Width, list.Height);
        // A theme without a large image gives a small one; the menu keeps
        // one size.
        if (pixmap.width() < list.Width)
            pixmap = pixmap.scaled(list.Width, list.Height, Qt::KeepAspectRatio,
                                   Qt::SmoothTransformation);
        list.Images.push_back(pixmap);
    }
    return list;
}
