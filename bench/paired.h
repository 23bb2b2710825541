#pragma once

// Paired figures: each run of the program is measured beside its baseline in
// the same process run, and what is judged is the run-by-run comparison
// (ratio, or difference), never two medians taken apart. A measure prints
// the minimum, median and maximum of its pairs and its target, with OVER
// beside a median that misses the target.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class PairedMeasure final {
public:
    enum class Kind { Ratio, Difference };

    // `target`: the greatest median allowed (a ratio, or a difference in the
    // unit of the figures); no target when `judged` is false.
    PairedMeasure(std::string name, double target, Kind kind = Kind::Ratio, std::string unit = {}, bool judged = true)
        : m_name(std::move(name)), m_target(target), m_kind(kind), m_unit(std::move(unit)), m_judged(judged)
    {
    }

    void add(double ours, double baseline)
    {
        m_ours.push_back(ours);
        m_baseline.push_back(baseline);
        m_pairs.push_back(m_kind == Kind::Ratio ? ours / baseline : ours - baseline);
    }

    static double Median(std::vector<double> values)
    {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    bool passes() const { return !m_judged || Median(m_pairs) <= m_target; }

    // One line: the pairs' minimum, median and maximum, the medians of both
    // sides for orientation, the target and the verdict. Returns passes().
    bool report() const
    {
        const auto [low, high] = std::minmax_element(m_pairs.begin(), m_pairs.end());
        const bool ratio = m_kind == Kind::Ratio;
        const char *format = ratio ? "  %-46s %s min %6.2f  median %6.2f  max %6.2f"
                                   : "  %-46s %s min %+6.1f  median %+6.1f  max %+6.1f";
        std::printf(format, m_name.c_str(), ratio ? "ratio" : "diff ", m_pairs.empty() ? 0 : *low, Median(m_pairs),
                    m_pairs.empty() ? 0 : *high);
        std::printf("  (%.1f %s vs %.1f %s, n=%zu)", Median(m_ours), m_unit.c_str(), Median(m_baseline), m_unit.c_str(),
                    m_pairs.size());
        if (!m_judged)
            std::printf("  no target\n");
        else if (ratio)
            std::printf("  target <= %.2f%s\n", m_target, passes() ? "" : "  OVER");
        else
            std::printf("  target <= %+.1f %s%s\n", m_target, m_unit.c_str(), passes() ? "" : "  OVER");
        return passes();
    }

private:
    std::string m_name;
    double m_target;
    Kind m_kind;
    std::string m_unit;
    bool m_judged;
    std::vector<double> m_ours, m_baseline, m_pairs;
};

// Prints every measure and gives the benchmark's exit code: 1 when any
// judged median misses its target.
inline int ReportAll(const std::vector<const PairedMeasure *> &measures)
{
    bool all = true;
    for (const PairedMeasure *measure : measures)
        all = measure->report() && all;
    return all ? 0 : 1;
}
