#include "platform/line_telnet.h"

namespace marlo::platform {
namespace {

using namespace telnet;

bool WeAgreeToDo(unsigned char option) {
  return option == kEcho || option == kSuppressGoAhead || option == kBinary;
}

bool WeAgreeToTheirs(unsigned char option) {
  return option == kSuppressGoAhead || option == kBinary;
}

void Say(std::string& answers, unsigned char verb, unsigned char option) {
  answers += static_cast<char>(kIac);
  answers += static_cast<char>(verb);
  answers += static_cast<char>(option);
}

}  // namespace

std::string TelnetFilter::Greeting() {
  std::string offers;
  for (unsigned char option : {kEcho, kSuppressGoAhead}) {
    if (mine_[option] != Mine::No) continue;
    mine_[option] = Mine::WantYes;
    Say(offers, kWill, option);
  }
  return offers;
}

void TelnetFilter::Negotiate(unsigned char verb, unsigned char option, std::string& answers) {
  Mine& mine = mine_[option];
  bool& theirs = theirs_[option];
  switch (verb) {
    case kDo:
      if (mine == Mine::WantYes) {
        mine = Mine::Yes;
      } else if (mine == Mine::No) {
        if (WeAgreeToDo(option)) {
          mine = Mine::Yes;
          Say(answers, kWill, option);
        } else {
          Say(answers, kWont, option);
        }
      }
      break;
    case kDont:
      if (mine == Mine::Yes) Say(answers, kWont, option);
      mine = Mine::No;
      break;
    case kWill:
      if (!theirs) {
        if (WeAgreeToTheirs(option)) {
          theirs = true;
          Say(answers, kDo, option);
        } else {
          Say(answers, kDont, option);
        }
      }
      break;
    case kWont:
      if (theirs) {
        theirs = false;
        Say(answers, kDont, option);
      }
      break;
    default:
      break;
  }
}

void TelnetFilter::Receive(std::string_view raw, std::string& text, std::string& answers) {
  for (char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    switch (parse_) {
      case Parse::Data:
        if (byte == kIac) {
          parse_ = Parse::Command;
        } else if (afterCr_ && (byte == 0 || byte == '\n')) {
          afterCr_ = false;
        } else {
          text += c;
          afterCr_ = byte == '\r';
        }
        break;
      case Parse::Command:
        if (byte == kIac) {  // a doubled 0xFF is one data byte
          text += c;
          afterCr_ = false;
          parse_ = Parse::Data;
        } else if (byte >= kWill && byte <= kDont) {
          verb_ = byte;
          parse_ = Parse::Option;
        } else if (byte == kSb) {
          parse_ = Parse::Sub;
        } else {  // NOP, GA, AYT, BRK, a stray SE and anything unknown: dropped
          parse_ = Parse::Data;
        }
        break;
      case Parse::Option:
        Negotiate(verb_, byte, answers);
        parse_ = Parse::Data;
        break;
      case Parse::Sub:  // the option and its parameters are skipped, IAC IAC included
        if (byte == kIac) parse_ = Parse::SubCommand;
        break;
      case Parse::SubCommand:
        parse_ = byte == kSe ? Parse::Data : Parse::Sub;
        break;
    }
  }
}

std::string TelnetEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (static_cast<unsigned char>(c) == kIac) out += c;
  }
  return out;
}

std::string EncodeForNegotiatedSocket(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) == kIac) c = ' ';
  return out;
}

}  // namespace marlo::platform
