#pragma once

#include "profiles/ProfileDialogs.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class MainScreen;
struct WindowServices;

// The profile window of a main window, opened through its "Profiles" button; file dialogs and
// the network question answered by the test through the services the window was made with.
struct ProfilesDriver {
    MainScreen* screen = nullptr;
    QString path;
    profiles::NetworkAnswer networkAnswer = profiles::NetworkAnswer::Write;
    QStringList questions;

    // Answers the profile window's dialogs of a window made with services; the driver outlives
    // that window.
    void answerDialogsOf(WindowServices& services);
    QWidget* open();
    QWidget* window() const;
    void press(const char* name) const;
    QString status() const;
    QString result() const;
    bool idle() const;
};

// Gives edit the focus, selects its text, types text and leaves with Tab.
void retype(QWidget* edit, const QString& text);
QJsonObject readJson(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
// Serves events until done() holds, for a second at most; returns done().
bool eventually(const std::function<bool()>& done);
