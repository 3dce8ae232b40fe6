/*
 * Checks that a pause follows only a request that was written, and lasts the time its site asks
 * for; SetUp records each pause instead of waiting.
 */
#include "support/ConsoleFixture.h"

#include <vector>

namespace {

using namespace std::chrono_literals;

class WritePauseTest : public ConsoleFixture {
protected:
    // Set before ConsoleFixture::SetUp so the hook is already in services when that runs.
    void SetUp() override
    {
        services.pauseAfterWrite = [this](std::chrono::milliseconds pause) {
            pausesTaken.push_back(pause);
        };
        ConsoleFixture::SetUp();
    }

    std::vector<std::chrono::milliseconds> pausesTaken;
};

} // namespace

// Only a request that was written pauses, for its own site's time.
TEST_F(WritePauseTest, TakenAfterAWriteForTheSitesTime)
{
    screen->bEscrowClick(); // not connected
    connectPort();
    screen->bEscrowClick();
    screen->bReadEscrowClick();
    screen->bDebitValueClick();
    port->failWrites(true);
    connectPort();
    screen->bReadEscrowClick();

    EXPECT_EQ(pausesTaken, (std::vector{2ms, 5ms}));
}
