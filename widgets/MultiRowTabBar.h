#pragma once

#include <QStringList>
#include <QWidget>

// The tabs of a MultiRowTabs: captions wrapped onto rows of the full width, drawn by the style as
// a tab bar is. The row that holds the current tab lies next to the pages, as on any multi-row
// tab control; the rows keep their members whichever tab is current, as every tab is measured in
// the bold type that marks the current one.
//
// Keys, as on a tab bar: Left/Up and Right/Down go to the previous and next tab, Home and End to
// the first and last. Screen readers see a page tab list (MultiRowTabBarAccessible.cpp).
class MultiRowTabBar : public QWidget {
    Q_OBJECT
public:
    explicit MultiRowTabBar(QWidget* parent = nullptr);

    int addTab(const QString& caption);
    int count() const;
    QString tabText(int index) const;
    int currentIndex() const;
    void setCurrentIndex(int index);

    // Where tab index is drawn, in the bar's coordinates; empty for no such tab.
    QRect tabRect(int index) const;
    int tabAt(const QPoint& position) const;
    // The height the tabs take when the bar is width pixels wide.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Tab indexes row by row, in tab order, for a bar width pixels wide.
    QList<QList<int>> rowsFor(int width) const;
    int naturalWidth(int index) const { return widths_[index]; }
    void measureTabs();
    void layOutTabs();
    // Tells screen readers that the current tab is selected and, with the focus, focused.
    void announceCurrent();

    QStringList captions_;
    // Each caption's width in bold, with its padding: measured once, again after a font change.
    QList<int> widths_;
    QList<QRect> rects_;
    int current_ = -1;
};
