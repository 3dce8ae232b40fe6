/*
 * Lays out a MultiRowTabBar across the top and a QStackedWidget of pages below it, and keeps the
 * two on the same index. A tab click reaches setCurrentIndex, which signals pageAboutToShow before
 * the stack switches, and the stack's own change is passed back to the bar, so a page changed from
 * code also moves the tab. The bar's height comes from heightForWidth at the control's width and
 * is recomputed on resize, on each added tab, on a layout request and after each tab change.
 */
#include "widgets/MultiRowTabs.h"

#include "widgets/MultiRowTabBar.h"

#include <QEvent>
#include <QShortcut>
#include <QStackedWidget>

MultiRowTabs::MultiRowTabs(QWidget* parent)
    : QWidget(parent), bar_(new MultiRowTabBar(this)), pages_(new QStackedWidget(this))
{
    pages_->setFrameShape(QFrame::StyledPanel);
    connect(bar_, &MultiRowTabBar::currentChanged, this, [this](int index) {
        setCurrentIndex(index);
        layOut(); // the current tab's row moves next to the page
    });
    connect(pages_, &QStackedWidget::currentChanged, bar_, &MultiRowTabBar::setCurrentIndex);

    struct Step {
        QKeySequence keys;
        int offset;
    };
    const Step steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const Step& s : steps) {
        auto* shortcut = new QShortcut(s.keys, this);
        // WidgetWithChildrenShortcut makes these keys work wherever the focus is inside this
        // control, and only there, so two such controls in one window do not take each other's
        // keys.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, offset = s.offset] { step(offset); });
    }
}

int MultiRowTabs::addTab(QWidget* page, const QString& caption)
{
    const int index = pages_->addWidget(page);
    bar_->addTab(caption);
    layOut();
    return index;
}

int MultiRowTabs::count() const
{
    return pages_->count();
}

QString MultiRowTabs::tabText(int index) const
{
    return bar_->tabText(index);
}

int MultiRowTabs::currentIndex() const
{
    return pages_->currentIndex();
}

QWidget* MultiRowTabs::currentWidget() const
{
    return pages_->currentWidget();
}

QWidget* MultiRowTabs::widget(int index) const
{
    return pages_->widget(index);
}

void MultiRowTabs::setCurrentIndex(int index)
{
    // The equality check stops a repeated index, such as the one the stack's change passes back to
    // the bar, from signalling pageAboutToShow a second time; an out-of-range index is ignored.
    if (index < 0 || index >= count() || index == currentIndex()) return;
    emit pageAboutToShow(index);
    pages_->setCurrentIndex(index);
}

void MultiRowTabs::setCurrentWidget(QWidget* page)
{
    setCurrentIndex(pages_->indexOf(page));
}

bool MultiRowTabs::event(QEvent* event)
{
    // The tabs ask for a new height when their type or style changes.
    if (event->type() == QEvent::LayoutRequest) layOut();
    return QWidget::event(event);
}

void MultiRowTabs::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void MultiRowTabs::layOut()
{
    const int barHeight = bar_->heightForWidth(width());
    bar_->setGeometry(0, 0, width(), barHeight);
    pages_->setGeometry(0, barHeight, width(), height() - barHeight);
}

void MultiRowTabs::step(int offset)
{
    if (count() < 2) return;
    // Adding count() before the modulo keeps a backward step non-negative: at index 0 of 4 pages,
    // (0 - 1 + 4) % 4 = 3, the last page.
    setCurrentIndex((currentIndex() + offset + count()) % count());
    // A page change from a key must not leave the focus on a control of a hidden page.
    if (!focusWidget() || !focusWidget()->isVisible()) bar_->setFocus(Qt::TabFocusReason);
}
