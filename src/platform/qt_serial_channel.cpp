/*
 * Implements SerialChannel over a QSerialPort that is made at each open and dropped at each close.
 * open maps Qt's error kinds to OpenResult and checks the device node's access rights where Qt's
 * error is ambiguous. write and waitForReadyRead block, and on failure pass Qt's error to
 * noteError. noteError marks the channel failed_ for hang-ups and I/O errors, so later writes and
 * waits return false until the next open.
 */
#include "qt_serial_channel.h"

#include <QFileInfo>

#include <unistd.h>

namespace vesk {
namespace {

// A single write of a pseudo-terminal or USB serial port completes in far less; this only
// bounds a port that stopped taking bytes.
constexpr int WriteTimeoutMs = 5000;

} // namespace

SerialChannel::OpenResult QtSerialChannel::open(const std::string& port, int baud)
{
    // Drops any earlier port, so each open starts with a fresh Qt object in the calling thread and
    // with failed_ cleared.
    close();
    failed_ = false;
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(QString::fromStdString(port));
    if (!port_->setBaudRate(baud) || !port_->setDataBits(QSerialPort::Data8) ||
        !port_->setParity(QSerialPort::NoParity) || !port_->setStopBits(QSerialPort::OneStop) ||
        !port_->setFlowControl(QSerialPort::NoFlowControl))
        return OpenResult::Failed;
    if (port_->open(QIODevice::ReadWrite))
        return OpenResult::Ok;
    // Qt may hold a bare name such as ttyACM0; access() needs a path, so such names get /dev/ put
    // in front.
    const std::string systemPath = QFileInfo(port_->portName()).isAbsolute()
                                       ? port_->portName().toStdString()
                                       : "/dev/" + port_->portName().toStdString();
    switch (port_->error()) {
    case QSerialPort::DeviceNotFoundError:
        return OpenResult::NotFound;
    case QSerialPort::OpenError: // already open in this very object: cannot happen after close()
        return OpenResult::Busy;
    case QSerialPort::PermissionError:
        // Qt reports a lock held by another program and a refused open() alike: the access
        // rights tell them apart.
        if (::access(systemPath.c_str(), F_OK) != 0)
            return OpenResult::NotFound;
        return ::access(systemPath.c_str(), R_OK | W_OK) == 0 ? OpenResult::Busy : OpenResult::NoAccess;
    default:
        // For any other error, a missing node still reports NotFound; otherwise the reason is only
        // Failed.
        return ::access(systemPath.c_str(), F_OK) == 0 ? OpenResult::Failed : OpenResult::NotFound;
    }
}

void QtSerialChannel::close()
{
    if (isOpen())
        port_->close();
    port_.reset();
}

bool QtSerialChannel::write(const std::uint8_t* data, std::size_t size)
{
    if (!isOpen() || failed_)
        return false;
    if (size == 0)
        return true;
    // Cleared so that noteError judges only this write's error, not one left from an earlier call.
    port_->clearError();
    if (port_->write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        noteError();
        return false;
    }
    // Blocks until Qt has handed every queued byte to the system; any wait that passes 5 s without
    // progress ends the write with false.
    while (port_->bytesToWrite() > 0) {
        if (!port_->waitForBytesWritten(WriteTimeoutMs)) {
            noteError();
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> QtSerialChannel::readAvailable()
{
    if (!isOpen())
        return {};
    const QByteArray bytes = port_->readAll();
    return {bytes.begin(), bytes.end()};
}

bool QtSerialChannel::waitForReadyRead(int timeoutMs)
{
    if (!isOpen() || failed_)
        return false;
    if (port_->bytesAvailable() > 0)
        return true;
    port_->clearError();
    // A zero or negative timeout becomes a 0 ms wait, which only checks for bytes already pending.
    if (port_->waitForReadyRead(timeoutMs > 0 ? timeoutMs : 0))
        return true;
    noteError();
    return false;
}

void QtSerialChannel::noteError()
{
    // Time-outs and other errors leave failed_ unset, so a later wait or write can still succeed.
    switch (port_->error()) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        failed_ = true;
        break;
    default:
        break;
    }
}

} // namespace vesk
