#include "console/SettingsBinding.h"
#include "session/ProfileFile.h"
#include "support/CliProcess.h"
#include "support/ProfilesDriver.h"
#include "support/QtPrinters.h"
#include "support/SimulatorFixture.h"

#include <QFile>
#include <QJsonDocument>

// A profile the command line reads is the one the window opens, and the one the window saves is
// the one the command line verifies and writes.
class CliAndWindowProfiles : public SimulatorFixture {
protected:
    void SetUp() override { driver.answerDialogsOf(services); }
    ProfilesDriver driver;
};

TEST_F(CliAndWindowProfiles, OneFileGoesBothWays)
{
    startSimulator({"--set", "serial-number=CV-RT", "--set", "prices-1-8=11,22,33,44,55,66,77,88",
                    "--set", "mode=Steering"});
    ASSERT_FALSE(HasFatalFailure());
    const CliRun read = runCli({"read", "--port", linkPath, "-o", folder.filePath("cli.json")});
    ASSERT_EQ(read.exitCode, 0) << read.out.toStdString() << read.err.toStdString();

    // The window opens what the command line saved, and shows every value of it.
    connectConsole();
    driver.screen = screen.get();
    driver.path = folder.filePath("cli.json");
    driver.open();
    driver.press("ProfileOpen");
    ASSERT_TRUE(driver.status().startsWith("Opened cli.json")) << driver.status().toStdString();
    EXPECT_TRUE(driver.result().contains("serial number CV-RT")) << driver.result().toStdString();
    EXPECT_EQ(screen->binding().shownValues(), readJson(driver.path)["settings"].toObject());
    EXPECT_EQ(text("PriceSet8"), "88");

    // The window saves it again; the command line finds the controller matches it, and after a
    // change on the console, that it does not.
    driver.path = folder.filePath("window.json");
    driver.press("ProfileSave");
    ASSERT_TRUE(driver.status().startsWith("Saved the profile")) << driver.status().toStdString();
    EXPECT_EQ(runCli({"verify", driver.path, "--port", linkPath, "--network"}).exitCode, 0);

    QJsonObject changed = readJson(driver.path);
    QJsonObject settings = changed["settings"].toObject();
    settings["price8"] = 89;
    changed["settings"] = settings;
    writeFile(folder.filePath("changed.json"), QJsonDocument(changed).toJson());
    const CliRun verify = runCli({"verify", folder.filePath("changed.json"), "--port", linkPath});
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_TRUE(verify.out.contains("price8: the profile has 89, the controller 88"))
        << verify.out.toStdString();
}
