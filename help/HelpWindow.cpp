#include "help/HelpWindow.h"

#include "help/HelpMemo.h"
#include "help/SecondaryWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize OuterSize{465, 479}; // px
constexpr int ButtonGap = 8;         // px around the button
// A table cell padded with 16 spaces, as the guide's tables are, ends on the next tab stop.
constexpr int SpacesPerTab = 16;

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setUpSecondaryWindow(*this, "HelpForm", "Help", OuterSize);
    paintAsTextBox(*this);
    centreOnScreen(*this, OuterSize);
    guide_ = createHelpMemo(":/help/QuickGuide.txt", SpacesPerTab, this);
    okButton_ = createCloseButton(*this, "Ok");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, ButtonGap);
    layout->setSpacing(ButtonGap);
    layout->addWidget(guide_, 1);
    layout->addWidget(okButton_, 0, Qt::AlignHCenter);

    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
}
