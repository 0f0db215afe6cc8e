#include <gearspan/number_format.h>

#include <langinfo.h>
#include <locale.h>

namespace gearspan {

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
