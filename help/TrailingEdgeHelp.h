#pragma once

#include <QWidget>

class PulseDiagram;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Help on the system mode and the opto-pulse timings, with trailing- and leading-edge diagrams.
class TrailingEdgeHelp : public QWidget {
    Q_OBJECT

public:
    explicit TrailingEdgeHelp(QWidget* parent = nullptr);

private:
    QLabel* trailingEdgeCaption_ = nullptr;       // LMDLabel1
    PulseDiagram* trailingEdgeDiagram_ = nullptr; // Image1
    QLabel* leadingEdgeCaption_ = nullptr;        // LMDLabel2
    PulseDiagram* leadingEdgeDiagram_ = nullptr;  // Image2
    QPlainTextEdit* helpText_ = nullptr;
    QPushButton* okButton_ = nullptr; // Button1
};
