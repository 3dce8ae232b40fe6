#include "console/MainScreen.h"

#include "console/PageTable.h"
#include "widgets/Named.h"
#include "widgets/SpinEdit.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

namespace {

// What a command button of the API page has beside or under it.
enum class Companion { None, Label, LabelUnder, Edit };

// Values the controller takes for debit, credit and cash limit: at most 5 digits.
constexpr SpinEdit::Bounds ValueBounds{.minimum = 1, .maximum = 65500, .step = 5, .maxLength = 5};
const QColor StatusText(0x00, 0x00, 0x80);       // navy
const QColor StatusBackground(0xFF, 0xFB, 0xF0); // cream
constexpr int Gap = 2;                           // px between rows and columns
constexpr int ValueWidth = 62;                   // px: five digits and the arrows
constexpr int SwitchSpacing = 6;                 // px between the check boxes under the buttons

// What the requests of every page report, in a framed panel of two lines: the longest status
// texts of the other pages are wider than the column.
QWidget* makeStatusPanel(QWidget* parent)
{
    auto* status = new QLabel(QStringLiteral("Status Message"), parent);
    status->setTextFormat(Qt::PlainText);
    status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status->setAlignment(Qt::AlignCenter);
    colour(status, StatusText, StatusBackground);
    status->setFrameShape(QFrame::Panel);
    status->setFrameShadow(QFrame::Sunken);
    status->setWordWrap(true);
    status->setFixedHeight(2 * status->fontMetrics().lineSpacing() + 2 * status->frameWidth());
    return status;
}

} // namespace

void MainScreen::buildApiCommandsPage(QWidget* page)
{
    using S = MainScreen;
    using enum Companion;
    struct Row {
        const char* button;
        const char* caption; // a line break makes a two-line caption
        void (MainScreen::*click)();
        Companion companion = None;
        const char* name = nullptr; // the companion's object name
        const char* text = nullptr; // what it shows at start-up
        QLabel* MainScreen::*label = nullptr;
        SpinEdit* MainScreen::*edit = nullptr;
    };
    // The command rows, top to bottom.
    static constexpr Row Rows[] = {
        {"bDispense", "Escrow (80h)", &S::bEscrowClick, Label, "Escrow", "00000", &S::Escrow},
        {"bDebitValue", "Debit Value (83h)", &S::bDebitValueClick, Edit, "DebitValue", "5", nullptr,
         &S::DebitValue},
        {"bReadTotalDispense", "Credit Value (84h)", &S::CreditValueClick, Edit, "CreditValue", "5",
         nullptr, &S::CreditValue},
        {"bReadEscrow", "Read Escrow \nStatus (ADh)", &S::bReadEscrowClick, Label, "EscrowStatus",
         "========", &S::EscrowStatus},
        {"bWriteMaxCash", "Write MaxCash\nValue (B0h)", &S::bWriteMaxCashClick, Edit,
         "WriteMaxCash", "9999", nullptr, &S::WriteMaxCash},
        {"bReadMaxCash", "Read MaxCash\nValue (B1h)", &S::bReadMaxCashClick, Label,
         "ReadMaxCashValue", "00000", &S::ReadMaxCashValue},
        {"bVersion", "Read Version (A4h)", &S::VersionCheck, LabelUnder, "ReadVersion",
         "====================", &S::versionShown_},
        {"bSystemMode", "System Mode (A5h)", &S::bSystemModeClick, LabelUnder, "ReadSystemMode",
         "====================", &S::systemModeShown_},
        {"bReadSerialNumber", "Read Serial Num (A7h)", &S::bReadSerialNumberClick, LabelUnder,
         "ReadSerialNumber", "====================", &S::serialNumberShown_},
        {"bReadSystemStatus", "Read Sys Status (A8h)", &S::bReadSystemStatusClick, LabelUnder,
         "ReadSystemStatus", "====================", &S::systemStatusShown_},
        {"bPayoutChange", "Payout Change (A2h)", &S::bPayoutChangeClick},
        {"bRestore", "Restore To\nDefaults (FCh)", &S::bRestoreClick},
    };

    // Both API captions side by side, without scroll arrows.
    apiPages_->tabBar()->setExpanding(true);
    apiPages_->setUsesScrollButtons(false);

    // Readers of the controller's texts show them as plain text whatever markup a reply holds;
    // a long reply must not push the rows apart.
    auto reply = [](const Row& r, pages::Cell at) {
        return pages::Control{.kind = pages::Kind::Value,
                              .name = r.name,
                              .text = r.text,
                              .at = at,
                              .bind = r.label,
                              .look = pages::Elastic,
                              .align = {}};
    };
    pages::Panel group{.name = "GroupBox1",
                       .title = "API Shortcut Test Buttons",
                       .rowSpacing = Gap,
                       .columnSpacing = Gap,
                       .align = {},
                       .spareColumn = 1};
    group.controls.push_back({.kind = pages::Kind::Custom,
                              .name = "APIStatus",
                              .at = {0, 0, 1, 2},
                              .bind = &S::APIStatus,
                              .align = {},
                              .make = makeStatusPanel});
    int row = 1;
    for (const Row& r : Rows) {
        const QString caption = QString::fromLatin1(r.caption);
        pages::Control button = pages::button(r.button, caption, r.click, {row, 0});
        button.align = {};
        group.controls.push_back(button);
        switch (r.companion) {
        case Companion::None:
            break;
        case Companion::Label:
            group.controls.push_back(reply(r, {row, 1}));
            break;
        case Companion::LabelUnder:
            group.controls.push_back(reply(r, {++row, 0, 1, 2}));
            break;
        case Companion::Edit:
            // The button beside the edit says what the value is for; the edit leaves the
            // column free.
            group.controls.push_back({.kind = pages::Kind::Spin,
                                      .name = r.name,
                                      .at = {row, 1},
                                      .bounds = ValueBounds,
                                      .initial = QByteArray(r.text).toDouble(),
                                      .spoken = caption,
                                      .bind = r.edit,
                                      .width = ValueWidth});
            break;
        }
        ++row;
    }
    // Under the last button: "Restore" arms it, "Hard Reset" picks its payload (beside it they
    // would squeeze every caption of the button column). Two labels nothing writes end the row.
    pages::Control restore = pages::check("cRestore", QStringLiteral("Restore"), {0, 0});
    restore.bind = &S::cRestore;
    pages::Control hardReset = pages::check("cHardReset", QStringLiteral("Hard Reset"), {0, 1});
    hardReset.bind = &S::cHardReset;
    group.panels.push_back(
        {.at = {row++, 0, 1, 2},
         .controls = {restore, hardReset, pages::value("APIReadRetries", {}, {0, 3}),
                      pages::value("APICardHoldStatus", {}, {0, 4})},
         .columnSpacing = SwitchSpacing,
         .align = {},
         .margin = 0,
         .spareColumn = 2});
    group.spareRow = row;
    buildFromTable(page, {.panels = {group},
                          .margin = 0,
                          .spareRow = pages::Shared,
                          .spareColumn = pages::Shared,
                          .compact = false});
}

void MainScreen::buildApiCommands2Page(QWidget* page)
{
    buildFromTable(page, {.controls = {pages::button("LMDSpeedButton16",
                                                     QStringLiteral("Close CC Trans. (EEh)"),
                                                     &MainScreen::closeCardTransaction, {0, 0})},
                          .margin = 6});
}
