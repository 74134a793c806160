/*
 * Turns chances, amounts and prize tiers into display text, with Grouped marking the thousands of
 * the whole part for both numeric forms.
 */
#include "tickets/TicketTexts.h"

#include <cmath>
#include <cstdio>

namespace zemplor {

namespace {

std::string Grouped(long long whole)
{
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The digits still to come decide: in 12345 three remain at i = 2, giving 12,345, while i
        // > 0 keeps a comma off the front of 123.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return (whole < 0 ? "-" : "") + out;
}

} // namespace

std::string OneInText(double probability)
{
    // Written as a negation so that NaN gets the dash too.
    if (!(probability > 0))
        return "-";
    const double one_in = 1 / probability;
    if (one_in < 100) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", one_in);
        return buf;
    }
    return Grouped(std::llround(one_in));
}

std::string AmountText(double amount, bool whole_plain)
{
    // Rounding to cents before splitting lets the carry reach the whole part: 1.999 becomes 200
    // cents, hence 2.00.
    const long long cents = std::llround(amount * 100);
    const long long whole = cents / 100;
    const long long part = (cents < 0 ? -cents : cents) % 100;
    if (whole_plain && part == 0)
        return Grouped(whole);
    char buf[8];
    std::snprintf(buf, sizeof buf, ".%02lld", part);
    return Grouped(whole) + buf;
}

std::string TierPrizeText(const PrizeTier& tier)
{
    switch (tier.kind) {
    case PrizeKind::Jackpot:
        return "Jackpot";
    case PrizeKind::Fixed:
        return AmountText(tier.prize, true);
    case PrizeKind::FreePlay:
        return "free play";
    case PrizeKind::PariMutuel:
        return "pari-mutuel";
    case PrizeKind::Annuity:
        return "annuity";
    }
    return {};
}

} // namespace zemplor
