/*
 * Sets up the Qt application and wraps every event dispatch, so an exception escaping a handler
 * goes to the reporter and the event loop continues.
 */
#include "console/Application.h"

#include <utility>

Application::Application(int& argc, char** argv, ErrorBox::Reporter reportError)
    : QApplication(argc, argv), reportError_(std::move(reportError))
{
    setApplicationName(QStringLiteral("Tunewright"));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorBox::reportCurrentException(reportError_);
        return false;
    }
}
