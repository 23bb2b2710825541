// StrToInt and TryStrToInt against the rule written out on its own: blanks,
// an optional sign, decimal digits and nothing else, in the signed 32-bit
// range; the failure's message quotes the text; and a number written back
// with IntToStr reads as the same number.
//
// Input: the text.

#include "fuzz_support.h"
#include "platform/convert.h"
#include "platform/cp1251.h"
#include "platform/failure.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace oq::fuzz;
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::int32_t want = 0;
    const bool valid = ModelStrToInt(text, want);

    std::int32_t got = 0;
    const bool ok = oq::TryStrToInt(text, got);
    require(ok == valid, "TryStrToInt accepts", text);
    require(!ok || got == want, "TryStrToInt value", text);

    try {
        require(oq::StrToInt(text) == want && valid, "StrToInt value", text);
    } catch (const oq::ConvertError &e) {
        require(!valid, "StrToInt refused a number", text);
        require(e.message() ==
                    QLatin1Char('\'') + oq::FromCp1251(text) + QStringLiteral("' is not a valid integer value"),
                "conversion message", e.what());
    }
    if (valid) {
        const std::string written = oq::IntToStr(want);
        require(oq::StrToInt(written) == want, "IntToStr reads back", written);
        require(oq::Low16(want) == static_cast<std::uint16_t>(static_cast<std::uint32_t>(want) % 65536u), "Low16");
    }
    return 0;
}
