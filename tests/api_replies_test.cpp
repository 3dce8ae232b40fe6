/*
 * Checks how the console shows replies to its API requests. Each text reply lands in its own label
 * only, cut at the first NUL and shown as plain text; an empty reply changes nothing; the escrow
 * status label reads only the first payload byte; and the cash limit reply stays off the general
 * page. Each test connects the fixture's fake port, clicks a request button, feeds a reply frame
 * through reply() and reads the labels back.
 */
#include "support/ConsoleFixture.h"

#include "widgets/SpinEdit.h"

#include <QLabel>
#include <QPushButton>

namespace {

// A button whose reply is shown as the controller's own text, and the label that shows it.
struct ReplyLabel {
    // Object name of the request button clicked before the reply arrives.
    const char* button;
    const char* label;
    // Text the label holds before any reply, which the tests expect to stay put in every label the
    // reply is not meant for.
    const char* initial;
};

// Shared by the parameterised suite and the empty-reply test, so each row's initial text is what
// both compare against.
const ReplyLabel ReplyLabels[] = {
    {"bDispense", "Escrow", "00000"},
    {"bVersion", "ReadVersion", "===================="},
    {"bSystemMode", "ReadSystemMode", "===================="},
    {"bReadSerialNumber", "ReadSerialNumber", "===================="},
    {"bReadSystemStatus", "ReadSystemStatus", "===================="},
    {"bReadMaxCash", "ReadMaxCashValue", "00000"},
};

// Lets gtest print a failing parameter by its label name instead of as raw struct bytes.
void PrintTo(const ReplyLabel& r, std::ostream* out)
{
    *out << r.label;
}

} // namespace

class ApiTextReply : public ConsoleFixture, public ::testing::WithParamInterface<ReplyLabel> {};

TEST_P(ApiTextReply, ShowsThePayloadWholeUpToAnyNulInItsLabelOnly)
{
    connectPort();
    control<QPushButton>(GetParam().button)->click();

    reply(replyFrame(" V1.2,00250 "));
    EXPECT_EQ(labelText(GetParam().label), " V1.2,00250 ");
    // Every other row's label must still show its initial text, so a reply reaches one label only.
    for (const ReplyLabel& other : ReplyLabels) {
        if (QByteArray(other.label) != GetParam().label)
            EXPECT_EQ(labelText(other.label), other.initial);
    }
    // EscrowStatus has no row in the table, so it is checked here on its own.
    EXPECT_EQ(labelText("EscrowStatus"), "========");

    reply(replyFrame(QByteArray("AB\0CD", 5))); // the same row decodes a further reply
    // The payload is five bytes with a NUL third, and only the two bytes before it, "AB", are
    // shown.
    EXPECT_EQ(labelText(GetParam().label), "AB");
}

// Markup in a reply is text to show, not to obey: the label is as wide as the text written out.
TEST_P(ApiTextReply, MarkupIsShownAsPlainText)
{
    connectPort();
    control<QPushButton>(GetParam().button)->click();
    const QString text = QStringLiteral("<b>V1.07</b> & co");
    reply(replyFrame(text.toLatin1()));
    const auto* label = control<QLabel>(GetParam().label);
    EXPECT_EQ(label->text(), text);
    // The size hint must fit the whole string as written, markup characters included.
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(text));
}

// Each instance is named after its label, which must therefore be a valid test name.
INSTANTIATE_TEST_SUITE_P(Api, ApiTextReply, ::testing::ValuesIn(ReplyLabels),
                         [](const auto& info) { return std::string(info.param.label); });

using ApiReplies = ConsoleFixture;

TEST_F(ApiReplies, EmptyReplyLeavesEveryLabelAsItWas)
{
    connectPort();
    for (const ReplyLabel& r : ReplyLabels) {
        SCOPED_TRACE(r.button);
        control<QPushButton>(r.button)->click();
        // An empty payload after each request must leave that row's label at its initial text.
        reply(replyFrame({}));
        EXPECT_EQ(labelText(r.label), r.initial);
    }
    control<QPushButton>("bReadEscrow")->click();
    reply(replyFrame({}));
    EXPECT_EQ(labelText("EscrowStatus"), "========");
}

TEST_F(ApiReplies, EscrowStatusReadsTheFirstByteRawOrAsDigit)
{
    struct Case {
        const char* payload; // hex
        const char* shown;   // nullptr: unchanged
    };
    const Case cases[] = {
        {"00", "No Escrow"},   {"30", "No Escrow"},   {"00 36", "No Escrow"},
        {"01", "Cash Escrow"}, {"31", "Cash Escrow"}, {"31 35", "Cash Escrow"},
        {"05", "Bypass Mode"}, {"35", "Bypass Mode"}, {"06", "Credit Card"},
        {"36", "Credit Card"}, {"37", nullptr},       {"02", nullptr},
        {"41", nullptr},       {"FF", nullptr},       {"32 31", nullptr},
    };
    connectPort();
    control<QPushButton>("bReadEscrow")->click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        // Reset on every case so that a case which must leave the label alone can be told apart
        // from one that writes it.
        control<QLabel>("EscrowStatus")->setText(QStringLiteral("before"));
        reply(replyFrame(hexBytes(c.payload)));
        // For "31 35" only the first byte, '1', counts and gives Cash Escrow; "32 31" starts with
        // '2', which has no state here, so the label keeps "before".
        EXPECT_EQ(labelText("EscrowStatus"), c.shown ? c.shown : "before");
    }
}

TEST_F(ApiReplies, CashLimitReplyLeavesTheGeneralPageAlone)
{
    auto* maxCash = control<SpinEdit>("MaxCash");
    ASSERT_NE(maxCash, nullptr);
    const QString before = maxCash->text();
    connectPort();
    control<QPushButton>("bReadMaxCash")->click();

    reply(replyFrame("4321"));

    EXPECT_EQ(labelText("ReadMaxCashValue"), "4321");
    // The reply shows in ReadMaxCashValue but must not be copied into the MaxCash edit.
    EXPECT_EQ(maxCash->text(), before);
}
