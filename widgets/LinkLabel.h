#pragma once

#include <QLabel>

// A label drawn as a hyperlink (the palette's link colour, underlined, hand pointer) that reports
// clicks. It takes the focus with Tab and reports Enter, Return and Space as a click, and shows
// itself to screen readers as a link, named by its caption and address, whose press action is a
// click.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text = {}, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void takeLinkColour();
};
