// The league's signatures: every packet is signed by the BBS that made it (Ed25519, through
// libsodium), and a receiver takes a packet only when the key of the BBS it names, as the
// league's members file holds it, verifies it. No cryptography is written here: this file holds
// libsodium's keys and calls, and the text forms of the keys.
//
// This BBS's key lives in MARLO.KEY in the door's folder: the 32-byte seed of the key pair in
// base64, in a file only its owner may read. It is made on first use (`marlo-sysop key`, or the
// first export), never sent anywhere; the public half goes to the other members as a line
// "ed25519:<base64> <BBS name>", the same line the members file holds.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/record_codec.h"

namespace marlo::sysop {

inline constexpr char kKeyFileName[] = "MARLO.KEY";
// The key a new key replaced, kept beside it (as private) so a replacement made by mistake can be
// undone by renaming it back.
inline constexpr char kOldKeyFileName[] = "MARLO.KEY.OLD";
inline constexpr char kPublicKeyPrefix[] = "ed25519:";

inline constexpr std::size_t kPublicKeySize = 32;
inline constexpr std::size_t kSignatureSize = 64;
using PublicKey = std::array<platform::Byte, kPublicKeySize>;
using Signature = std::array<platform::Byte, kSignatureSize>;

// libsodium started, before any call into it (an error when it cannot start).
void NeedSodium();

// A key pair; its secret half is wiped when it goes away.
class SigningKey {
 public:
  // From the 32-byte seed (the same seed gives the same pair).
  explicit SigningKey(std::span<const platform::Byte, 32> seed);
  ~SigningKey();
  SigningKey(const SigningKey&) = delete;
  SigningKey& operator=(const SigningKey&) = delete;
  SigningKey(SigningKey&& other) noexcept;
  SigningKey& operator=(SigningKey&&) = delete;

  // A new pair from the system's randomness.
  static SigningKey Generate();

  const PublicKey& Public() const { return public_; }
  Signature Sign(std::span<const platform::Byte> message) const;
  // The seed in the key file's text form.
  std::string SeedText() const;

 private:
  SigningKey() = default;
  std::array<platform::Byte, 64> secret_{};  // libsodium's secret key: seed and public key
  PublicKey public_{};
};

// A signature is Ed25519 over the BLAKE2b-512 digest of the message (personal string
// "MARLO league v2" and a zero byte), not over the message itself: the digest reads a large
// message at about twice the speed of the SHA-512 inside Ed25519.
// Whether `signature` over `message` was made by the secret half of `key`.
bool SignatureMatches(std::span<const platform::Byte> message, const Signature& signature,
                      const PublicKey& key);

// "ed25519:" and the key in base64 (44 characters).
std::string PublicKeyText(const PublicKey& key);
// The key of such a text; nullopt for anything else.
std::optional<PublicKey> ParsePublicKey(std::string_view text);

// The text of a key file holding `key`'s seed, and the key of such a text. A text that is not a
// key file raises 54 with what is wrong.
std::string KeyFileText(const SigningKey& key);
SigningKey ParseKeyFile(std::string_view text);

// This BBS's key from MARLO.KEY in the working directory, made there (readable by its owner only)
// when there is none; `made` tells which. A key file that anyone but its owner may read or write,
// or that belongs to another user, raises 70 with what to do: a secret others can read is no
// longer secret.
SigningKey LoadSigningKey(bool* made = nullptr);

// A new key pair in MARLO.KEY; the key it replaces (if any) is kept as MARLO.KEY.OLD.
SigningKey ReplaceSigningKey();

}  // namespace marlo::sysop
