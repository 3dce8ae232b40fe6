#pragma once

namespace session {
class ControllerSession;
}

namespace traffic {

class TrafficRecord;

// Keeps in record every frame session sends and takes in, with its verdict, for as long as both
// live: the window's record and the command line's are filled the same way.
void recordSession(session::ControllerSession& session, TrafficRecord& record);

} // namespace traffic
