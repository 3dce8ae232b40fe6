#include "console/MainScreen.h"

#include "profiles/ProfilesWindow.h"
#include "profiles/ValueOrigins.h"
#include "session/ControllerSession.h"
#include "widgets/EscapeCloser.h"
#include "widgets/Named.h"

#include <QPushButton>

void MainScreen::buildProfilesButton()
{
    // Made now, so that it follows every reply; connected before any window's runner, so that
    // it has taken a run's last reply before the runner reports the run ended.
    valueOrigins_ = new profiles::ValueOrigins(*binding_, this);
    connect(session_, &session::ControllerSession::replyDispatched, valueOrigins_,
            &profiles::ValueOrigins::replyDispatched);
    auto* button = named(new QPushButton(QStringLiteral("Profiles"), this), "ProfilesButton",
                         {596, 1, 97, 24});
    button->setAccessibleName(QStringLiteral("Settings profiles"));
    connect(button, &QPushButton::clicked, this, [this] {
        // Made on first use, so that start-up builds nothing it may never show.
        buildDeferredPages(); // the profile's fields live on every page
        auto* window = findChild<profiles::ProfilesWindow*>(QString(), Qt::FindDirectChildrenOnly);
        if (!window) {
            window = new profiles::ProfilesWindow(*this, services_);
            closeOnEscape(*window); // while a run is under way, its Cancel button takes Escape
        }
        window->show();
        window->raise();
        window->activateWindow();
    });
}
