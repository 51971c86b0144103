/*
 * Condenses the figures of a benchmark's rounds into the numbers and short texts of its result
 * table.
 */
#include "bench/rounds.h"

#include <algorithm>

double median(std::vector<double> values)
{
    // Sorts a copy, so the caller's values keep their round order; there must be at least one.
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

QString spread(const std::vector<double> &values)
{
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    return QString::asprintf("%.2f (%.2f-%.2f)", median(values), *lowest, *highest);
}

QString verdict(double ratio, double goal)
{
    // A ratio equal to the goal still passes.
    return goal > 0 ? QString::asprintf("<= %.3g %s", goal, ratio <= goal ? "ok" : "MISSED") : QString();
}
