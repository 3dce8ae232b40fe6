#pragma once

#include <QStringList>

namespace cli {

// A line per controller on standard error, rewritten in place as its run goes on; nothing at all
// when standard error is not a terminal, so that a script's output holds only results.
class ProgressLines {
public:
    explicit ProgressLines(const QStringList& ports);
    void show(int index, const QString& text);
    // Takes the lines away, before the results are printed.
    void clear();

private:
    void draw();

    bool terminal_;
    QStringList ports_;
    QStringList lines_;
    int done_ = 0;
    int drawnLines_ = 0;
};

} // namespace cli
