// The rate rule of the goods register: gross from net and net from gross.

#include <gtest/gtest.h>

#include "invoicing/rules/goods_prices.h"
#include "platform/errors.h"
#include "support/test_env.h"

using invoicing::goodsRatePercent;
using invoicing::grossFromNet;
using invoicing::isGoodsRate;
using invoicing::netFromGross;

namespace {

// Each case runs one given amount both ways: taken as net it must give the gross column, and taken
// as gross it must give the net column, with both compared as four-decimal text.
struct PriceCase {
    const char* rate;
    double given;
    const char* gross; // from the given value as net, to four decimals
    const char* net;   // from the given value as gross
};

// Formats a Currency from its integer units at four decimals, so 1220000 units read as "122.0000".
// Comparing text avoids testing floating-point results for equality.
QString text(tv::Currency value) {
    return QString::number(double(value.units()) / 10000.0, 'f', 4);
}

} // namespace

TEST(GoodsPrices, GrossAndNetWithTheRateRule) {
    // Only the whole part of a rate counts: "7,5" and "7,99" both act as 7, so 100 net gives
    // 107.0000 and 100 gross gives 100 / 1.07 = 93.4579. The texts "zw.", "zw" and "" leave the
    // amount unchanged, and a negative amount keeps its sign (-10 at 22 gives -12.2000).
    const PriceCase cases[] = {
        {"22", 100.0, "122.0000", "81.9672"},  {"zw.", 100.0, "100.0000", "100.0000"},
        {"zw", 100.0, "100.0000", "100.0000"}, {"", 100.0, "100.0000", "100.0000"},
        {"3", 100.0, "103.0000", "97.0874"},   {"7", 100.0, "107.0000", "93.4579"},
        {"0", 19.99, "19.9900", "19.9900"},    {"22", 122.0, "148.8400", "100.0000"},
        {"7,5", 100.0, "107.0000", "93.4579"}, {"7,99", 100.0, "107.0000", "93.4579"},
        {"22", 0.3333, "0.4066", "0.2732"},    {"22", -10.0, "-12.2000", "-8.1967"},
    };
    for (const PriceCase& c : cases) {
        const QString rate = QString::fromUtf8(c.rate);
        EXPECT_EQ(text(grossFromNet(c.given, rate)), c.gross) << c.rate << " " << c.given;
        EXPECT_EQ(text(netFromGross(c.given, rate)), c.net) << c.rate << " " << c.given;
    }
}

// "9e2" shows that a rate text is read as a number with an exponent, giving 900. "0,9" truncates
// toward zero to 0, and " 7 " is accepted despite its spaces.
TEST(GoodsPrices, OnlyWholePercentagesCount) {
    const struct {
        const char* rate;
        long long percent;
    } cases[] = {{"22", 22}, {"7,5", 7}, {" 7 ", 7}, {"0,9", 0},
                 {"-5", -5}, {"zw.", 0}, {"", 0},    {"9e2", 900}};
    for (const auto& c : cases)
        EXPECT_EQ(goodsRatePercent(QString::fromUtf8(c.rate)), c.percent) << c.rate;
}

// Under the default settings the comma is the decimal separator, so "7.5" fails. The exempt marker
// matches only in lower case. A text that isGoodsRate refuses also makes grossFromNet throw
// EConvertError.
TEST(GoodsPrices, RateTextsThatDoNotConvertAreRefused) {
    for (const char* rate : {"abc", "ZW", "zw,", "7.5", "2 2"}) {
        EXPECT_FALSE(isGoodsRate(QString::fromUtf8(rate))) << rate;
        EXPECT_THROW(grossFromNet(100, QString::fromUtf8(rate)), tv::EConvertError) << rate;
    }
    for (const char* rate : {"22", "zw", "zw.", "", "7,5"})
        EXPECT_TRUE(isGoodsRate(QString::fromUtf8(rate))) << rate;
    // An exponent may not overflow the whole percentage.
    EXPECT_THROW(goodsRatePercent(QStringLiteral("9e99")), tv::EConvertError);
    EXPECT_THROW(goodsRatePercent(QStringLiteral("-9e99")), tv::EConvertError);
}

// Once the decimal point is set to '.', "7.5" reads as 7 and "7,5" is refused.
TEST(GoodsPrices, DecimalPointSettings) {
    tvtest::usePolishSettings(u'.');
    EXPECT_EQ(goodsRatePercent(QStringLiteral("7.5")), 7);
    EXPECT_THROW(goodsRatePercent(QStringLiteral("7,5")), tv::EConvertError);
    // Puts the default separator back so that tests run after this one read rates with a comma.
    tvtest::usePolishSettings();
}
