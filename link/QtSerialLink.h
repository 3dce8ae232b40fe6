#pragma once

#include "link/LineErrorCounts.h"
#include "link/SerialLink.h"

#include <QSerialPort>

// The production port: QSerialPort at 8 data bits, no parity, one stop bit.
class QtSerialLink : public SerialLink {
    Q_OBJECT
public:
    explicit QtSerialLink(QObject* parent = nullptr);

    QString portName() const override;
    void setPortName(const QString& name) override;
    int baudRate() const override;
    void setBaudRate(int baud) override;
    bool setActive(bool active) override;
    bool isActive() const override;
    QString errorText() const override;
    void purge() override;
    bool write(const QByteArray& bytes) override;

protected:
    // The port's line error counts now; none where the driver keeps none.
    virtual std::optional<LineErrorCounts> lineErrorCounts() const;

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    bool lineErrorsGrew();
    void fail(const QString& reason);

    QSerialPort port_;
    std::optional<LineErrorCounts> lastCounts_; // as read at the open or the last arrival
    QString name_;
    int baud_ = 19200;
};
