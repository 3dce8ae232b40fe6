/*
 * Builds the trailing-edge help window: a captioned pulse diagram for each debit mode, trailing
 * edge first, then the help text and a closing button. Everything sits in one column with 3 px
 * margins and spacing. The diagrams keep their natural size, and only the text box takes spare
 * height.
 */
#include "help/TrailingEdgeHelp.h"

#include "help/HelpMemo.h"
#include "help/SecondaryWindow.h"
#include "widgets/PulseDiagram.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize OuterSize{442, 556}; // px
constexpr QPoint DesignPosition{315, 157};
constexpr int SpacesPerTab = 6;     // tabs only indent the bullets' text
constexpr QSize MemoSize{429, 137}; // px
constexpr int Spacing = 3;          // px between the parts of the window

PulseDiagram* createDiagram(QWidget& form, const QString& name, PulseDiagram::Debit debit)
{
    auto* diagram = new PulseDiagram(debit, &form);
    diagram->setObjectName(name);
    diagram->setFixedSize(diagram->sizeHint()); // the picture boxes keep their size
    return diagram;
}

} // namespace
TrailingEdgeHelp::TrailingEdgeHelp(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setUpSecondaryWindow(*this, "TrailingEdgeForm", "Trailing Edge Help Details", OuterSize);
    // Placed at a fixed position rather than centred on the screen.
    move(DesignPosition);
    trailingEdgeCaption_ = createBoldLabel(*this, "LMDLabel1", "Trailing Edge Pulse Signal");
    trailingEdgeDiagram_ = createDiagram(*this, "Image1", PulseDiagram::Debit::OnTrailingEdge);
    leadingEdgeCaption_ = createBoldLabel(*this, "LMDLabel2", "Leading Edge Pulse Signal");
    leadingEdgeDiagram_ = createDiagram(*this, "Image2", PulseDiagram::Debit::OnLeadingEdge);
    helpText_ = createHelpMemo(":/help/TrailingEdgeHelp.txt", SpacesPerTab, this);
    // The layout keeps the text box at least 429 by 137 px, below the fixed-size diagrams.
    helpText_->setMinimumSize(MemoSize);
    okButton_ = createCloseButton(*this, "Ok");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing, Spacing, Spacing, Spacing);
    layout->setSpacing(Spacing);
    layout->addWidget(trailingEdgeCaption_, 0, Qt::AlignHCenter);
    layout->addWidget(trailingEdgeDiagram_, 0, Qt::AlignHCenter);
    layout->addWidget(leadingEdgeCaption_, 0, Qt::AlignHCenter);
    layout->addWidget(leadingEdgeDiagram_, 0, Qt::AlignHCenter);
    // Stretch 1 here and 0 on every other row gives all the extra height to the text box.
    layout->addWidget(helpText_, 1);
    layout->addWidget(okButton_, 0, Qt::AlignHCenter);

    // Closing hides the window rather than destroying it, so the same window can be shown again.
    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
}
