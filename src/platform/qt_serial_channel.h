#pragma once
#include "platform/serial_channel.h"

#include <QSerialPort>

#include <memory>

namespace vesk {

// A serial port through Qt SerialPort, used in blocking mode from the thread that opens it
// (the Qt object is made there at open and goes at close, so jobs may run on a worker
// thread): its waits are real time. The port is locked against other programs while open.
class QtSerialChannel final : public SerialChannel {
public:
    QtSerialChannel() = default;
    ~QtSerialChannel() override { close(); }

    OpenResult open(const std::string& port, int baud) override;
    void close() override;
    bool isOpen() const override { return port_ && port_->isOpen(); }
    bool write(const std::uint8_t* data, std::size_t size) override;
    std::vector<std::uint8_t> readAvailable() override;
    bool waitForReadyRead(int timeoutMs) override;
    bool failed() const override { return failed_; }

    // The system's reason for the last failure (for logs; the user sees the client's texts).
    std::string errorText() const { return port_ ? port_->errorString().toStdString() : std::string(); }

private:
    void noteError();

    std::unique_ptr<QSerialPort> port_;
    bool failed_ = false;
};

} // namespace vesk
