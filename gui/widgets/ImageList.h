// Rows of equal-sized images: the upload spinner's frames and the tool bar's page images.
#pragma once
#include <QPixmap>
#include <vector>

// A row of equal-sized images with a tag, as the window's image lists are
// used: the spinner's tag is the frame to draw next.
struct TImageList {
    std::vector<QPixmap> Images;
    int Tag = 0;
    int Width = 16;
    int Height = 16;

    int Count() const { return static_cast<int>(Images.size()); }
};

// The upload spinner: frames of a turning ring.
TImageList MakeSpinImageList(int size = 16, int frames = 8);
// The left tool bar's page images; image 5 is the station edition's home.
TImageList MakeMenuImageList();
