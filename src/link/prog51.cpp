/*
 * Drives the AT89S serial link over the Prog51 cable lines, with bytes carried as text. clockOut
 * sends by setting MOSI and pulsing SCK once per character. ReceiveHexByte raises SCK, samples
 * MISO and lowers SCK eight times, then turns the bits into two hex digits through the Nibbles and
 * Digits tables. ProgramEnable and ChipErase build on these steps and time their waits on the
 * shared Clock.
 */
#include "prog51.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace vesk {

namespace {

// Entry i is the 4-bit binary text of i, MSB first, so it pairs with Digits index by index: index
// 11 gives "1011" and 'B'.
constexpr std::string_view Nibbles[16] = {
    "0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
    "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111"};
constexpr std::string_view Digits = "0123456789ABCDEF";

constexpr std::string_view EnableBytes[3] = {"10101100", "01010011", "00000000"};
constexpr std::string_view EraseBytes[4] = {"10101100", "10000000", "00000000", "00000000"};
constexpr std::string_view EnableEcho = "69";

// The erase instruction cycle of the data sheet; no instruction may follow sooner.
constexpr int EraseSettleMs = 100;
// ChipErase sleeps EraseSettleMs, releases the target, then sleeps the remaining 400 ms, for 500
// ms in all.
constexpr int EraseTimeMs = 500;

bool isBitString(std::string_view bits)
{
    return bits.size() == 8 && std::all_of(bits.begin(), bits.end(), [](char c) { return c == '0' || c == '1'; });
}

} // namespace

std::string hexByte(int value)
{
    char text[8];
    // Only the low byte is printed: 0x1A3 gives "A3" and -1 gives "FF".
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

std::string hexAddress(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

void Prog51::Release()
{
    RstLow();
    EnableHigh();
}

// MOSI is set before each SCK pulse, so its level is already steady when SCK rises. Characters go
// out in order, so the first one is the MSB.
void Prog51::clockOut(std::string_view bits)
{
    for (char bit : bits) {
        if (bit == '1')
            MosiHigh();
        else
            MosiLow();
        SckHigh();
        SckLow();
    }
}

bool Prog51::SendBits(std::string_view bits)
{
    if (!isBitString(bits))
        return false;
    clockOut(bits);
    return true;
}

bool Prog51::SendHexByte(std::string_view hex)
{
    if (hex.size() != 2)
        return false;
    // Upper-casing first lets "a3" pass, since Digits holds only upper-case letters.
    const std::string high = HexDigitToBits(char(std::toupper(static_cast<unsigned char>(hex[0]))));
    const std::string low = HexDigitToBits(char(std::toupper(static_cast<unsigned char>(hex[1]))));
    // Both digits are checked before anything is clocked, so "G1" sends nothing.
    if (high.empty() || low.empty())
        return false;
    clockOut(high + low);
    return true;
}

std::string Prog51::ReceiveHexByte()
{
    std::string bits;
    bits.reserve(8);
    // Each bit is read while SCK is high and appended in order, so the first bit read becomes the
    // MSB.
    for (int i = 0; i < 8; ++i) {
        SckHigh();
        bits += ReadMiso();
        SckLow();
    }
    return BitsToHexByte(bits);
}

std::string Prog51::HexDigitToBits(char digit)
{
    const auto index = Digits.find(digit);
    return index == std::string_view::npos ? std::string() : std::string(Nibbles[index]);
}

std::string Prog51::BitsToHexDigit(std::string_view nibble)
{
    for (std::size_t i = 0; i < 16; ++i) {
        if (Nibbles[i] == nibble)
            return std::string(1, Digits[i]);
    }
    return {};
}

std::string Prog51::BitsToHexByte(std::string_view bits)
{
    if (bits.size() > 8) {
        if (onSystemError)
            onSystemError("Sistem Error !. Data tidak Valid.");
        return {};
    }
    // "10100011" splits into "1010" and "0011" and gives "A3". A 4-bit text gives only "A",
    // because its empty second half matches no entry.
    return BitsToHexDigit(bits.substr(0, 4)) + BitsToHexDigit(bits.substr(std::min<std::size_t>(4, bits.size())));
}

bool Prog51::sendProgrammingEnable()
{
    for (auto byte : EnableBytes)
        SendBits(byte);
    // The three enable bytes are clocked out as given and the fourth byte is clocked in. Only an
    // exact "69" counts as an answer.
    return ReceiveHexByte() == EnableEcho;
}

bool Prog51::ProgramEnable()
{
    // SCK is held low before the target is put in reset.
    SckLow();
    EnableLow();
    clock_.sleepMs(10);
    RstHigh();
    clock_.sleepMs(60);
    if (sendProgrammingEnable())
        return true;
    // One more try after a reset pulse; its echo is read too, so a chip that
    // never answers is reported instead of being programmed blindly.
    RstLow();
    clock_.sleepMs(60);
    RstHigh();
    clock_.sleepMs(60);
    return sendProgrammingEnable();
}

void Prog51::ChipErase()
{
    for (auto byte : EraseBytes)
        SendBits(byte);
    clock_.sleepMs(EraseSettleMs);
    Release();
    clock_.sleepMs(EraseTimeMs - EraseSettleMs);
}

} // namespace vesk
