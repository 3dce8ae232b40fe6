#pragma once

#include <QWidget>

class MultiRowTabBar;
class QStackedWidget;

// A tab control whose tabs wrap onto several rows, each row stretched to the full width, so that
// every page's tab stays visible.
//
// As a tab widget: Ctrl+Tab and Ctrl+PageDown go to the next page, Ctrl+Shift+Tab and
// Ctrl+PageUp to the previous one, from wherever the focus is inside the control.
class MultiRowTabs : public QWidget {
    Q_OBJECT
public:
    explicit MultiRowTabs(QWidget* parent = nullptr);

    int addTab(QWidget* page, const QString& caption);
    int count() const;
    QString tabText(int index) const;
    int currentIndex() const;
    QWidget* currentWidget() const;
    QWidget* widget(int index) const;
    void setCurrentIndex(int index);
    void setCurrentWidget(QWidget* page);
    MultiRowTabBar* tabBar() const { return bar_; }

signals:
    // Sent before the page at index shows, so that a page built late is whole when it does.
    void pageAboutToShow(int index);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    // Steps by offset pages, round from the last to the first and back.
    void step(int offset);

    MultiRowTabBar* bar_;
    QStackedWidget* pages_;
};
