/*
 * Turns finished test results into short English sentences, without keeping state or computing any
 * statistic. The verdict functions first look at whether a test ran and return a fixed sentence if
 * not, because the p-values then hold only their defaults. The shared helpers do the rounding and
 * the joining of lists, so a p-value reads the same in each verdict that quotes one.
 */
#include "chance/ChanceTexts.h"

#include <cmath>
#include <cstdio>

namespace zemplor {

std::string DecimalText(double x, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    std::string s = buf;
    // "-0.00" says less than nothing about a figure that rounds to 0.
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

std::string PValueText(double p)
{
    // NaN has to be caught first: it fails both comparisons below and would be printed as a
    // number.
    if (!std::isfinite(p))
        return "-";
    if (p < 0.001)
        return "< 0.001";
    // The third place keeps 0.048 apart from 0.05. The choice uses the unrounded p, so 0.0996
    // gives "0.100" while 0.1 gives "0.10".
    return DecimalText(p, p < 0.1 ? 3 : 2); // three places near the level
}

std::string NumberListText(const std::vector<int>& numbers)
{
    std::string out;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // The separator goes before each item except the first, and the last one gets " and ": for
        // three items, i = 1 adds ", " and i = 2 adds " and ".
        if (i > 0)
            out += i + 1 == numbers.size() ? " and " : ", ";
        out += std::to_string(numbers[i]);
    }
    return out;
}

namespace {

std::string PIs(double p) { return p < 0.001 ? "p " + PValueText(p) : "p = " + PValueText(p); }

} // namespace

std::string EvennessVerdict(const EvennessTest& t)
{
    if (!t.tested)
        return "No drawings to test";
    std::string out = PIs(t.p);
    if (t.simulated)
        out += " (simulated, as counts are small)";
    // A p of exactly 0.05 still counts as even.
    out += t.p >= ChanceLevel ? ": as even as a fair drawing usually is" : ": less even than 19 fair drawings in 20";
    return out;
}

std::string StandOutVerdict(const NumberStandOut& t)
{
    if (!t.tested)
        return "No drawings to test";
    if (t.standing_out.empty())
        return "No number stands out after adjustment";
    return NumberListText(t.standing_out) + (t.standing_out.size() == 1 ? " stands out" : " stand out") + " after adjustment";
}

std::string GapVerdict(const GapTest& t, const ChanceDrum& drum)
{
    if (t.longest < 0)
        return "No drawings to test";
    // The entries of `current` are in drum order, so with a lowest number of 1, number 29 is at
    // index 28. `drum` must therefore be the one the test was run on.
    const CurrentGap& g = t.current[std::size_t(t.longest - drum.lowest)];
    return std::to_string(g.number) + (g.never_drawn ? " not drawn in all " : " not drawn for ") + std::to_string(g.gap) +
           (g.gap == 1 ? " drawing; " : " drawings; ") + PIs(g.p_any) + " that some number has a gap that long";
}

std::string TrendVerdict(const TrendTest& t)
{
    if (!t.tested)
        return "Too few drawings for a trend";
    if (t.rising.empty() && t.falling.empty())
        return "No trend stands out after adjustment";
    std::string out;
    if (!t.rising.empty())
        out += "Rising: " + NumberListText(t.rising);
    // The "; " is needed only when a rising list was written before it.
    if (!t.falling.empty())
        out += std::string(out.empty() ? "" : "; ") + "Falling: " + NumberListText(t.falling);
    return out + " (after adjustment)";
}

std::string DependenceVerdict(const DependenceTest& t)
{
    if (!t.runs_tested && !t.ljung_tested)
        return "Too few drawings to test the order";
    std::string out;
    if (t.runs_tested)
        out += "Runs " + PIs(t.runs_p);
    if (t.ljung_tested)
        out += std::string(out.empty() ? "" : ", ") + "Ljung-Box " + PIs(t.ljung_p);
    // One tested p-value below the level is enough; the two are not adjusted for each other.
    const bool sign = (t.runs_tested && t.runs_p < ChanceLevel) || (t.ljung_tested && t.ljung_p < ChanceLevel);
    return out + (sign ? ": the order looks less random than usual" : ": no sign that a drawing follows the ones before");
}

std::string ScorecardHeading(const Scorecard& s)
{
    if (!s.available)
        return "Scorecard: needs " + std::to_string(s.needed) + " drawings, has " + std::to_string(s.draws);
    return "Scorecard of " + std::to_string(s.tickets) + " tickets: chance gives " + DecimalText(s.chance_rate, 3) +
           " matches each";
}

std::string RuleScoreText(const RuleScore& r)
{
    return DecimalText(r.mean, 3) + " (" + DecimalText(r.low, 3) + "-" + DecimalText(r.high, 3) + ") z = " + DecimalText(r.z, 2);
}

} // namespace zemplor
