#pragma once

#include <QString>

#include <vector>

// What interleaved rounds give: each round one ratio, the table their median and range.
double median(std::vector<double> values);
// "1.02 (0.95-1.10)": the median and the range.
QString spread(const std::vector<double> &values);
// "<= 1.5 ok" or "<= 1.5 MISSED"; nothing where there is no goal (0).
QString verdict(double ratio, double goal);
