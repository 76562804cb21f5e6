// Telnet framing for a caller whose client speaks telnet (MARLO_LINE=telnet:N). The door sees only
// the caller's characters: every command (IAC sequence, option negotiation, subnegotiation) is
// taken out, and a CR followed by NUL or LF reads as one CR, which is how a telnet client sends
// its Enter key. Sent bytes are raw except that 0xFF is doubled.
//
// Negotiation is the least that keeps clients in character mode and never waiting: at the start
// the door offers WILL ECHO and WILL SUPPRESS-GO-AHEAD (the door echoes, the client sends each key
// at once). A request for ECHO, SUPPRESS-GO-AHEAD or BINARY is agreed to; every other option is
// refused (WONT / DONT). Answers follow the rule of RFC 1143: a request for a state already in
// effect gets no answer, so two parties can never loop. A request of our own that the client
// refuses is dropped without a reply.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace marlo::platform {

namespace telnet {
inline constexpr unsigned char kIac = 255;
inline constexpr unsigned char kDont = 254;
inline constexpr unsigned char kDo = 253;
inline constexpr unsigned char kWont = 252;
inline constexpr unsigned char kWill = 251;
inline constexpr unsigned char kSb = 250;
inline constexpr unsigned char kSe = 240;
inline constexpr unsigned char kBinary = 0;
inline constexpr unsigned char kEcho = 1;
inline constexpr unsigned char kSuppressGoAhead = 3;
}  // namespace telnet

class TelnetFilter {
 public:
  // The door's opening offers; call once when the session starts.
  std::string Greeting();

  // Takes bytes as read from the socket (a sequence may be split across calls). Appends the
  // caller's characters to `text` and the door's answers to `answers`.
  void Receive(std::string_view raw, std::string& text, std::string& answers);

 private:
  enum class Parse : std::uint8_t { Data, Command, Option, Sub, SubCommand };
  // Our side of an option; WantYes = offered, no answer yet.
  enum class Mine : std::uint8_t { No, WantYes, Yes };

  void Negotiate(unsigned char verb, unsigned char option, std::string& answers);

  Parse parse_ = Parse::Data;
  unsigned char verb_ = 0;
  bool afterCr_ = false;
  std::array<Mine, 256> mine_{};
  std::array<bool, 256> theirs_{};
};

// The bytes to send for `text`: 0xFF doubled, everything else as it is.
std::string TelnetEncode(std::string_view text);
// The bytes to send for `text` on a socket the BBS handed on (LineSetting::Negotiated): no 0xFF
// byte at all, since the far end may be the caller's own telnet client, which reads a lone 0xFF
// as a command, or a relay that doubles every 0xFF itself, so that a doubled one would arrive
// twice. Code page 437's 0xFF is a non-breaking blank and goes as a blank (0x20), which shows the
// same on either.
std::string EncodeForNegotiatedSocket(std::string_view text);

}  // namespace marlo::platform
