/*
 * Draws tabs in as many rows as the width needs and selects them by mouse or keys. The row holding
 * the current tab always lies at the bottom. addTab measures each caption in bold plus padding,
 * and measureTabs measures them again on a font or style change. layOutTabs turns the widths into
 * rects_, which painting and hit-testing read, so it runs after every change to the tabs, the
 * current index or the width. The current tab is announced to accessibility clients when it
 * changes and when the bar gains the focus.
 */
#include "widgets/MultiRowTabBar.h"

#include "widgets/Named.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

void installMultiRowTabBarAccessibility(); // MultiRowTabBarAccessible.cpp

namespace {

constexpr int TabHeight = 20;  // px
// Added to each caption's bold width.
constexpr int TabPadding = 14; // px around a caption

} // namespace

MultiRowTabBar::MultiRowTabBar(QWidget* parent) : QWidget(parent)
{
    installMultiRowTabBarAccessibility();
    // As a tab bar: reached with Tab, while a click on a tab leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

int MultiRowTabBar::addTab(const QString& caption)
{
    captions_.append(caption);
    widths_.append(QFontMetrics(boldened(font())).horizontalAdvance(caption) + TabPadding);
    // The first tab becomes current; current_ stays -1 while the bar is empty.
    if (current_ < 0) current_ = 0;
    layOutTabs();
    return static_cast<int>(captions_.size()) - 1;
}

int MultiRowTabBar::count() const
{
    return static_cast<int>(captions_.size());
}

QString MultiRowTabBar::tabText(int index) const
{
    // An index out of range gives an empty string.
    return captions_.value(index);
}

int MultiRowTabBar::currentIndex() const
{
    return current_;
}

void MultiRowTabBar::setCurrentIndex(int index)
{
    // An index out of range, or the current one, changes nothing and emits no signal, so arrow
    // keys stop at either end.
    if (index < 0 || index >= count() || index == current_) return;
    current_ = index;
    // A new current tab can bring its row to the bottom, so every rect may move.
    layOutTabs();
    update();
    announceCurrent();
    emit currentChanged(index);
}

void MultiRowTabBar::announceCurrent()
{
    if (!QAccessible::isActive() || current_ < 0) return;
    QAccessibleEvent selection(this, QAccessible::Selection);
    // The child is the current tab's index.
    selection.setChild(current_);
    QAccessible::updateAccessibility(&selection);
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current_);
        QAccessible::updateAccessibility(&focus);
    }
}

QRect MultiRowTabBar::tabRect(int index) const
{
    // An index out of range gives an empty QRect.
    return rects_.value(index);
}

int MultiRowTabBar::tabAt(const QPoint& position) const
{
    // Gives the first tab whose rect holds the point, or -1 when none does.
    for (int i = 0; i < rects_.size(); ++i) {
        if (rects_[i].contains(position)) return i;
    }
    return -1;
}

int MultiRowTabBar::heightForWidth(int width) const
{
    // Each row is 20 px high, so 3 rows give 60 px; an empty bar takes no height.
    return captions_.isEmpty() ? 0 : static_cast<int>(rowsFor(width).size()) * TabHeight;
}

QSize MultiRowTabBar::sizeHint() const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = qMax(widest, naturalWidth(i));
    return {widest, heightForWidth(widest)};
}

void MultiRowTabBar::measureTabs()
{
    const QFontMetrics bold(boldened(font()));
    widths_.clear();
    for (const QString& caption : captions_)
        widths_.append(bold.horizontalAdvance(caption) + TabPadding);
}

QList<QList<int>> MultiRowTabBar::rowsFor(int width) const
{
    // Starts with one empty row, so a bar without tabs still yields one row.
    QList<QList<int>> rows(1);
    int used = 0;
    for (int i = 0; i < count(); ++i) {
        const int natural = naturalWidth(i);
        // used > 0 keeps a tab wider than the bar from leaving an empty row behind. With width 100
        // and tab widths 60, 50 and 120, each tab gets a row of its own.
        if (used > 0 && used + natural > width) {
            rows.append(QList<int>());
            used = 0;
        }
        rows.last().append(i);
        used += natural;
    }
    return rows;
}

void MultiRowTabBar::layOutTabs()
{
    // At least 1 px, since the bar can be laid out before it has a width.
    const int width = qMax(1, this->width());
    const QList<QList<int>> rows = rowsFor(width);
    const auto rowCount = static_cast<int>(rows.size());
    int currentRow = 0;
    for (int r = 0; r < rowCount; ++r) {
        // With no current tab, currentRow stays 0.
        if (rows[r].contains(current_)) currentRow = r;
    }
    rects_ = QList<QRect>(count());
    for (int r = 0; r < rowCount; ++r) {
        // The rows after the current one move to the top; the current row lies at the bottom.
        const int y = (r - currentRow - 1 + rowCount) % rowCount * TabHeight;
        int naturalSum = 0;
        for (int index : rows[r])
            naturalSum += naturalWidth(index);
        int x = 0;
        for (int index : rows[r]) {
            const bool last = index == rows[r].last();
            // Tabs share the full width in proportion to their natural widths, and the last takes
            // the remainder so rounding leaves no gap. In a 300 px bar, tabs of 60 and 90 become
            // 120 and 180 px.
            const int w = last ? width - x : naturalWidth(index) * width / qMax(1, naturalSum);
            rects_[index] = QRect(x, y, w, TabHeight);
            x += w;
        }
    }
}

void MultiRowTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    const QFont regular = font();
    const QFont bold = boldened(regular);
    auto drawTab = [&](int index) {
        QStyleOptionTab option;
        option.initFrom(this);
        option.shape = QTabBar::RoundedNorth;
        option.rect = rects_[index];
        option.text = captions_[index];
        option.position = QStyleOptionTab::Middle;
        // Focus is shown only by the rectangle drawn on the current tab, and hover is not shown.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        const bool selected = index == current_;
        if (selected) option.state |= QStyle::State_Selected;
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        // The current caption is bold, the font its width was measured in.
        painter.setFont(selected ? bold : regular);
        painter.drawItemText(option.rect, Qt::AlignCenter, option.palette, isEnabled(), option.text,
                             QPalette::WindowText);
        if (selected && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = option.rect.adjusted(3, 3, -3, -2);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    };
    for (int i = 0; i < count(); ++i) {
        if (i != current_) drawTab(i);
    }
    if (current_ >= 0) drawTab(current_); // drawn last, over its neighbours' edges
}

void MultiRowTabBar::mousePressEvent(QMouseEvent* event)
{
    // Other buttons go to the base class.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const int index = tabAt(event->position().toPoint());
    // A press outside every tab changes nothing.
    if (index >= 0) setCurrentIndex(index);
}

void MultiRowTabBar::keyPressEvent(QKeyEvent* event)
{
    // Any modifier other than the keypad's, as in Ctrl+Right, leaves the key to the base class.
    if (event->modifiers() & ~Qt::KeypadModifier) return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        setCurrentIndex(current_ - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        setCurrentIndex(current_ + 1);
        break;
    case Qt::Key_Home:
        setCurrentIndex(0);
        break;
    case Qt::Key_End:
        // With no tabs this asks for -1, which setCurrentIndex ignores.
        setCurrentIndex(count() - 1);
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
}

void MultiRowTabBar::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // A reader hears which tab is current when the bar gains the focus.
    announceCurrent();
}

void MultiRowTabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width can regroup the rows.
    layOutTabs();
}

void MultiRowTabBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        measureTabs();
        layOutTabs();
        // New widths change the size hint and the height for a width.
        updateGeometry();
    }
}
