// A report object (text, barcode, picture, line, shape) and the report's units.
#pragma once
#include <QColor>
#include <QRectF>
#include <memory>
#include <string>

namespace report {

// Report units: 96 per inch, so 1 cm is 37.795275590551 units.
constexpr double UnitsPerMm = 96.0 / 25.4;

enum class ObjectKind { Text, Barcode, Picture, Line, Rectangle, Shape, CheckBox };
enum class ShapeKind { Rectangle, Ellipse, Triangle };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// One object of a band. Positions are report units relative to the band's
// top left corner; `text` holds the object's expression ("[name]" parts are
// asked of the report's get-value handler). Plain copies stand for the saved
// copies of a print that changes objects and puts them back afterwards.
struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    std::string name;
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    std::string text;

    // Text.
    std::string fontFamily = "Noto Sans CJK TC";
    double fontSize = 10; // points
    bool bold = false;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = false;
    // Shrinks the font (down to half) until the text fits its rectangle.
    bool shrink = false;
    double rotation = 0; // degrees, 0 or 90 or 270

    // Text, rectangle, shape, check box.
    bool frame = false;
    double frameWidth = 0.3; // mm
    QColor color = Qt::black;
    QColor fill; // invalid: no fill

    // Barcode.
    std::string symbology = "code128";
    bool showText = true;

    // Shape.
    ShapeKind shape = ShapeKind::Rectangle;

    // Check box.
    bool checked = true;

    QRectF Rect() const { return {left, top, width, height}; }
};

} // namespace report
