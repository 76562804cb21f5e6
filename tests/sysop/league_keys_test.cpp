// The league's keys and members: signatures that only the right key makes, this BBS's key kept
// private, and the members file read strictly.
#include <sys/stat.h>

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "sysop/exit_status.h"
#include "sysop/league_keys.h"
#include "sysop/league_members.h"
#include "sysop/league_fixture.h"

namespace marlo::sysop {
namespace {

using platform::Byte;

std::span<const Byte> BytesOf(const std::string& text) {
  return {reinterpret_cast<const Byte*>(text.data()), text.size()};
}

std::string ErrorOf(auto call, int* number = nullptr) {
  try {
    call();
  } catch (const platform::DoorError& error) {
    if (number != nullptr) *number = error.Number();
    return error.Detail();
  }
  return "no error";
}

TEST(LeagueKeysTest, OnlyTheSignersKeyVerifiesItsSignatureOverTheSameBytes) {
  const SigningKey a = TestKey(1);
  const SigningKey b = TestKey(2);
  const std::string message = "MARLOPKT and the rest of a packet";
  const Signature signature = a.Sign(BytesOf(message));
  EXPECT_TRUE(SignatureMatches(BytesOf(message), signature, a.Public()));
  EXPECT_FALSE(SignatureMatches(BytesOf(message), signature, b.Public()));
  std::string changed = message;
  changed[3] ^= 1;
  EXPECT_FALSE(SignatureMatches(BytesOf(changed), signature, a.Public()));
  EXPECT_EQ(TestKey(1).Public(), a.Public()) << "the same seed gives the same key";
}

TEST(LeagueKeysTest, PublicKeyTextReadsBackAndAnythingElseIsNoKey) {
  const PublicKey key = TestKey(7).Public();
  const std::string text = PublicKeyText(key);
  EXPECT_EQ(text.size(), 8u + 44u);
  EXPECT_EQ(ParsePublicKey(text), key);
  for (const std::string& bad :
       {std::string(""), text.substr(8), "ED25519:" + text.substr(8), text.substr(0, 51),
        text + "A", text.substr(0, 20) + "!" + text.substr(21), text + " "}) {
    EXPECT_FALSE(ParsePublicKey(bad).has_value()) << bad;
  }
}

class KeyFileTest : public SysopDirTest {};

TEST_F(KeyFileTest, TheKeyIsMadeOnFirstUsePrivateAndThenKept) {
  bool made = false;
  const PublicKey first = LoadSigningKey(&made).Public();
  EXPECT_TRUE(made);
  struct stat st {};
  ASSERT_EQ(stat(kKeyFileName, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(LoadSigningKey(&made).Public(), first);
  EXPECT_FALSE(made);
  EXPECT_EQ(Read(kKeyFileName).find(PublicKeyText(first).substr(8)), std::string::npos)
      << "the file holds the secret seed, not the public key";

  const PublicKey second = ReplaceSigningKey().Public();
  EXPECT_NE(second, first);
  EXPECT_EQ(LoadSigningKey().Public(), second);
  ASSERT_EQ(stat(kOldKeyFileName, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ParseKeyFile(Read(kOldKeyFileName)).Public(), first) << "the old key kept";
}

TEST_F(KeyFileTest, AKeyOthersMayReadIsRefusedWithWhatToDo) {
  LoadSigningKey();
  for (const mode_t mode : {0640, 0604, 0620}) {
    ASSERT_EQ(chmod(kKeyFileName, mode), 0);
    int number = 0;
    const std::string why = ErrorOf([] { LoadSigningKey(); }, &number);
    EXPECT_EQ(number, platform::kPermissionDenied) << why;
    EXPECT_NE(why.find("chmod 600 MARLO.KEY"), std::string::npos) << why;
    EXPECT_NE(why.find("marlo-sysop key --new"), std::string::npos) << why;
  }
  ASSERT_EQ(chmod(kKeyFileName, 0400), 0);
  EXPECT_NO_THROW(LoadSigningKey());
  EXPECT_NE(ErrorOf([] { ParseKeyFile("no key here\n"); }).find("holds no key"),
            std::string::npos);
}

TEST(LeagueMembersTest, TheMembersFileIsReadWholeOrRefusedWithItsLine) {
  const std::string a = PublicKeyText(TestKey(1).Public());
  const std::string b = PublicKeyText(TestKey(2).Public());
  const std::vector<LeagueMember> members =
      ParseMembers("# the league\n\n" + a + " Board A\r\n  " + b + "   The  Other  Board  \n");
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[1].Bbs, "The  Other  Board");
  EXPECT_EQ(members[1].Key, TestKey(2).Public());
  EXPECT_EQ(FindMember(members, "board a "), &members[0]);
  EXPECT_EQ(FindMember(members, "Board C"), nullptr);
  EXPECT_EQ(ParseMembers(FormatMembers(members)).size(), 2u);
  EXPECT_EQ(MemberLine(members[0]), a + " Board A");

  const struct {
    std::string Text;
    const char* Why;
  } cases[] = {
      {"Board A " + a + "\n", "line 1: no public key"},
      {"# x\n" + a + "\n", "line 2: no BBS name"},
      {a + " Board A\n" + b + " BOARD a\n", "line 2: BOARD a is there twice"},
      {a + " " + std::string(36, 'x') + "\n", "line 1: a BBS name of 1 to 35"},
      {a + " Board\x1B" + "A\n", "line 1: a BBS name"},
  };
  for (const auto& c : cases) {
    try {
      ParseMembers(c.Text);
      ADD_FAILURE() << "taken: " << c.Text;
    } catch (const DataProblem& problem) {
      EXPECT_NE(std::string(problem.what()).find(c.Why), std::string::npos) << problem.what();
    }
  }
}

class MembersFileTest : public LeagueTest {};

TEST_F(MembersFileTest, AddReplaceAndRemoveMembers) {
  EXPECT_TRUE(ReadMembers().empty());
  EXPECT_EQ(AddMember("Board A", TestKey(1).Public()), MemberChange::kAdded);
  EXPECT_EQ(AddMember(" Board B ", TestKey(2).Public()), MemberChange::kAdded);
  EXPECT_EQ(AddMember("board a", TestKey(1).Public()), MemberChange::kUnchanged);
  EXPECT_EQ(AddMember("Board A", TestKey(3).Public()), MemberChange::kReplaced);
  std::vector<LeagueMember> members = ReadMembers();
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].Key, TestKey(3).Public());
  EXPECT_EQ(members[1].Bbs, "Board B");
  EXPECT_TRUE(RemoveMember("BOARD A"));
  EXPECT_FALSE(RemoveMember("Board A"));
  members = ReadMembers();
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].Bbs, "Board B");
  EXPECT_THROW(AddMember(std::string(36, 'x'), TestKey(1).Public()), UsageError);
}

// The commands as a sysop types them: the key line printed and the members file kept with it.
TEST_F(MembersFileTest, KeyAndMembersCommands) {
  WriteConfig("Board A");
  SysopRun run = Sysop({"key", "--config", "NODE1.CFG"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, MemberLine({"Board A", LoadSigningKey().Public()}) + "\n");
  EXPECT_NE(run.Err.find("made this BBS's key in MARLO.KEY"), std::string::npos) << run.Err;
  const std::string key = run.Out.substr(0, run.Out.find(' '));
  EXPECT_EQ(Sysop({"key", "--config", "NODE1.CFG"}).Err, "") << "made once";

  EXPECT_EQ(Sysop({"members", "add", "Board A", key}).Out, "Board A added to MARLO.LGM\n");
  const std::string other = PublicKeyText(TestKey(5).Public());
  EXPECT_EQ(Sysop({"members", "add", "The Other Board", other}).Status, 0);
  run = Sysop({"members", "list"});
  EXPECT_EQ(run.Out, "BBS              KEY\n"
                     "Board A          " + key + "\n"
                     "The Other Board  " + other + "\n");
  EXPECT_EQ(Sysop({"members", "list", "--json"}).Out,
            "{\"version\":1,\"members\":[{\"bbs\":\"Board A\",\"key\":\"" + key +
                "\"},{\"bbs\":\"The Other Board\",\"key\":\"" + other + "\"}]}\n");

  run = Sysop({"members", "add", "Board C", "ed25519:short"});
  EXPECT_EQ(run.Status, 2) << "a key that is none is a bad command line";
  EXPECT_NE(run.Err.find("a key is \"ed25519:\" and 44 characters"), std::string::npos);
  EXPECT_EQ(Sysop({"members", "remove", "Board C"}).Status, 1);
  EXPECT_EQ(Sysop({"members", "remove", "the other board"}).Status, 0);
  EXPECT_EQ(ReadMembers().size(), 1u);

  // A new key: the line changes, the old key is kept.
  run = Sysop({"key", "--new", "--config", "NODE1.CFG"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_NE(run.Out.substr(0, run.Out.find(' ')), key);
  EXPECT_EQ(PublicKeyText(ParseKeyFile(Read(kOldKeyFileName)).Public()), key);
}

}  // namespace
}  // namespace marlo::sysop
