/*
 * Captures accessibility events with a file-level update handler, which appends each event's
 * object and type to one shared list. It also forces the platform's accessibility on, so that Qt
 * raises events at all. The constructor saves the previous handler and active flag, and the
 * destructor restores both and empties the list.
 */
#include "support/AccessibleEvents.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <utility>
#include <vector>

namespace {

// Shared by every instance, because the handler Qt calls is a plain function that carries no
// instance.
std::vector<std::pair<const QObject*, QAccessible::Event>> raised;

void record(QAccessibleEvent* event)
{
    raised.emplace_back(event->object(), event->type());
}

QPlatformAccessibility& platform()
{
    return *QGuiApplicationPrivate::platformIntegration()->accessibility();
}

} // namespace

AccessibleEvents::AccessibleEvents()
    : previous_(QAccessible::installUpdateHandler(record)), wasActive_(QAccessible::isActive())
{
    raised.clear();
    platform().setActive(true);
}

AccessibleEvents::~AccessibleEvents()
{
    platform().setActive(wasActive_);
    QAccessible::installUpdateHandler(previous_);
    raised.clear();
}

QList<QAccessible::Event> AccessibleEvents::of(const QObject* object) const
{
    QList<QAccessible::Event> kinds;
    for (const auto& [source, kind] : raised)
        if (source == object) kinds << kind;
    return kinds;
}

void AccessibleEvents::clear()
{
    raised.clear();
}
