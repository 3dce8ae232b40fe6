/*
 * Holds one replaceable file chooser and one network confirmer, each in a function-local static,
 * and falls back to a Qt dialog while that slot holds an empty function. The setters fill a slot,
 * and setting an empty function brings the dialog back. chooseFile and confirmNetwork are the only
 * readers.
 */
#include "profiles/ProfileSeams.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>

namespace profiles {
namespace {

const QString FileFilter = QStringLiteral("Settings profiles (*.json);;All files (*)");

// Built on first call, so the slot exists whichever of the setter or the chooser runs first.
FileChooser& fileChooser()
{
    static FileChooser current;
    return current;
}

NetworkConfirmer& networkConfirmer()
{
    static NetworkConfirmer current;
    return current;
}

} // namespace

void setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

QString chooseFile(QWidget* parent, FileUse use)
{
    if (fileChooser()) return fileChooser()(parent, use);
    if (use == FileUse::Open)
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Open profile"), {}, FileFilter);
    QString path =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Save profile"), {}, FileFilter);
    // A saved name with no dot anywhere in the path gets ".json": "backup" becomes "backup.json",
    // while "backup.v2" stays as chosen.
    if (!path.isEmpty() && !path.contains(u'.')) path += QStringLiteral(".json");
    return path;
}

void setNetworkConfirmer(NetworkConfirmer confirmer)
{
    networkConfirmer() = std::move(confirmer);
}

NetworkAnswer confirmNetwork(QWidget* parent, const QString& question)
{
    if (networkConfirmer()) return networkConfirmer()(parent, question);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Write network settings"), question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Write them"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Leave them"));
    // No is the default, so pressing Enter leaves the network settings unwritten.
    box.setDefaultButton(QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return NetworkAnswer::Write;
    case QMessageBox::No:
        return NetworkAnswer::Skip;
    // Cancel and any other result of exec, such as closing the box, end here, so nothing is
    // written.
    default:
        return NetworkAnswer::Cancel;
    }
}

} // namespace profiles
