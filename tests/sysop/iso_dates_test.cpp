// A note's date, stored with its year whole, as ISO 8601 (the dates stored without a century or
// year are tested with the web page's, web_page_test.cpp).
#include "sysop/iso_dates.h"

#include <gtest/gtest.h>

namespace marlo::sysop {
namespace {

TEST(IsoDatesTest, ANotesDateHasItsYearWhole) {
  EXPECT_EQ(IsoDateOfDayMonthFullYear("02-14-1996"), "1996-02-14");
  EXPECT_EQ(IsoDateOfDayMonthFullYear("02-29-2024"), "2024-02-29");
  for (const char* text : {"", "          ", "02-14-96", "02-30-1996", "02-29-2025", "13-01-1996",
                           "02-14-+996", "02-14-19 6", "02/14/1996", "02-14-1996 ", "2-14-1996"}) {
    EXPECT_EQ(IsoDateOfDayMonthFullYear(text), "") << '"' << text << '"';
  }
}

}  // namespace
}  // namespace marlo::sysop
