#pragma once

#include <QAccessible>
#include <QList>

class QObject;

// What a screen reader is told while this lives: every accessibility event the program raises,
// taken in place of the platform's own handling. Qt raises none until a screen reader is there,
// so this switches the platform's accessibility on meanwhile, as a reader's bridge does. One at
// a time.
class AccessibleEvents {
public:
    AccessibleEvents();
    ~AccessibleEvents();
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    // The kinds of event raised for object, oldest first.
    QList<QAccessible::Event> of(const QObject* object) const;
    void clear();

private:
    QAccessible::UpdateHandler previous_;
    bool wasActive_;
};
