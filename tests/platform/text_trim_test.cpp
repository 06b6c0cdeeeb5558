#include "platform/text_trim.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace std::string_literals;

// What each trim takes off both ends, and what it leaves: the INI reader's
// names and values, the display program's typed numbers and names (blanks)
// and the debug console's masked fields (spaces) must keep reading as they
// always have, so no other white space and no inner blank is ever dropped.
TEST(TextTrimTest, TrimsBlanksOrSpacesAtTheEndsOnly) {
  struct Case {
    std::string text;
    std::string blanksTrimmed;
    std::string spacesTrimmed;
  } cases[] = {
      {"", "", ""},
      {"   ", "", ""},
      {"\t \t", "", "\t \t"},
      {"  a b  ", "a b", "a b"},
      {"\ta\t", "a", "\ta\t"},
      {" \t 12 \t ", "12", "\t 12 \t"},
      {"a \t b", "a \t b", "a \t b"},
      {"\r a \n", "\r a \n", "\r a \n"},
      {"\v\fa\f\v", "\v\fa\f\v", "\v\fa\f\v"},
      {" \0a\0 "s, "\0a\0"s, "\0a\0"s},
      // Full-width spaces of code page 936 round a name.
      {" \xA1\xA1"
       "\xC3\xFB"
       "\xA1\xA1 ",
       "\xA1\xA1"
       "\xC3\xFB"
       "\xA1\xA1",
       "\xA1\xA1"
       "\xC3\xFB"
       "\xA1\xA1"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(platform::TrimBlanks(c.text), c.blanksTrimmed) << '"' << c.text << '"';
    EXPECT_EQ(platform::TrimSpaces(c.text), c.spacesTrimmed) << '"' << c.text << '"';
  }
}
