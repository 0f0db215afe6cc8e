#include "decimal_mark.h"

#include <langinfo.h>
#include <locale.h>

namespace gearspan {

namespace {
// The numeric locale that stands for the user's settings, kept between
// readings like a thread's locale.
locale_t userNumericLocale = static_cast<locale_t>(nullptr);
}  // namespace

void ReadDecimalMark(bool resetLocale)
{
    if (resetLocale && userNumericLocale != static_cast<locale_t>(nullptr)) {
        freelocale(userNumericLocale);
        userNumericLocale = static_cast<locale_t>(nullptr);
    }
    if (userNumericLocale == static_cast<locale_t>(nullptr))
        userNumericLocale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));

    char mark = '.';
    if (userNumericLocale != static_cast<locale_t>(nullptr)) {
        const char* radix = nl_langinfo_l(RADIXCHAR, userNumericLocale);
        // Only a separator of exactly one ASCII byte will do: a byte of a
        // longer UTF-8 character must never match inside a typed text.
        if (radix != nullptr && radix[0] != '\0' && radix[1] == '\0' &&
            static_cast<unsigned char>(radix[0]) < 0x80)
            mark = radix[0];
    }
    DecimalMark = mark;
}

}  // namespace gearspan
