/*
 * Lays out a container's controls by hand as it grows: the filter records the container's size and
 * each control's geometry when it is made, then on every resize moves each control's edges by
 * fixed shares of the extra width and height. The filter is the container's child, so it lasts as
 * long as the container.
 */
#include "console/WindowGrowth.h"

#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace {

struct Placed {
    QPointer<QWidget> widget;
    QRect first;
    Growth growth;
};

// Places the controls of one container by their growth whenever the container is resized.
class GrowthFilter : public QObject {
public:
    GrowthFilter(QWidget* container, std::initializer_list<Growth> growths)
        : QObject(container), container_(container), firstSize_(container->size())
    {
        for (const Growth& g : growths)
            placed_.push_back({g.widget, g.widget->geometry(), g});
        container->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == container_ && event->type() == QEvent::Resize) place();
        // False lets the container handle its own resize as usual.
        return false;
    }

private:
    void place()
    {
        // Below the first size the extra is 0, so every control returns to its first rectangle.
        const int dx = qMax(0, container_->width() - firstSize_.width());
        const int dy = qMax(0, container_->height() - firstSize_.height());
        // Edges move by whole pixels, so neighbours that met at the first size still meet.
        auto shift = [](int extra, double share) { return static_cast<int>(extra * share); };
        for (const Placed& p : placed_) {
            // The QPointer is null once the control is destroyed.
            if (!p.widget) continue;
            const Growth& g = p.growth;
            const int left = p.first.left() + shift(dx, g.moveX);
            const int top = p.first.top() + shift(dy, g.moveY);
            // With dx 100, moveX 0.5 and growX 0.5, left moves 50 and right moves 100, so the
            // control gets 50 wider.
            const int right = p.first.right() + shift(dx, g.moveX + g.growX);
            const int bottom = p.first.bottom() + shift(dy, g.moveY + g.growY);
            p.widget->setGeometry(QRect(QPoint(left, top), QPoint(right, bottom)));
        }
    }

    QWidget* container_;
    QSize firstSize_;
    std::vector<Placed> placed_;
};

} // namespace

void growWithContainer(QWidget* container, std::initializer_list<Growth> growths)
{
    new GrowthFilter(container, growths);
}
