#include "console/ErrorBox.h"
#include "support/ConsoleFixture.h"
#include "widgets/IpAddressEdit.h"
#include "widgets/SpinEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <vector>

// What the technician types into the spin edits and IP-address edits is exactly what goes out:
// when a request is built the edits show the values it carries.
class TypedValues : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        connectPort();
        showActive();
    }

    SpinEdit* spin(const char* name) const { return control<SpinEdit>(name); }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
};

TEST_F(TypedValues, ClickingAValueButtonSendsTheClampedValueTheEditThenShows)
{
    struct Case {
        const char* edit;
        const char* button;
        const char* typed;
        const char* sent;
    };
    const Case cases[] = {
        {"DebitValue", "bDebitValue", "", "5"}, // nothing typed: the value held before
        {"WriteMaxCash", "bWriteMaxCash", "70000", "65500"},
        {"DebitValue", "bDebitValue", "0", "1"},
        {"CreditValue", "bReadTotalDispense", "00042", "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit + std::string(" ") + c.typed);
        typeOver(spin(c.edit), c.typed);
        QTest::mouseClick(button(c.button), Qt::LeftButton);
        EXPECT_EQ(spin(c.edit)->text(), c.sent);
        EXPECT_EQ(lastPayload(), c.sent);
    }
}

TEST_F(TypedValues, MaxCashShowsWhatTheGeneralWriteSends)
{
    typeOver(spin("MaxCash"), "99999");
    QTest::keyClick(spin("MaxCash"), Qt::Key_Return);
    EXPECT_EQ(spin("MaxCash")->text(), "65000");

    typeOver(spin("MaxCash"), "70000"); // still being typed when the E7h request is built
    button("GeneralWriteSettings")->click();
    reply(replyFrame(""));
    EXPECT_EQ(lastPayload(), "65000");
    EXPECT_EQ(spin("MaxCash")->text(), "65000");
}

// A cash limit the edit cannot hold stays in view beside it; a save sends the value shown.
TEST_F(TypedValues, ACashLimitReplyTheEditCannotHoldIsShownBesideWhatASaveSends)
{
    for (const char* received : {"1e3", "12.5", "inf", "99999"}) {
        SCOPED_TRACE(received);
        button("GeneralReadSettings")->click();
        reply(replyFrame("0"));
        reply(replyFrame(received));
        const SpinEdit* maxCash = spin("MaxCash");
        EXPECT_EQ(maxCash->refusedText(), received);
        EXPECT_TRUE(maxCash->toolTip().contains(received));
        const QString shown = maxCash->text();
        EXPECT_EQ(shown, QString(received) == "99999" ? "65000" : "9999");

        button("GeneralWriteSettings")->click();
        reply(replyFrame(""));
        EXPECT_EQ(lastPayload(), shown);
    }
}

namespace {

// A request built from spin edits: the button that starts it, the mode to select first (the
// other vend group is disabled), replies that lead to the step, the edits it reads in order, and
// what stands before and after their values.
struct Builder {
    const char* button;
    const char* mode;
    std::vector<QByteArray> replies;
    std::vector<const char*> edits;
    const char* prefix = "";
    const char* flag = nullptr; // a check box sent as ",1" or ",0" after the values
};

const Builder Builders[] = {
    {"bDebitValue", nullptr, {}, {"DebitValue"}},
    {"bReadTotalDispense", nullptr, {}, {"CreditValue"}},
    {"bWriteMaxCash", nullptr, {}, {"WriteMaxCash"}},
    {"GeneralWriteSettings", nullptr, {""}, {"MaxCash"}},
    {"GeneralWriteSettings",
     nullptr,
     {"", ""},
     {"CurrencyPulse1", "CurrencyPulse2", "CurrencyPulse3", "CurrencyPulse4", "CurrencyPulse5",
      "CurrencyPulse6"}},
    {"bSaveCurrencyPulseValues",
     nullptr,
     {},
     {"CurrencyPulse1", "CurrencyPulse2", "CurrencyPulse3", "CurrencyPulse4", "CurrencyPulse5",
      "CurrencyPulse6"}},
    {"SavePrices1",
     nullptr,
     {},
     {"PriceSet1", "PriceSet2", "PriceSet3", "PriceSet4", "PriceSet5", "PriceSet6", "PriceSet7",
      "PriceSet8"}},
    {"SavePrices2",
     nullptr,
     {},
     {"PriceSet9", "PriceSet10", "PriceSet11", "PriceSet12", "PriceSet13", "PriceSet14",
      "PriceSet15", "PriceSet16"}},
    {"TimingSave",
     "ModeStandard",
     {},
     {"TimingSense1", "TimingBlind1", "TimingReset1"},
     "1,",
     "TrailingEdge1"},
    {"TimingSave",
     "ModeTimeVend",
     {""},
     {"TimeVendTimer", "TimeVendDelay"},
     "",
     "TimeVendAutoVend"},
    {"NetworkSaveSettings", nullptr, {""}, {"NetworkPort", "WebPort"}},
};

} // namespace

// Every request that reads spin edits: whatever was typed, each edit afterwards shows a number
// within its bounds, and the payload carries exactly those texts.
TEST_F(TypedValues, EveryRequestFromSpinEditsCarriesTheTextsTheyShow)
{
    for (const Builder& b : Builders) {
        for (const char* typed : {"99999", "0", ""}) {
            SCOPED_TRACE(b.button + std::string(" after ") + std::to_string(b.replies.size()) +
                         " replies, typed \"" + typed + "\"");
            TearDown();
            SetUp();
            if (b.mode) control<QRadioButton>(b.mode)->click();
            QStringList before;
            for (const char* name : b.edits) {
                before << spin(name)->text();
                typeOver(spin(name), typed); // the last one is still being edited
            }
            button(b.button)->click(); // a click from code: the focus stays in the edit
            for (const QByteArray& payload : b.replies)
                reply(replyFrame(payload));

            QStringList shown;
            for (std::size_t k = 0; k < b.edits.size(); ++k) {
                const SpinEdit* edit = spin(b.edits[k]);
                shown << edit->text();
                const QString expected = QString(typed) == "99999"
                                             ? QString::number(edit->maximum())
                                         : QString(typed) == "0" ? QString::number(edit->minimum())
                                                                 : before[int(k)];
                EXPECT_EQ(shown.last(), expected) << b.edits[k];
            }
            QString payload = b.prefix + shown.join(',');
            if (b.flag) payload += control<QCheckBox>(b.flag)->isChecked() ? ",1" : ",0";
            EXPECT_EQ(lastPayload(), payload);
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        }
    }
}

// An IP-address edit sends exactly the address it shows, or nothing.
TEST_F(TypedValues, AnAddressThatIsNotCompleteIsNeverSentAsAnother)
{
    auto* address = control<IpAddressEdit>("IPAddress");
    const auto written = [&] { return port->writes.size(); };

    // Leaving the edit for "Save Settings" puts back the address held before the typing.
    typeOver(address, "192.168.1.300");
    QTest::mouseClick(button("NetworkSaveSettings"), Qt::LeftButton);
    EXPECT_EQ(address->text(), "192.168.1.100");
    EXPECT_EQ(lastPayload(), "192.168.1.100");

    // A request built while the text is not an address is refused, and nothing at all is sent:
    // not the first request, nor any of the sequence.
    for (const char* edit : {"IPAddress", "Subnet", "Gateway"}) {
        SCOPED_TRACE(edit);
        errors.clear();
        const qsizetype before = written();
        typeOver(control(edit), "10.0.0.300");
        button("NetworkSaveSettings")->click();
        EXPECT_EQ(errors, QStringList{"Invalid IP address string."});
        EXPECT_EQ(written(), before);
        EXPECT_EQ(control<IpAddressEdit>(edit)->text(), "10.0.0.300");
        typeOver(control(edit), "10.0.0.30");
    }

    // A chain step finds the gateway being typed: that step is refused, nothing else goes out.
    errors.clear();
    button("NetworkSaveSettings")->click();
    reply(replyFrame(""));
    reply(replyFrame(""));
    typeOver(control("Gateway"), "10.0.0.");
    const qsizetype before = written();
    port->deliver(replyFrame(""));
    ErrorBox::guarded(services.reportError,
                      [&] { screen->session().tick(); }); // as the window's timer runs it
    EXPECT_EQ(errors, QStringList{"Invalid IP address string."});
    EXPECT_EQ(written(), before);
    EXPECT_EQ(control<IpAddressEdit>("Gateway")->text(), "10.0.0.");
}

// The sequence sends the addresses exactly as typed, once complete.
TEST_F(TypedValues, CompleteAddressesAreSentAsShown)
{
    typeOver(control("IPAddress"), "10.0.0.50");
    typeOver(control("Subnet"), "255.255.0.0");
    typeOver(control("Gateway"), "10.0.0.254");
    button("NetworkSaveSettings")->click();
    EXPECT_EQ(lastPayload(), "10.0.0.50");
    reply(replyFrame(""));
    reply(replyFrame(""));
    EXPECT_EQ(lastPayload(), "255.255.0.0");
    reply(replyFrame(""));
    EXPECT_EQ(lastPayload(), "10.0.0.254");
}
