#include "sysop/league_keys.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text_field.h"

namespace marlo::sysop {
namespace {

using platform::Byte;

constexpr char kSeedPrefix[] = "ed25519-seed:";
constexpr std::size_t kSeedSize = crypto_sign_SEEDBYTES;
constexpr std::size_t kMostKeyFileBytes = 4096;
static_assert(crypto_sign_PUBLICKEYBYTES == kPublicKeySize);
static_assert(crypto_sign_BYTES == kSignatureSize);
static_assert(crypto_sign_SECRETKEYBYTES == 64);

// What a signature signs: the BLAKE2b-512 digest of the message, made with this personal string
// so that a digest of anything else can never stand for a league message's. The digest reads the
// message about twice as fast as Ed25519's own SHA-512 over it, which counts on a packet of
// megabytes.
constexpr std::size_t kDigestSize = crypto_generichash_blake2b_BYTES_MAX;
constexpr Byte kDigestPersonal[crypto_generichash_blake2b_PERSONALBYTES] = {
    'M', 'A', 'R', 'L', 'O', ' ', 'l', 'e', 'a', 'g', 'u', 'e', ' ', 'v', '2', 0};
static_assert(kDigestSize == 64);

std::array<Byte, kDigestSize> Digest(std::span<const Byte> message) {
  std::array<Byte, kDigestSize> digest{};
  crypto_generichash_blake2b_salt_personal(digest.data(), digest.size(), message.data(),
                                           message.size(), nullptr, 0, nullptr, kDigestPersonal);
  return digest;
}


std::string Base64(std::span<const Byte> bytes) {
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.find('\0'));
  return text;
}

// Exactly `out.size()` bytes in base64 and nothing else.
bool FromBase64(std::string_view text, std::span<Byte> out) {
  NeedSodium();
  std::size_t length = 0;
  const char* end = nullptr;
  return sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length,
                           &end, sodium_base64_VARIANT_ORIGINAL) == 0 &&
         length == out.size() && end == text.data() + text.size();
}

// The key file's bytes, when it is a private regular file of ours.
std::string ReadPrivateFile(const char* name) {
  const int fd = ::open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) platform::RaiseSystemError(errno, name);
  struct stat st {};
  std::string text(kMostKeyFileBytes + 1, '\0');
  ssize_t got = -1;
  const bool stated = ::fstat(fd, &st) == 0;
  const int statError = errno;
  if (stated && S_ISREG(st.st_mode) && (st.st_mode & 077) == 0 && st.st_uid == ::geteuid()) {
    got = ::read(fd, text.data(), text.size());
  }
  const int readError = errno;
  ::close(fd);
  if (!stated) platform::RaiseSystemError(statError, name);
  if (!S_ISREG(st.st_mode)) {
    platform::RaiseError(platform::kBadFileMode, std::string(name) + " is not a regular file");
  }
  if (st.st_uid != ::geteuid()) {
    platform::RaiseError(platform::kPermissionDenied,
                         std::string(name) +
                             " belongs to another user: the league key must be the sysop "
                             "account's own (run marlo-sysop as the user that owns it)");
  }
  if ((st.st_mode & 077) != 0) {
    const std::string mode = platform::ModeText(st.st_mode);
    platform::RaiseError(
        platform::kPermissionDenied,
        std::string(name) + " may be read by others (mode " + mode +
            "): only its owner may read it. Run chmod 600 " + name +
            "; if anyone else may have read it, make a new key (marlo-sysop key --new) and hand "
            "the new key line to the league");
  }
  if (got < 0) platform::RaiseSystemError(readError, name);
  if (static_cast<std::size_t>(got) > kMostKeyFileBytes) {
    platform::RaiseError(platform::kBadFileMode, std::string(name) + " is too long for a key file");
  }
  text.resize(static_cast<std::size_t>(got));
  return text;
}

void SyncDirectory() {
  const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// Writes `text` into a new private file and returns its name: the key is never readable by
// others, not even for a moment.
std::string WritePrivateTemporary(const std::string& text) {
  const std::string temp = std::string(".") + kKeyFileName + "." + std::to_string(::getpid()) + ".tmp";
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) platform::RaiseSystemError(errno, kKeyFileName);
  errno = 0;
  const bool written = ::fchmod(fd, 0600) == 0 &&
                       ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                       ::fsync(fd) == 0;
  const int error = errno == 0 ? ENOSPC : errno;
  if (::close(fd) != 0 || !written) {
    ::unlink(temp.c_str());
    platform::RaiseSystemError(error, kKeyFileName);
  }
  return temp;
}

}  // namespace

void NeedSodium() {
  static const int ready = sodium_init();
  if (ready < 0) platform::RaiseError(platform::kDeviceUnavailable, "libsodium did not start");
}

SigningKey::SigningKey(std::span<const Byte, 32> seed) {
  NeedSodium();
  crypto_sign_seed_keypair(public_.data(), secret_.data(), seed.data());
}

SigningKey::~SigningKey() { sodium_memzero(secret_.data(), secret_.size()); }

SigningKey::SigningKey(SigningKey&& other) noexcept
    : secret_(other.secret_), public_(other.public_) {
  sodium_memzero(other.secret_.data(), other.secret_.size());
}

SigningKey SigningKey::Generate() {
  NeedSodium();
  SigningKey key;
  crypto_sign_keypair(key.public_.data(), key.secret_.data());
  return key;
}

Signature SigningKey::Sign(std::span<const Byte> message) const {
  Signature signature{};
  const std::array<Byte, kDigestSize> digest = Digest(message);
  crypto_sign_detached(signature.data(), nullptr, digest.data(), digest.size(), secret_.data());
  return signature;
}

std::string SigningKey::SeedText() const {
  std::array<Byte, kSeedSize> seed{};
  crypto_sign_ed25519_sk_to_seed(seed.data(), secret_.data());
  std::string text = Base64(seed);
  sodium_memzero(seed.data(), seed.size());
  return text;
}

bool SignatureMatches(std::span<const Byte> message, const Signature& signature,
                      const PublicKey& key) {
  NeedSodium();
  const std::array<Byte, kDigestSize> digest = Digest(message);
  return crypto_sign_verify_detached(signature.data(), digest.data(), digest.size(), key.data()) ==
         0;
}

std::string PublicKeyText(const PublicKey& key) { return kPublicKeyPrefix + Base64(key); }

std::optional<PublicKey> ParsePublicKey(std::string_view text) {
  const std::string_view prefix = kPublicKeyPrefix;
  if (!text.starts_with(prefix)) return std::nullopt;
  PublicKey key{};
  if (!FromBase64(text.substr(prefix.size()), key)) return std::nullopt;
  return key;
}

std::string KeyFileText(const SigningKey& key) {
  return "# MARLO POKER league signing key of this BBS. Secret: only its owner may read it.\n" +
         std::string(kSeedPrefix) + key.SeedText() + "\n";
}

SigningKey ParseKeyFile(std::string_view text) {
  for (std::string_view rest = text; !rest.empty();) {
    const std::string_view line = platform::Trim(platform::TakeLine(rest));
    if (!line.starts_with(kSeedPrefix)) continue;
    std::array<Byte, kSeedSize> seed{};
    if (!FromBase64(line.substr(std::string_view(kSeedPrefix).size()), seed)) break;
    SigningKey key(seed);
    sodium_memzero(seed.data(), seed.size());
    return key;
  }
  platform::RaiseError(platform::kBadFileMode,
                       std::string(kKeyFileName) + " holds no key (no line \"" + kSeedPrefix +
                           "\" with 32 bytes in base64)");
}

SigningKey LoadSigningKey(bool* made) {
  if (made != nullptr) *made = false;
  if (::access(kKeyFileName, F_OK) != 0 && errno == ENOENT) {
    SigningKey key = SigningKey::Generate();
    const std::string temp = WritePrivateTemporary(KeyFileText(key));
    // A link fails when another run made the key meanwhile: that key is the one.
    const bool linked = ::link(temp.c_str(), kKeyFileName) == 0;
    const int error = errno;
    ::unlink(temp.c_str());
    if (linked) {
      SyncDirectory();
      if (made != nullptr) *made = true;
      return key;
    }
    if (error != EEXIST) platform::RaiseSystemError(error, kKeyFileName);
  }
  return ParseKeyFile(ReadPrivateFile(kKeyFileName));
}

SigningKey ReplaceSigningKey() {
  SigningKey key = SigningKey::Generate();
  const std::string temp = WritePrivateTemporary(KeyFileText(key));
  if (::access(kKeyFileName, F_OK) == 0) {
    ::unlink(kOldKeyFileName);
    if (::link(kKeyFileName, kOldKeyFileName) != 0 || ::chmod(kOldKeyFileName, 0600) != 0) {
      const int error = errno;
      ::unlink(temp.c_str());
      platform::RaiseSystemError(error, kOldKeyFileName);
    }
  }
  if (::rename(temp.c_str(), kKeyFileName) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    platform::RaiseSystemError(error, kKeyFileName);
  }
  SyncDirectory();
  return key;
}

}  // namespace marlo::sysop
