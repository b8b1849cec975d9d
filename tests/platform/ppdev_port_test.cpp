// The ppdev port against recorded system calls: which ioctl each register access
// becomes, the claim around a job, the values put back at close, and failures.
#include "platform/ppdev_port.h"
#include "recording_ppdev.h"

#include <gtest/gtest.h>

using namespace vesk;
using Calls = std::vector<std::string>;

TEST(PpdevPort, RegistersMapOntoTheirIoctlsWithinAClaim)
{
    // The recorder answers PPRDATA with 0x5A and PPRCONTROL with 0x0C, so those are the values
    // open reads and closing later writes back.
    test::RecordingPpdev ppdev;
    std::string error;
    auto port = PpdevPort::open("/dev/parport0", &error, ppdev);
    ASSERT_TRUE(port) << error;
    EXPECT_EQ(ppdev.calls, (Calls{"open /dev/parport0", "PPCLAIM", "PPRDATA", "PPRCONTROL", "PPRELEASE"}))
        << "claimed once to prove the port, then shared again";

    ppdev.calls.clear();
    port->claim();
    port->write(DataPort, 0xA5);
    ppdev.status = 0x40;
    EXPECT_EQ(port->read(StatusPort), 0x40) << "status bit 6 is MISO";
    ppdev.status = 0x00;
    EXPECT_EQ(port->read(StatusPort), 0x00);
    port->write(ControlPort, 0x24); // data lines in, nInit high
    port->write(ControlPort, 0xFF);
    port->write(ControlPort, 0x04);
    port->unclaim();
    // A control write is split in two: bit 5 (0x20) goes to PPDATADIR as 1 or 0, and only the low
    // four bits go to PPWCONTROL. So 0x24 gives 1 and 04, 0xFF gives 1 and 0F, and 0x04 gives 0
    // and 04.
    EXPECT_EQ(ppdev.calls, (Calls{"PPCLAIM", "PPWDATA=A5", "PPRSTATUS", "PPRSTATUS", "PPDATADIR=1", "PPWCONTROL=04",
                                  "PPDATADIR=1", "PPWCONTROL=0F", "PPDATADIR=0", "PPWCONTROL=04", "PPRELEASE"}));

    ppdev.calls.clear();
    // Destroying the port after unclaim() still takes the port again to restore the registers,
    // then releases it and closes the descriptor.
    port.reset();
    EXPECT_EQ(ppdev.calls, (Calls{"PPCLAIM", "PPWDATA=5A", "PPDATADIR=0", "PPWCONTROL=0C", "PPRELEASE", "close"}))
        << "the data and control values found at open are put back";
}

TEST(PpdevPort, FailuresAreReportedNeverReadAsValues)
{
    // Open issues only PPCLAIM, PPRDATA, PPRCONTROL and PPRELEASE, so a failing PPCLAIM or
    // PPRCONTROL stops open. PPRSTATUS, PPWDATA and PPDATADIR only come up once the port is used.
    const struct {
        const char* failing;
        bool opens;
    } cases[] = {{"PPCLAIM", false}, {"PPRCONTROL", false}, {"PPRSTATUS", true}, {"PPWDATA", true}, {"PPDATADIR", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        test::RecordingPpdev ppdev;
        ppdev.failing = c.failing;
        std::string error;
        auto port = PpdevPort::open("/dev/parport1", &error, ppdev);
        if (!c.opens) {
            EXPECT_FALSE(port);
            EXPECT_EQ(error, std::string("Port paralel /dev/parport1 gagal (") + c.failing + "): Input/output error");
            // A failed open still closes the descriptor it got.
            EXPECT_EQ(ppdev.calls.back(), "close");
            continue;
        }
        ASSERT_TRUE(port) << error;
        port->claim();
        // Each case's failing call lies in one of these three accesses (PPDATADIR in the control
        // write), so the first one to fail throws and the rest never run.
        try {
            port->read(StatusPort);
            port->write(DataPort, 0x12);
            port->write(ControlPort, 0x04);
            ADD_FAILURE() << "no failure reported";
        } catch (const PortError& failure) {
            EXPECT_EQ(std::string(failure.what()),
                      std::string("Port paralel /dev/parport1 gagal (") + c.failing + "): Input/output error");
        }
    }

    test::RecordingPpdev missing;
    // The recorder's open returns -ENOENT. This error names only the device, without the prefix
    // and call name that ioctl failures carry.
    missing.openError = ENOENT;
    std::string error;
    EXPECT_FALSE(PpdevPort::open("/dev/parport9", &error, missing));
    EXPECT_EQ(error, "/dev/parport9: No such file or directory");
}
