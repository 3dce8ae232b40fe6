#pragma once

#include <QWidget>

class AboutArtwork;
class QLabel;
class QPushButton;
class ExeInfo;

// Names the program and shows the file version of the running executable.
class AboutWindow : public QWidget {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);

private:
    void showFileVersion();

    AboutArtwork* emblem_ = nullptr;      // Image2
    AboutArtwork* productName_ = nullptr; // Image1
    QLabel* productTitle_ = nullptr;      // Label1
    QLabel* versionCaption_ = nullptr;    // Label13
    QLabel* versionNumber_ = nullptr;
    QPushButton* okButton_ = nullptr; // Button1
    ExeInfo* exeInfo_ = nullptr;
};
