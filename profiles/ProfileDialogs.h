#pragma once

#include <QString>

class QWidget;

// The profile window's questions to the user, as the desktop asks them.
namespace profiles {

enum class FileUse { Save, Open };
// The path of a profile file to save or open, or an empty text when the user cancelled; a name
// saved without an extension gets ".json".
QString chooseProfileFile(QWidget* parent, FileUse use);

enum class NetworkAnswer { Write, Skip, Cancel };
// Whether a write of every setting writes the network settings too.
NetworkAnswer askToWriteNetwork(QWidget* parent, const QString& question);

} // namespace profiles
