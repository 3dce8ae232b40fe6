#pragma once

#include <initializer_list>

class QWidget;

// How a control follows its container once the container is larger than its first size: the
// shares (0 to 1) of the extra width and height by which it moves and by which it grows.
struct Growth {
    QWidget* widget;
    double moveX = 0;
    double moveY = 0;
    double growX = 0;
    double growY = 0;
};

// Takes the container's size and the controls' places as they stand now as the first layout;
// from then on each resize of the container places the controls by their growth. At the first
// size (or below it) every control is exactly where it was put.
void growWithContainer(QWidget* container, std::initializer_list<Growth> growths);
