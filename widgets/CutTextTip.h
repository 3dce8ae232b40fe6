#pragma once

#include <QObject>

class QLabel;

// Shows a label's whole text, as plain text, in a tool tip while the label is too small to show
// all of it, as a long controller reply in a label of fixed size is. A text that fits leaves the
// label's own tool tip, if it has one. The label looks as it did.
class CutTextTip : public QObject {
    Q_OBJECT
public:
    explicit CutTextTip(QLabel& label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool textIsCut() const;

    QLabel& label_;
};

// Gives label a CutTextTip.
void showWholeTextWhenCut(QLabel& label);
