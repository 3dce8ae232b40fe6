#include "console/ErrorBox.h"
#include "support/ConsoleFixture.h"
#include "widgets/IpAddressEdit.h"
#include "widgets/SpinEdit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The "Network" page's link, with the browser replaced by a list of opened addresses.
class WebLink : public ConsoleFixture {
protected:
    void SetUp() override
    {
        services.openWebAddress = [this](const QString& address) { opened << address; };
        ConsoleFixture::SetUp();
        screen->show();
    }

    QString caption() const { return labelText("WebSiteAccess"); }

    QStringList opened;
};

TEST_F(WebLink, CaptionFollowsTyping)
{
    EXPECT_EQ(caption(), "http://192.168.1.100:8080");
    struct Case {
        const char* edit;
        const char* typed;
        const char* caption;
    };
    const Case cases[] = {
        {"WebPort", "80", "http://192.168.1.100:80"},
        {"WebPort", "", "http://192.168.1.100:"},
        {"WebPort", "99999", "http://192.168.1.100:99999"}, // out of bounds, shown as typed
        {"IPAddress", "10.0.0.7", "http://10.0.0.7:8080"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        control<IpAddressEdit>("IPAddress")->setAddress("192.168.1.100");
        control<SpinEdit>("WebPort")->setText("8080");
        typeOver(control(c.edit), QString::fromLatin1(c.typed));
        EXPECT_EQ(caption(), c.caption);
    }
}

TEST_F(WebLink, CaptionAfterReadSequence)
{
    connectPort();
    control<QPushButton>("NetworkReadSettings")->click();
    for (const char* reply : {"10.0.0.5", "1234,8000", "255.0.0.0", "10.0.0.1", "00-AA"}) {
        port->deliver(replyFrame(reply));
        ErrorBox::guarded(services.reportError, [&] { screen->session().tick(); });
    }
    EXPECT_EQ(caption(), "http://10.0.0.5:8000");

    // Only the IP address and the web port make the link.
    control<IpAddressEdit>("Subnet")->setAddress("255.255.255.252");
    control<IpAddressEdit>("Gateway")->setAddress("10.0.0.254");
    control<SpinEdit>("NetworkPort")->setText("999");
    EXPECT_EQ(caption(), "http://10.0.0.5:8000");
}

// A web port typed, and the port its edit shows once the typing ends.
const std::pair<const char*, const char*> PortsTyped[] = {
    {"8080", "8080"}, {"", "8080"}, {"99999", "65000"}, {"81", "81"}};

TEST_F(WebLink, ClickHandsCaptionToBrowser)
{
    showActive();
    // The click takes the focus from the port's edit, which then shows the port it holds, and
    // the link with it: what is handed over is the caption the link shows.
    for (auto [typed, shown] : PortsTyped) {
        SCOPED_TRACE(typed);
        opened.clear();
        typeOver(control<SpinEdit>("WebPort"), QString::fromLatin1(typed));
        QTest::mouseClick(control<QLabel>("WebSiteAccess"), Qt::LeftButton);
        EXPECT_EQ(caption(), "http://192.168.1.100:" + QString::fromLatin1(shown));
        EXPECT_EQ(opened, QStringList{caption()});
    }
}

// The link handed to the desktop's real opener: a stand-in xdg-open first on PATH writes down
// the arguments it was started with.
class WebLinkHandOff : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        ASSERT_TRUE(bin.isValid());
        savedPath = qgetenv("PATH");
        showActive();
    }

    void TearDown() override
    {
        qputenv("PATH", savedPath);
        ConsoleFixture::TearDown();
    }

    void installOpener()
    {
        QFile script(bin.filePath("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "printf '%s\\n%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + savedPath);
    }

    // What the opener was started with: the number of arguments, a line break, the first one.
    QString handedOver()
    {
        QFile args(bin.filePath("xdg-open.args"));
        QElapsedTimer clock;
        clock.start();
        while (!args.exists() && clock.elapsed() < 10000)
            QTest::qWait(20);
        if (!args.open(QIODevice::ReadOnly)) return {};
        const QString text = QString::fromLocal8Bit(args.readAll());
        args.remove();
        return text;
    }

    QTemporaryDir bin;
    QByteArray savedPath;
};

TEST_F(WebLinkHandOff, TheCaptionGoesToTheOpenerAsItStands)
{
    installOpener();
    for (auto [typed, shown] : PortsTyped) {
        SCOPED_TRACE(typed);
        typeOver(control<SpinEdit>("WebPort"), QString::fromLatin1(typed));
        QTest::mouseClick(control<QLabel>("WebSiteAccess"), Qt::LeftButton);
        EXPECT_EQ(handedOver(), "1\nhttp://192.168.1.100:" + QString::fromLatin1(shown));
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
}

TEST_F(WebLinkHandOff, NoOpenerIsReported)
{
    qputenv("PATH", bin.path().toLocal8Bit()); // an empty folder: nothing to start
    QTest::mouseClick(control<QLabel>("WebSiteAccess"), Qt::LeftButton);
    EXPECT_EQ(errors, QStringList{"No web browser could be started for "
                                  "\"http://192.168.1.100:8080\": xdg-open could not be run."});
}
