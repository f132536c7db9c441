#include "costing/rules/rounding.h"

#include <cmath>
#include <cstdint>

#include "platform/convert.h"

namespace {

// The integer part of a general-format number text: the characters before
// the first comma, or failing that before the first full stop.
QString integerPart(const QString& text) {
    qsizetype cut = text.indexOf(u',');
    if (cut < 0) cut = text.indexOf(u'.');
    return cut < 0 ? text : text.left(cut);
}

// The number that the integer part of the general-format text of v >= 0
// reads as, found without writing the text: the text keeps 15 significant
// digits, so it is the whole part of v, or one more when rounding at the
// fifteenth digit carries into it. False where this cannot be told safely:
// v too large, or too close to where the carry begins.
bool wholePartOfText(double v, double& whole) {
    if (!(v < 1e14)) return false;
    const double floor = std::floor(v);
    const double fraction = v - floor; // exact
    if (fraction < 0.5) {
        whole = floor + 0.0; // -0.0 reads as the text "0"
        return true;
    }
    // The fifteenth digit stands at 10^(k - 15), k the digits of the whole
    // part (0 below 1): the text carries when 1 - fraction (exact) is at most
    // half of that, that is when (1 - fraction) x 10^(16 - k) is at most 5.
    int k = 0;
    for (double power = 1; floor >= power; power *= 10)
        ++k;
    static const long double kScale[] = {1e16L, 1e15L, 1e14L, 1e13L, 1e12L, 1e11L, 1e10L, 1e9L,
                                         1e8L,  1e7L,  1e6L,  1e5L,  1e4L,  1e3L,  1e2L};
    const long double scaled = static_cast<long double>(1.0 - fraction) * kScale[k];
    if (std::fabs(scaled - 5.0L) < 1e-9L) return false;
    whole = scaled <= 5.0L ? floor + 1.0 : floor + 0.0;
    return true;
}

} // namespace

double Zaokraglij(double x) {
    // Nothing to round in an infinity or a NaN; they pass unchanged.
    if (!std::isfinite(x)) return x;
    const bool negative = x < 0.0;
    const double a = negative ? -x : x;
    // The products are formed in extended precision and then stored as doubles,
    // which is what the rounding has always done.
    double p = double(static_cast<long double>(a) * 1000.0L);
    double whole = 0;
    if (!wholePartOfText(p, whole)) return costing::detail::zaokraglijViaText(x);
    // The last digit of the text's integer part decides.
    if (static_cast<std::int64_t>(whole) % 10 >= 5) p = p + 10.0;
    const double q = double(static_cast<long double>(0.1) * static_cast<long double>(p));
    if (!wholePartOfText(q, whole)) return costing::detail::zaokraglijViaText(x);
    const double r = double(static_cast<long double>(whole) * static_cast<long double>(0.01));
    return negative ? -r : r;
}

namespace costing::detail {

double zaokraglijViaText(double x) {
    if (!std::isfinite(x)) return x;
    const bool negative = x < 0.0;
    const double a = negative ? -x : x;
    double p = double(static_cast<long double>(a) * 1000.0L);
    const QString s = integerPart(tv::FloatToStr(p));
    if (!s.isEmpty()) {
        const QChar last = s.back();
        if (last >= u'5' && last <= u'9') p = p + 10.0;
    }
    const double q = double(static_cast<long double>(0.1) * static_cast<long double>(p));
    const QString t = integerPart(tv::FloatToStr(q));
    const double r = double(static_cast<long double>(tv::StrToFloat(t)) * static_cast<long double>(0.01));
    return negative ? -r : r;
}

} // namespace costing::detail

bool CzyLiczba(QString text) {
    double value = 0;
    return tv::TryStrToFloat(text, value);
}

bool CzyKwota(QString text) {
    tv::Currency value;
    return tv::TryStrToCurr(text, value);
}
