#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// The API quick guide: the controller's packet layouts, reserved response codes and command
// codes as an editable reference text.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

private:
    QPlainTextEdit* guide_ = nullptr;
    QPushButton* okButton_ = nullptr; // Button1
};
