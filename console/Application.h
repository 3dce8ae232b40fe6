#pragma once

#include "console/ErrorBox.h"

#include <QApplication>

// The application: whatever escapes an event handler is reported, by default in the error box,
// and the event loop goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv, ErrorBox::Reporter reportError = ErrorBox::showDialog);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorBox::Reporter reportError_;
};
