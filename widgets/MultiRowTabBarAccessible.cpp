// What assistive technology sees of a MultiRowTabBar: a page tab list whose children are page
// tabs, the current page being the selected tab, and each tab's press action opening its page.

#include "widgets/MultiRowTabBar.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {

// One tab: a page tab named by its caption, selected while its page is in front.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The bar is held through a QPointer, which turns null when the bar is destroyed, and the tab
    // only by index, so this interface can outlive either and then report itself invalid.
    TabAccessible(MultiRowTabBar* bar, int index) : bar_(bar), index_(index) {}

    // Indexes come only from child(), which never makes a negative one, so only the upper bound
    // can go stale.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // Starts from the bar's own state, then marks only the current tab selected, and focused
        // only while the bar holds the focus, since the tabs are not widgets of their own.
        s = parent()->state();
        s.focusable = true;
        s.selectable = true;
        s.selected = index_ == bar_->currentIndex();
        s.focused = s.selected && bar_->hasFocus();
        return s;
    }

    QRect rect() const override
    {
        if (!isValid()) return {};
        const QRect local = bar_->tabRect(index_);
        // tabRect is in the bar's coordinates; its top-left is mapped to the screen and its size
        // kept.
        return {bar_->mapToGlobal(local.topLeft()), local.size()};
    }

    QString text(QAccessible::Text t) const override
    {
        return isValid() && t == QAccessible::Name ? bar_->tabText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessibleInterface* parent() const override
    {
        // Returns the bar's cached interface, the same pointer that indexOfChild compares against
        // this.
        return QAccessible::queryAccessibleInterface(bar_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (isValid() && action == pressAction()) bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return index_; }

private:
    QPointer<MultiRowTabBar> bar_;
    int index_;
};

// The bar: a page tab list named, as a tab bar is, after its current tab.
class TabBarAccessible : public QAccessibleWidget {
public:
    explicit TabBarAccessible(MultiRowTabBar* bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    {
    }
    ~TabBarAccessible() override
    {
        // Each tab interface was registered with Qt's accessibility cache in child(); deleting
        // them by id here means none outlives the bar's interface.
        for (QAccessible::Id id : std::as_const(tabs_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return bar()->count(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= bar()->count()) return nullptr;
        // An id of zero, what value() returns for an index never asked for, means no tab made yet;
        // each tab is created and registered once, so later calls return the same interface.
        if (const QAccessible::Id id = tabs_.value(index))
            return QAccessible::accessibleInterface(id);
        auto* tab = new TabAccessible(bar(), index);
        tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A PageTab whose parent is this interface was made by child(), which is what lets the
        // static_cast below hold.
        if (!child || child->role() != QAccessible::PageTab || child->parent() != this) return -1;
        return static_cast<const TabAccessible*>(child)->index();
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The screen point is mapped into the bar; an index from tabAt that is out of range makes
        // child() return null.
        return child(bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y))));
    }

    QAccessibleInterface* focusChild() const override
    {
        return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
    }

    // As a tab bar is named: after its current tab.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return bar()->tabText(bar()->currentIndex());
        return QAccessibleWidget::text(t);
    }

private:
    MultiRowTabBar* bar() const { return static_cast<MultiRowTabBar*>(widget()); }

    // Mutable because the const child() fills it lazily; maps each tab index to its registered id.
    mutable QHash<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* tabBarFactory(const QString& className, QObject* object)
{
    // The class name and isWidgetType checks make the static_cast hold; every other class is left
    // to other factories.
    if (className == QLatin1String("MultiRowTabBar") && object && object->isWidgetType())
        return new TabBarAccessible(static_cast<MultiRowTabBar*>(object));
    return nullptr;
}

} // namespace

void installMultiRowTabBarAccessibility()
{
    // The static's initializer runs once, on the first call, so the factory is installed a single
    // time however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(tabBarFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
