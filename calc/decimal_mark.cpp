#include <gearspan/number_format.h>

#include <langinfo.h>
#include <locale.h>

namespace gearspan {

bool IsUsableDecimalMark(char mark)
{
    // A digit, sign, exponent letter, space, tab or line break would make
    // the written results read back wrong, or split a batch row.
    const bool printable = mark > ' ' && mark < 0x7F;
    const bool partOfNumber = (mark >= '0' && mark <= '9') || mark == '+' || mark == '-' || mark == 'E' || mark == 'e';
    return printable && !partOfNumber;
}

NumberFormat ReadDecimalMark()
{
    NumberFormat format;
    const locale_t userNumericLocale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (userNumericLocale == static_cast<locale_t>(nullptr))
        return format;
    const char* radix = nl_langinfo_l(RADIXCHAR, userNumericLocale);
    // Only a separator of exactly one ASCII byte will do: a byte of a longer
    // UTF-8 character must never match inside a typed text. A locale may
    // name any byte; one that would not read back falls back to ".".
    if (radix != nullptr && radix[0] != '\0' && radix[1] == '\0' && IsUsableDecimalMark(radix[0]))
        format.decimal_mark = radix[0];
    freelocale(userNumericLocale);
    return format;
}

}  // namespace gearspan
