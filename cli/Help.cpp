/*
 * Builds the text that --help prints: a fixed usage, options and exit-code text, followed by one
 * line for each request site the console knows, so the list of sendable commands always matches
 * the table that send checks against.
 */
#include "cli/Invocation.h"

#include "cli/SendRules.h"
#include "link/RequestSites.h"

namespace cli {

QString helpText()
{
    // The command list is built first but appended last, so it prints after the exit codes.
    QString commands = QStringLiteral("\nCommands send knows:\n");
    // Each site prints as its command byte in upper-case hex and its name, e.g. command 164 prints
    // as "A4"; a site that changesController marks gets " (needs --yes)", the same rule
    // parseArguments applies before it allows a send.
    for (const RequestSite* site : sites::All)
        commands +=
            QStringLiteral("  %1  %2%3\n")
                .arg(QString::number(site->command, 16).toUpper(), QLatin1String(site->name),
                     changesController(*site) ? QStringLiteral(" (needs --yes)") : QString());
    // A raw string literal, so the line breaks and the column alignment stand exactly as typed;
    // keep the option column aligned by hand when adding a line.
    return QStringLiteral(
               R"(Usage: tunewright-cli COMMAND [options]
Reads, writes and verifies Corvan vend controllers on serial lines, many at once.

Commands:
  ports [--probe PORT...]        list the serial ports, by their stable names where they have
                                 one; --probe asks only the ports named for a controller's
                                 version and serial number at 9600 and 19200 baud
  info --port P                  version, serial number, MAC address, system status and mode
  read --port P -o FILE          read every setting into a profile (the window's profile file)
  write FILE --port P            write a profile, then read everything back and list each
                                 difference; --network writes the network settings too
                                 (otherwise they are left as they are); --no-verify reads
                                 nothing back
  verify FILE --port P           read every setting and compare it with the profile; writes
                                 nothing; --network compares the network settings too
  send --port P CMD [PAYLOAD]    send one request (CMD in hex, such as A4; PAYLOAD as text,
                                 or as hex bytes with --hex), take its one reply and print it;
                                 no further request follows. A command that changes the
                                 controller (a write, payout, restore) needs --yes

Options:
  --port PORT                    a controller's port; give it once for each controller
  --ports-from FILE              the ports, one a line ('#' starts a comment)
  --baud 9600|19200              the line's rate (default 19200)
  --timeout MS                   how long a reply may take (default 2000)
  --gap MS                       between a reply and the next request (default 10)
  --pace reply|tick              reply: the next request as soon as a reply is in (default);
                                 tick: one frame every 500 ms, as the window paces
  -o, --output FILE              read: the profile; with many ports a name with {serial} or
                                 {port} in it, or a folder ({serial}.json in it)
  --traffic FILE                 save every frame as the traffic window does, one file a port:
                                 with many ports a name with {port} or {serial}, or a folder
  --report FILE                  the summary as JSON, or CSV for a name ending in .csv
  --json                         info, read, verify, ports --probe: print the results as JSON
  -h, --help                     show this help and exit
  --version                      show the version and exit

Controllers are served in parallel, each on its own port; a failure on one never stops the
others, and a summary (port, serial number, result, differences, time) ends the output.
A reply that fails its checksum is asked for again twice; then its controller fails.

Exit codes (with many controllers, the highest of theirs):
  0  every controller did what was asked and nothing differs
  1  a setting differs from the profile
  2  bad usage: nothing was sent
  3  the profile file was refused (nothing was sent), or a file could not be written
  4  a port could not be opened, or went away
  5  a controller stopped answering, or answered what cannot be used
)") + commands;
}

} // namespace cli
