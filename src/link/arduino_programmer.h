#pragma once
#include "arduino_isp.h"
#include "programmer.h"

namespace vesk {

// An Arduino running the ArduinoISP sketch as a programmer: the STK500 v1 client on a
// serial line. A job opens the port (which resets the board: its start-up is waited out),
// gets in step with the sketch and closes the port again; every chip instruction goes
// through universal. Pages go in one stream each: read through load address and read
// page, written as byte writes kept in flight back to back (the next command reaches
// the chip long after a byte's write cycle is over).
//
// Whatever fails (the port, the sketch, a chip that does not echo 69H on two tries) has
// left programming mode where the port still worked and closed the port, and throws
// PortError with the client's text saying what to check.
class ArduinoProgrammer final : public Programmer {
public:
    ArduinoProgrammer(SerialChannel& channel, Clock& clock, ArduinoIspSettings settings);

    Capabilities capabilities() const override { return {true, true}; }
    void open() override;
    void close() noexcept override;
    bool enterProgrammingMode() override;
    // A Chip Erase alone is not waited for: the chip services time the erase.
    std::uint8_t instruction(const Instruction& bytes) override;
    void release() override;
    Clock& clock() override { return isp_.clock(); }
    void readPage(int page, Page& data) override;
    void programPage(int page, const Page& data, Page& readBack) override;
    void writePage(int page, const Page& data) override;

    const ArduinoIsp& client() const { return isp_; }

private:
    // Throws the status's text unless it is Ok.
    static void check(ArduinoIspStatus status);

    ArduinoIsp isp_;
};

} // namespace vesk
