/*
 * Builds the TimeVend help window: a bold caption, the help text from its resource and a closing
 * button, stacked in one column. The text box takes any spare height.
 */
#include "help/TimeVendHelp.h"

#include "help/HelpMemo.h"
#include "help/SecondaryWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize OuterSize{416, 441}; // px
constexpr QPoint DesignPosition{192, 107};
constexpr int SpacesPerTab = 6;     // tabs only indent the bullets' text
constexpr QSize MemoSize{389, 329}; // px

} // namespace

TimeVendHelp::TimeVendHelp(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setUpSecondaryWindow(*this, "TimeVendForm", "TimeVendForm", OuterSize);
    // Placed at a fixed position rather than centred; setUpSecondaryWindow only sizes the window,
    // not where it goes.
    move(DesignPosition);
    caption_ = createBoldLabel(*this, "LMDLabel1", "TimeVend Settings");
    helpText_ = createHelpMemo(":/help/TimeVendHelp.txt", SpacesPerTab, this);
    // The layout keeps the text box at least 389 by 329 px.
    helpText_->setMinimumSize(MemoSize);
    okButton_ = createCloseButton(*this, "OK");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_, 0, Qt::AlignHCenter);
    layout->addWidget(helpText_, 1);
    layout->addWidget(okButton_, 0, Qt::AlignHCenter);

    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
}
