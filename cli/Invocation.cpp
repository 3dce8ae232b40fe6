/*
 * Turns the program's arguments into a checked Invocation. --help and --version anywhere in the
 * list win outright; otherwise the first argument must name a command, and the rest are split into
 * options and positional words. Each option is looked up in a table that says whether it takes a
 * value and which commands it goes with. Per-command checks on the positional words then follow,
 * and finally cross-checks on ports and output paths. The first mistake found ends the parse with
 * no invocation and a one-line *error.
 */
#include "cli/Invocation.h"

#include "cli/SendRules.h"
#include "files/RegularFile.h"
#include "link/CommandNames.h"
#include "link/RequestSites.h"
#include "link/Wire.h"

#include <QDir>
#include <QFileInfo>
#include <array>

namespace cli {
namespace {

using Command = Invocation::Command;

// Names are matched exactly and case-sensitively against the first argument.
struct CommandName {
    const char* name;
    Command command;
};
constexpr std::array<CommandName, 6> Commands{{
    {"ports", Command::Ports},
    {"info", Command::Info},
    {"read", Command::Read},
    {"write", Command::Write},
    {"verify", Command::Verify},
    {"send", Command::Send},
}};

// Which commands an option belongs to; an option given to another is a mistake.
struct OptionUse {
    const char* name;
    bool takesValue;
    std::initializer_list<Command> commands; // empty: every command that talks to controllers
};
// takesValue decides whether the value comes from "--name=value" or from the next argument.
// Entries with an empty list exclude ports, so only --timeout and --report, which list Ports, are
// accepted by ports (with --probe).
const OptionUse Options[] = {
    {"--port", true, {}},
    {"--ports-from", true, {}},
    {"--baud", true, {}},
    {"--timeout",
     true,
     {Command::Ports, Command::Info, Command::Read, Command::Write, Command::Verify,
      Command::Send}},
    {"--gap", true, {}},
    {"--pace", true, {}},
    {"--traffic", true, {}},
    {"--report",
     true,
     {Command::Ports, Command::Info, Command::Read, Command::Write, Command::Verify,
      Command::Send}},
    {"--json", false, {Command::Ports, Command::Info, Command::Read, Command::Verify}},
    {"--output", true, {Command::Read}},
    {"--network", false, {Command::Write, Command::Verify}},
    {"--no-verify", false, {Command::Write}},
    {"--yes", false, {Command::Send}},
    {"--hex", false, {Command::Send}},
    {"--probe", false, {Command::Ports}},
};

// Linear search by exact name; nullptr for an unknown option, which the parser reports.
const OptionUse* findOption(const QString& name)
{
    for (const OptionUse& option : Options)
        if (name == QLatin1String(option.name)) return &option;
    return nullptr;
}

// An empty list means every command except Ports.
bool appliesTo(const OptionUse& option, Command command)
{
    if (option.commands.size() == 0) return command != Command::Ports;
    return std::find(option.commands.begin(), option.commands.end(), command) !=
           option.commands.end();
}

// toInt fails on empty text, non-digits or overflow. For example, "2000" with 1..600000 gives
// 2000, while "0" as a timeout gives none.
std::optional<int> wholeNumber(const QString& text, int min, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max) return std::nullopt;
    return value;
}

// A file name or a folder that can take many controllers: a pattern with {serial} or {port}, or
// a folder that exists.
bool namesEachController(const QString& path)
{
    return path.contains(QLatin1String("{serial}")) || path.contains(QLatin1String("{port}")) ||
           QFileInfo(path).isDir();
}

// Lines are appended to *ports, so ports from a file and from --port keep their command-line
// order. trimmed also drops a trailing '\r', so CRLF files work. Only a '#' at the start of a line
// makes it a comment.
bool readPortsFile(const QString& path, QStringList* ports, QString* error)
{
    const std::optional<QByteArray> bytes =
        files::readRegularFile(path, 1 << 20, QStringLiteral("a list of ports"), error);
    if (!bytes) return false;
    for (const QByteArray& line : bytes->split('\n')) {
        const QString port = QString::fromUtf8(line).trimmed();
        if (!port.isEmpty() && !port.startsWith(u'#')) *ports << port;
    }
    return true;
}

// The hex bytes of text such as "01 2f" or "012F"; none when it is not that.
std::optional<QByteArray> hexPayload(const QString& text)
{
    // Only spaces are dropped, so "01 2f" becomes "012f" and then the bytes 0x01 0x2F. An odd
    // digit count is refused, and empty text gives an empty payload.
    QString digits = text;
    digits.remove(u' ');
    if (digits.size() % 2 != 0) return std::nullopt;
    for (const QChar c : digits)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c)) return std::nullopt;
    return QByteArray::fromHex(digits.toLatin1());
}

// "A4", "a4", "0xA4" or "A4h" as a command byte of the table of commands.
std::optional<std::uint8_t> commandByte(QString text, QString* error)
{
    // "0xA4" and "A4h" both become "A4" before the hex check. Exactly one byte must remain, so
    // "0A4" (odd) and empty text are refused.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) text = text.mid(2);
    if (text.endsWith(u'h', Qt::CaseInsensitive)) text.chop(1);
    const std::optional<QByteArray> bytes = hexPayload(text);
    if (!bytes || bytes->size() != 1) {
        *error =
            QStringLiteral("\"%1\" is not a command byte: give it in hex, such as A4").arg(text);
        return std::nullopt;
    }
    const auto command = static_cast<std::uint8_t>(bytes->at(0));
    // Only bytes with a request site may be sent; the error names the byte through
    // commands::label.
    if (!sites::find(command)) {
        *error = QStringLiteral("%1 is not a command this console knows; \"tunewright-cli "
                                "--help\" lists them")
                     .arg(QString::fromStdString(commands::label(command)));
        return std::nullopt;
    }
    return command;
}

} // namespace

std::optional<Invocation> parseArguments(const QStringList& arguments, QString* error)
{
    Invocation run;
    // Checked before the command name, so "write --help" prints help whatever else is wrong, even
    // when --help was meant as an option's value.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        run.command = Command::Help;
        return run;
    }
    if (arguments.contains(QLatin1String("--version"))) {
        run.command = Command::Version;
        return run;
    }
    if (arguments.isEmpty()) {
        *error = QStringLiteral("no command given");
        return std::nullopt;
    }
    const auto named = std::find_if(Commands.begin(), Commands.end(), [&](const CommandName& c) {
        return arguments.first() == QLatin1String(c.name);
    });
    if (named == Commands.end()) {
        *error = QStringLiteral("\"%1\" is not a command").arg(arguments.first());
        return std::nullopt;
    }
    run.command = named->command;

    QStringList positional;
    bool probing = false;
    for (int i = 1; i < arguments.size(); ++i) {
        QString name = arguments[i];
        QString value;
        // Only "--…" and "-o" forms are options. Any other word, including a single-dash one such
        // as "-x", is positional, and "--" makes everything after it positional.
        const bool optionLike = name.startsWith(QLatin1String("--")) ||
                                name == QLatin1String("-o") ||
                                name.startsWith(QLatin1String("-o="));
        if (!optionLike || name == QLatin1String("--")) {
            if (name == QLatin1String("--")) {
                positional += arguments.mid(i + 1);
                break;
            }
            positional << name;
            continue;
        }
        // "-o x" and "-o=x" become "--output x" and "--output=x", so they are checked as --output.
        if (name == QLatin1String("-o") || name.startsWith(QLatin1String("-o=")))
            name.replace(0, 2, QStringLiteral("--output"));
        const qsizetype equals = name.indexOf(u'=');
        // An inline value may be empty: "--port=" adds an empty port name.
        const bool inlineValue = equals > 0;
        if (inlineValue) {
            value = name.mid(equals + 1);
            name = name.left(equals);
        }
        const OptionUse* option = findOption(name);
        if (!option) {
            *error = QStringLiteral("%1 is not an option").arg(name);
            return std::nullopt;
        }
        if (!appliesTo(*option, run.command)) {
            *error = QStringLiteral("%1 does not go with %2").arg(name, arguments.first());
            return std::nullopt;
        }
        // The next argument is taken as the value even if it looks like an option, so "--port
        // --baud" names a port "--baud".
        if (option->takesValue && !inlineValue) {
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("%1 needs a value").arg(name);
                return std::nullopt;
            }
            value = arguments[++i];
        } else if (!option->takesValue && inlineValue) {
            *error = QStringLiteral("%1 takes no value").arg(name);
            return std::nullopt;
        }

        // --port and --ports-from accumulate; every other option given twice keeps its last value.
        if (name == QLatin1String("--port")) {
            run.ports << value;
        } else if (name == QLatin1String("--ports-from")) {
            QString why;
            if (!readPortsFile(value, &run.ports, &why)) {
                *error = QStringLiteral("--ports-from %1: %2").arg(value, why);
                return std::nullopt;
            }
        } else if (name == QLatin1String("--baud")) {
            if (value != QLatin1String("9600") && value != QLatin1String("19200")) {
                *error = QStringLiteral("--baud is 9600 or 19200, not %1").arg(value);
                return std::nullopt;
            }
            run.baud = value.toInt();
        } else if (name == QLatin1String("--timeout") || name == QLatin1String("--gap")) {
            const bool timeout = name == QLatin1String("--timeout");
            // A timeout must be at least 1 ms and a gap may be 0; both are capped at 600000 ms.
            const std::optional<int> ms = wholeNumber(value, timeout ? 1 : 0, 600'000);
            if (!ms) {
                *error = QStringLiteral("%1 is a number of milliseconds (%2 to 600000), not %3")
                             .arg(name, timeout ? QStringLiteral("1") : QStringLiteral("0"), value);
                return std::nullopt;
            }
            (timeout ? run.timeout : run.gap) = std::chrono::milliseconds(*ms);
        } else if (name == QLatin1String("--pace")) {
            if (value != QLatin1String("reply") && value != QLatin1String("tick")) {
                *error = QStringLiteral("--pace is reply or tick, not %1").arg(value);
                return std::nullopt;
            }
            run.tickPace = value == QLatin1String("tick");
        } else if (name == QLatin1String("--traffic")) {
            run.traffic = value;
        } else if (name == QLatin1String("--report")) {
            run.report = value;
        } else if (name == QLatin1String("--output")) {
            run.output = value;
        } else if (name == QLatin1String("--json")) {
            run.json = true;
        } else if (name == QLatin1String("--network")) {
            run.network = true;
        } else if (name == QLatin1String("--no-verify")) {
            run.verify = false;
        } else if (name == QLatin1String("--yes")) {
            run.yes = true;
        } else if (name == QLatin1String("--hex")) {
            run.hex = true;
        } else if (name == QLatin1String("--probe")) {
            probing = true;
        }
    }

    // A later copy is found by searching from i+1. Names compare exactly, so "COM3" and "com3"
    // count as different ports.
    for (int i = 0; i < run.ports.size(); ++i)
        if (run.ports.indexOf(run.ports[i], i + 1) > 0) {
            *error = QStringLiteral("the port %1 is named twice").arg(run.ports[i]);
            return std::nullopt;
        }

    // Too many words names the first extra one: "send A4 x y" has max 2, so the error quotes "y".
    const auto expectPositional = [&](int min, int max, const char* what) {
        if (positional.size() >= min && positional.size() <= max) return true;
        *error = positional.size() < min
                     ? QStringLiteral("%1 needs %2").arg(arguments.first(), QLatin1String(what))
                     : QStringLiteral("\"%1\" is not understood here").arg(positional[max]);
        return false;
    };
    switch (run.command) {
    case Command::Ports:
        // ports returns here, needing no --port. Without --probe, a timeout is detected only by
        // differing from the default, so "--timeout 2000" passes.
        if (probing) {
            if (positional.isEmpty()) {
                *error = QStringLiteral("--probe needs the ports to ask");
                return std::nullopt;
            }
            run.probePorts = positional;
        } else if (!expectPositional(0, 0, "")) {
            return std::nullopt;
        } else if (run.json || !run.report.isEmpty() || run.timeout != DefaultTimeout) {
            *error = QStringLiteral("--json, --report and --timeout go with ports --probe only");
            return std::nullopt;
        }
        return run;
    case Command::Info:
    case Command::Read:
        if (!expectPositional(0, 0, "")) return std::nullopt;
        break;
    case Command::Write:
    case Command::Verify:
        // Exactly one positional word: the profile file.
        if (!expectPositional(1, 1, "a profile file")) return std::nullopt;
        run.profile = positional.first();
        break;
    case Command::Send: {
        // The command byte, then an optional payload; --hex with no payload changes nothing.
        if (!expectPositional(1, 2, "a command byte")) return std::nullopt;
        const std::optional<std::uint8_t> command = commandByte(positional.first(), error);
        if (!command) return std::nullopt;
        run.sendCommand = *command;
        if (positional.size() == 2) {
            if (run.hex) {
                const std::optional<QByteArray> bytes = hexPayload(positional[1]);
                if (!bytes) {
                    *error = QStringLiteral("\"%1\" is not hex bytes").arg(positional[1]);
                    return std::nullopt;
                }
                run.sendPayload = *bytes;
            } else {
                // Without --hex the payload is the text's UTF-8 bytes.
                run.sendPayload = positional[1].toUtf8();
            }
        }
        // The limit applies to hex and text payloads alike.
        if (run.sendPayload.size() > static_cast<qsizetype>(wire::MaxPayloadLength)) {
            *error = QStringLiteral("the payload is %1 bytes long; a frame holds at most %2")
                         .arg(run.sendPayload.size())
                         .arg(wire::MaxPayloadLength);
            return std::nullopt;
        }
        // find cannot come back empty here, since commandByte already refused unknown bytes.
        const RequestSite& site = *sites::find(run.sendCommand);
        if (changesController(site) && !run.yes) {
            *error = QStringLiteral("%1 changes the controller: add --yes to send it")
                         .arg(QString::fromStdString(commands::label(run.sendCommand)));
            return std::nullopt;
        }
        break;
    }
    case Command::Help:
    case Command::Version:
        return run;
    }

    // Every command that reaches here talks to controllers and needs at least one port.
    if (run.ports.isEmpty()) {
        *error = QStringLiteral("%1 needs a port: --port PORT").arg(arguments.first());
        return std::nullopt;
    }
    if (run.command == Command::Read && run.output.isEmpty()) {
        *error = QStringLiteral("read needs -o FILE, the profile to write");
        return std::nullopt;
    }
    // A trailing '/' means a folder, and that folder must already exist; an empty path passes.
    for (const QString* path : {&run.output, &run.traffic})
        if (path->endsWith(u'/') && !QFileInfo(*path).isDir()) {
            *error = QStringLiteral("the folder %1 does not exist").arg(*path);
            return std::nullopt;
        }
    // With several ports, one fixed file would be shared by every controller, so read's output and
    // --traffic must contain {serial} or {port}, or be an existing folder (with or without a
    // trailing '/').
    const bool many = run.ports.size() > 1;
    if (many && run.command == Command::Read && !namesEachController(run.output)) {
        *error = QStringLiteral("with many ports, -o needs {serial} or {port} in its name, or a "
                                "folder");
        return std::nullopt;
    }
    if (many && !run.traffic.isEmpty() && !namesEachController(run.traffic)) {
        *error = QStringLiteral("with many ports, --traffic needs {serial} or {port} in its name, "
                                "or a folder");
        return std::nullopt;
    }
    return run;
}

} // namespace cli
