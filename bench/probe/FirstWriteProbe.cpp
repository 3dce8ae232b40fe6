// The start baseline of the command line: a plain Qt Core program that opens the serial port it
// is given and writes one request, the controller's version asked for, then ends.
#include "link/Wire.h"

#include <QCoreApplication>
#include <QSerialPort>

constexpr int WrittenWithinMs = 2000;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    QSerialPort port(QString::fromLocal8Bit(argv[1]));
    port.setBaudRate(QSerialPort::Baud9600);
    if (!port.open(QIODevice::ReadWrite)) return 1;
    char frame[] = {wire::Stx, 0x01, char(0xA4), 0x00, wire::Etx, 0};
    for (std::size_t i = 0; i < sizeof frame - 1; ++i)
        frame[sizeof frame - 1] ^= frame[i];
    port.write(frame, sizeof frame);
    return port.waitForBytesWritten(WrittenWithinMs) ? 0 : 1;
}
