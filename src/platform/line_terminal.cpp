#include "platform/line_terminal.h"

#include <sys/ioctl.h>

#include "platform/error.h"

namespace marlo::platform {
namespace {

struct SpeedCode {
  std::int32_t Bits;
  speed_t Code;
};

constexpr SpeedCode kSpeeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

tcflag_t CharacterSize(int dataBits) {
  switch (dataBits) {
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    case 8:
      return CS8;
    default:
      RaiseError(kIllegalFunctionCall, "data bits " + std::to_string(dataBits));
  }
}

}  // namespace

termios DoorTerminalSettings(const termios& current, const LineOptions& options, bool modemLines) {
  termios t = current;
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                      IUCLC | IXON | IXOFF | IXANY);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag |= CREAD;
  t.c_cflag &= ~static_cast<tcflag_t>(HUPCL | CRTSCTS);
  if (modemLines) t.c_cflag |= CLOCAL;
  if (options.Flow & 1) t.c_iflag |= IXON | IXOFF;
  if (options.Flow & 2) t.c_cflag |= CRTSCTS;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;

  if (options.DataBits != 0) {
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE);
    t.c_cflag |= CharacterSize(options.DataBits);
  }
  switch (options.Parity) {
    case 0:
      break;
    case 'N':
    case 'n':
      t.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD);
      break;
    case 'E':
    case 'e':
      t.c_cflag |= PARENB;
      t.c_cflag &= ~static_cast<tcflag_t>(PARODD);
      break;
    case 'O':
    case 'o':
      t.c_cflag |= PARENB | PARODD;
      break;
    default:
      RaiseError(kIllegalFunctionCall, "parity " + std::to_string(options.Parity));
  }
  if (options.Speed != 0) {
    const SpeedCode* found = nullptr;
    for (const SpeedCode& s : kSpeeds)
      if (s.Bits == options.Speed) found = &s;
    if (found == nullptr)
      RaiseError(kIllegalFunctionCall, "speed " + std::to_string(options.Speed));
    cfsetispeed(&t, found->Code);
    cfsetospeed(&t, found->Code);
  }
  return t;
}

termios RestoredTerminalSettings(const termios& found) {
  termios t = found;
  t.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
  return t;
}

std::optional<int> ReadModemLines(int fd) {
  int bits = 0;
  if (ioctl(fd, TIOCMGET, &bits) != 0) return std::nullopt;
  return bits;
}

}  // namespace marlo::platform
