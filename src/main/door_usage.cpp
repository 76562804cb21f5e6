#include "main/door_usage.h"

#include "platform/version.h"

namespace marlo::mainseq {
namespace {

constexpr const char* kDoorHelp =
    "usage: marlo CONFIG [LOCAL] [/FD] [/n] [%IRQ%]\n"
    "       marlo --help | --version\n"
    "\n"
    "MARLO POKER, a six-card draw-and-discard game for one caller of a bulletin-board\n"
    "system. The BBS runs it for each caller in the door's directory, where its shared\n"
    "files are, naming the node's configuration file.\n"
    "\n"
    "  CONFIG  the node's configuration file: line 1 names the drop file the BBS writes\n"
    "          (DOOR32.SYS, DOOR.SYS, DORINFOx.DEF, PCBOARD.SYS ...), the lines after it\n"
    "          the BBS's name, the sysop and the game ('marlo-sysop check CONFIG' shows\n"
    "          what the door reads from each)\n"
    "  LOCAL   a visit at this console, with no drop file and no caller's line\n"
    "  /FD     the old FOSSIL switch: a line that does not open is reported and the\n"
    "          visit goes on at the console\n"
    "  /n      an IRQ number: the two characters after the slash (/7), recorded and\n"
    "          otherwise unused\n"
    "  %IRQ%   the IRQ number from the environment variable IRQ\n"
    "The switches are words of their own, in any case, anywhere after CONFIG.\n"
    "\n"
    "environment:\n"
    "  MARLO_LINE         the caller's line: stdio, fd:N, telnet:N, tcp:HOST:PORT or a\n"
    "                     device's path (unset: what DOOR32.SYS says, else the COM port)\n"
    "  MARLO_CHARSET      the caller's terminal: cp437 (unset), utf8 or auto\n"
    "  MARLO_SYSOP_KEYS   1: this console is the sysop's, so the sysop's keys that act\n"
    "                     on the caller, the BBS or the machine work (F5's shell too);\n"
    "                     MARLO_SYSOP_SHELL=1 counts the same\n"
    "  PCBDAT             PCBoard's PCBOARD.DAT, for PCBOARD.SYS and USERS.SYS\n"
    "  PCBDRIVE, PCBDIR, PCBNODE, WCNODEID\n"
    "                     what %PCBDRIVE% ... on configuration line 1 stand for\n"
    "  MARLO_TEST_CLOCK, MARLO_TEST_IDLE_SKIP, MARLO_TEST_SEED, MARLO_TEST_FAIL\n"
    "                     the tests' seams (see the README)\n"
    "\n"
    "exit status: 0 the caller went back to the BBS, 2 a failure (logged in HINGES.ERR)\n"
    "or a start-up stop (no configuration file named, an unknown drop file), 4\n"
    "PCBOARD.SYS too short.\n"
    "\n"
    "The configuration's lines, the BBS recipes and the files the door keeps: marlo(6)\n"
    "and the README. The sysop's tools: marlo-sysop(8).\n";

}  // namespace

std::optional<std::string> DoorInformationRequest(const std::vector<std::string>& args) {
  if (args.size() != 1) return std::nullopt;
  if (args[0] == "--help" || args[0] == "-h") return kDoorHelp;
  if (args[0] == "--version") {
    return "marlo (MARLO POKER) " + std::string(platform::kDoorVersion) + "\n";
  }
  return std::nullopt;
}

}  // namespace marlo::mainseq
