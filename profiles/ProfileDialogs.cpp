/*
 * Asks the user, through the standard Qt file and message dialogs, for a profile file path and
 * whether a full write includes the network settings.
 */
#include "profiles/ProfileDialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>

namespace profiles {
namespace {

const QString FileFilter = QStringLiteral("Settings profiles (*.json);;All files (*)");

} // namespace

QString chooseProfileFile(QWidget* parent, FileUse use)
{
    if (use == FileUse::Open)
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Open profile"), {}, FileFilter);
    QString path =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Save profile"), {}, FileFilter);
    // Any dot in the whole path counts as an extension, directories included, so "profile" becomes
    // "profile.json"; an empty path means cancel and stays empty.
    if (!path.isEmpty() && !path.contains(u'.')) path += QStringLiteral(".json");
    return path;
}

NetworkAnswer askToWriteNetwork(QWidget* parent, const QString& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Write network settings"), question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Write them"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Leave them"));
    // No is the default, so pressing Enter leaves the network settings alone.
    box.setDefaultButton(QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return NetworkAnswer::Write;
    case QMessageBox::No:
        return NetworkAnswer::Skip;
    // Cancel, and closing the box without a choice, both give Cancel.
    default:
        return NetworkAnswer::Cancel;
    }
}

} // namespace profiles
