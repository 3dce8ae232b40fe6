#pragma once

#include "session/SettingKey.h"

#include <QString>

namespace session {

// The values a request is built from, at the moment it is built: the window's controls, or a
// session's settings. A value that cannot be sent throws ConsoleError saying why.
class ValueReader {
public:
    virtual ~ValueReader() = default;
    virtual int number(Key key) = 0;
    virtual bool flag(Key key) = 0;
    virtual int mode() = 0; // NoMode when none is selected
    virtual QString address(Key key) = 0;
};

} // namespace session
