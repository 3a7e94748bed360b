// The number and date conventions by locale name, as the window's toolkit
// has them: the tool without windows writes the same decimal separator and
// date as the window under the same locale.
#include "texts/locale_formats.h"

#include <gtest/gtest.h>

namespace gnx {
namespace {

TEST(LocaleFormats, SeparatorAndShortDateByLocaleName)
{
    struct Case {
        const char* name;
        char separator;
        const char* date;  // 2 January 2027
    };
    const Case cases[] = {
        {"de_DE.UTF-8", ',', "02.01.27"},
        {"de_AT", ',', "02.01.27"},
        {"de", ',', "02.01.27"},  // the language alone: its main territory
        {"fr_FR@euro", ',', "02/01/2027"},
        {"en_GB.UTF-8", '.', "02/01/2027"},
        {"fa_IR.UTF-8", '.', "2027/1/2"},  // Latin digits, whatever the locale's own
        {"ar_EG.UTF-8", '.', "2/1/2027"},  // the pattern's direction marks are left out
        {"C", '.', "2 Jan 2027"},
        {"POSIX", '.', "2 Jan 2027"},
        {"", '.', "2 Jan 2027"},
        {"xx_YY.UTF-8", '.', "2 Jan 2027"},  // unknown: the C locale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LocaleFormat& f = locale_format(c.name);
        EXPECT_EQ(f.decimal_separator, c.separator);
        EXPECT_EQ(format_short_date(f.short_date, 2027, 1, 2), c.date);
    }
}

TEST(LocaleFormats, PatternsWithQuotedTextAndPaddedFields)
{
    struct Case {
        const char* pattern;
        int year, month, day;
        const char* date;
    };
    const Case cases[] = {
        {"d.MM.yy 'г'.", 2027, 1, 2, "2.01.27 г."},
        {"dd/MM/yyyy", 2031, 11, 30, "30/11/2031"},
        {"yy. M. d.", 2009, 3, 4, "09. 3. 4."},
        {"M/d/yy", 2100, 12, 9, "12/9/00"},
        {"'It''s' d", 2027, 1, 5, "It's 5"},
        {"d MMM yyyy", 2027, 12, 31, "31 Dec 2027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(format_short_date(c.pattern, c.year, c.month, c.day), c.date);
    }
}

}  // namespace
}  // namespace gnx
