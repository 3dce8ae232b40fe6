#pragma once

#include <QString>
#include <functional>

class QWidget;

// The profile window's dialogs, replaceable so that tests choose the answers.
namespace profiles {

enum class FileUse { Save, Open };
// The path chosen, or an empty text when the user cancelled.
using FileChooser = std::function<QString(QWidget* parent, FileUse use)>;
void setFileChooser(FileChooser chooser); // an empty chooser restores the file dialog
QString chooseFile(QWidget* parent, FileUse use);

enum class NetworkAnswer { Write, Skip, Cancel };
using NetworkConfirmer = std::function<NetworkAnswer(QWidget* parent, const QString& question)>;
void setNetworkConfirmer(NetworkConfirmer confirmer); // an empty one restores the message box
NetworkAnswer confirmNetwork(QWidget* parent, const QString& question);

} // namespace profiles
