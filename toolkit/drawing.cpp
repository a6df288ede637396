// Lines, rectangles and ellipses kept with a window and painted in the order
// drawn. A rectangle's outline, and the box an ellipse is inscribed in, run
// through both corners given.
#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>

#include "toolkit/detail/registry.h"
#include "toolkit/detail/window.h"

namespace voltara::tk {

namespace {

void add_shape(std::string_view window, detail::Shape shape) {
    detail::WindowRecord& record = detail::window_record(window);
    record.shapes.push_back(shape);
    if (!record.widget.isNull()) record.widget->update();
}

QColor qt_colour(Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace

void draw_line(std::string_view window, int row1, int col1, int row2, int col2, int pen_width,
               Colour pen) {
    add_shape(window, {detail::Shape::Kind::Line, row1, col1, row2, col2, pen_width, pen, {}});
}

void draw_rectangle(std::string_view window, int row1, int col1, int row2, int col2, int pen_width,
                    Colour pen, std::optional<Colour> fill) {
    add_shape(window,
              {detail::Shape::Kind::Rectangle, row1, col1, row2, col2, pen_width, pen, fill});
}

void draw_ellipse(std::string_view window, int row1, int col1, int row2, int col2, int pen_width,
                  Colour pen, std::optional<Colour> fill) {
    add_shape(window, {detail::Shape::Kind::Ellipse, row1, col1, row2, col2, pen_width, pen, fill});
}

}  // namespace voltara::tk

namespace voltara::tk::detail {

void paint_shapes(QPainter& painter, const WindowRecord& record) {
    if (record.shapes.empty() || record.widget.isNull()) return;
    painter.save();
    // Shapes are placed on the client area and cut off at its edges.
    WindowWidget* window = record.widget.data();
    const QWidget* area = window->client();
    if (area != window) {
        const QRect client(area->mapTo(window, QPoint(0, 0)), area->size());
        painter.setClipRect(client);
        painter.translate(client.topLeft());
    } else {
        painter.setClipRect(window->rect());
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    for (const Shape& shape : record.shapes) {
        QPen pen(qt_colour(shape.pen));
        pen.setWidth(shape.pen_width);
        painter.setPen(pen);
        painter.setBrush(shape.fill ? QBrush(qt_colour(*shape.fill)) : QBrush(Qt::NoBrush));
        // Points come row first.
        const QPoint from(shape.col1, shape.row1);
        const QPoint to(shape.col2, shape.row2);
        const QRect box(from, QSize(to.x() - from.x(), to.y() - from.y()));
        switch (shape.kind) {
            case Shape::Kind::Line: painter.drawLine(from, to); break;
            case Shape::Kind::Rectangle: painter.drawRect(box); break;
            case Shape::Kind::Ellipse: painter.drawEllipse(box); break;
        }
    }
    painter.restore();
}

}  // namespace voltara::tk::detail
