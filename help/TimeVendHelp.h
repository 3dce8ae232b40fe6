#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Help on time vending and its three parameters, for the time-vend group of the Timing page.
class TimeVendHelp : public QWidget {
    Q_OBJECT

public:
    explicit TimeVendHelp(QWidget* parent = nullptr);

private:
    QLabel* caption_ = nullptr; // LMDLabel1
    QPlainTextEdit* helpText_ = nullptr;
    QPushButton* okButton_ = nullptr; // Button1
};
