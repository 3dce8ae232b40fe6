/*
 * Builds the About window: a secondary window painted as a text box and centred on its screen. It
 * holds the emblem and product name side by side, a bold title, a version line and a button that
 * closes it. The version comes from an ExeInfo created with the window and is shown once, at the
 * end of the constructor.
 */
#include "help/AboutWindow.h"

#include "help/AboutArtwork.h"
#include "help/ExeInfo.h"
#include "help/SecondaryWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize OuterSize{310, 387}; // px
constexpr int Margin = 12;           // px

// Shown in place of the version when the executable carries none.
const char* const NoVersionText = "unknown";

AboutArtwork* createArtwork(QWidget& form, const QString& name, AboutArtwork::Picture picture)
{
    auto* artwork = new AboutArtwork(picture, &form);
    artwork->setObjectName(name);
    // Fixed at the picture's natural size, so the layout never stretches or squeezes the artwork.
    artwork->setFixedSize(artwork->sizeHint());
    return artwork;
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Comes first so that the labels and button created below take the window's 8-point type.
    setUpSecondaryWindow(*this, "AboutForm", "About Me...", OuterSize);
    paintAsTextBox(*this);
    centreOnScreen(*this, OuterSize);
    emblem_ = createArtwork(*this, "Image2", AboutArtwork::Picture::Emblem);
    productName_ = createArtwork(*this, "Image1", AboutArtwork::Picture::ProductName);
    productTitle_ = createBoldLabel(*this, "Label1", "Tunewright for Corvan");
    versionCaption_ = createBoldLabel(*this, "Label13", "Version Number:");
    // Placeholder text only: showFileVersion replaces it before the constructor returns.
    versionNumber_ = new QLabel("0123456789", this);
    versionNumber_->setObjectName("VersionNumber");
    versionNumber_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    okButton_ = createCloseButton(*this, "Ok");
    exeInfo_ = new ExeInfo(this);
    exeInfo_->setObjectName("SysInfo");

    auto* pictures = new QHBoxLayout;
    pictures->addStretch();
    pictures->addWidget(emblem_);
    pictures->addWidget(productName_);
    pictures->addStretch();

    auto* version = new QHBoxLayout;
    version->addStretch();
    version->addWidget(versionCaption_);
    version->addWidget(versionNumber_);
    version->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->addLayout(pictures);
    // Spare height is shared one part above the title and two parts above the button.
    layout->addStretch(1);
    layout->addWidget(productTitle_, 0, Qt::AlignHCenter);
    layout->addLayout(version);
    layout->addStretch(2);
    layout->addWidget(okButton_, 0, Qt::AlignHCenter);

    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
    showFileVersion();
}

void AboutWindow::showFileVersion()
{
    const QString fileVersion = exeInfo_->FileVersion();
    // An executable without a version string shows "unknown" rather than an empty label.
    versionNumber_->setText(fileVersion.isEmpty() ? QString(NoVersionText) : fileVersion);
}
