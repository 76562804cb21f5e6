// Who a new note can be addressed to.
#include "messages/centre/recipient.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/interbbs_record.h"

namespace marlo::messages {
namespace {

TEST(RecipientTest, AStoredNameIsTheTypedOneWithoutTrailingBlanksInAnyCase) {
  struct Case {
    const char* Stored;
    const char* Typed;
    bool Same;
  } cases[] = {
      {"ANN SMITH                     ", "ANN SMITH", true},
      {"Ann Smith", "ANN SMITH", true},
      {"ANN SMITH", "ANN SMITH ", false},  // the typed name is taken as it is
      {" ANN SMITH", "ANN SMITH", false},
      {"ANN SMITHSON", "ANN SMITH", false},
      {"", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsRecipientName(c.Stored, c.Typed), c.Same) << c.Stored << "|" << c.Typed;
  }
}

std::vector<platform::Byte> StandingsFile(
    const std::vector<std::pair<std::string, std::string>>& namesAndBbses) {
  std::vector<platform::Byte> file;
  records::InterBbsHeader header;
  header.PriorWinnerName = "ANN SMITH";  // the header is not an entry
  const records::InterBbsRecordBytes head = records::EncodeInterBbsHeader(header);
  file.insert(file.end(), head.begin(), head.end());
  for (const auto& [name, bbs] : namesAndBbses) {
    records::InterBbsEntry entry;
    entry.Name = name;
    entry.Bbs = bbs;
    const records::InterBbsRecordBytes bytes = records::EncodeInterBbsEntry(entry);
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  return file;
}

TEST(RecipientTest, EveryStandingsEntryOfTheNameInFileOrder) {
  std::vector<platform::Byte> file = StandingsFile({{"ANN SMITH", "Other BBS"},
                                                    {"BOB", "Other BBS"},
                                                    {"ann smith", "Third BBS"},
                                                    {"ANN SMITHERS", "Fourth BBS"}});
  const std::string pad26(26, ' ');
  EXPECT_EQ(InterBbsRecipientBbses(file, "ANN SMITH"),
            (std::vector<std::string>{"Other BBS" + pad26, "Third BBS" + pad26}));
  EXPECT_EQ(InterBbsRecipientBbses(file, "CAROL"), std::vector<std::string>{});
  file.resize(file.size() - 100);  // the last entry cut short is not an entry
  EXPECT_EQ(InterBbsRecipientBbses(file, "ANN SMITHERS"), std::vector<std::string>{});
  EXPECT_EQ(InterBbsRecipientBbses({}, "ANN SMITH"), std::vector<std::string>{});
}

}  // namespace
}  // namespace marlo::messages
