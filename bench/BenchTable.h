#pragma once
// The benchmarks' figures: every run on its own row, the columns side by side (a measured value, its
// yardstick measured in the same run, their ratio), then the minimum, median and maximum of each
// column over the runs. A ratio is taken run by run, so that a machine whose speed drifts (other
// work on it) moves both sides of a pair alike; the best of one side is never set against the best
// of the other.
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>

class BenchTable {
public:
    explicit BenchTable(QStringList columns) : m_columns(std::move(columns)), m_values(m_columns.size()) {}

    // One run's values, in column order.
    void add(const QList<double> &row)
    {
        for (qsizetype c = 0; c < m_columns.size(); ++c)
            m_values[c] << (c < row.size() ? row[c] : 0.0);
    }

    // The rows so far, then min, median and max.
    void print(const char *unit) const
    {
        std::printf("  %-8s", unit);
        for (const QString &c : m_columns)
            std::printf(" %*s", width(c), qPrintable(c));
        std::printf("\n");
        const qsizetype runs = m_values.isEmpty() ? 0 : m_values.first().size();
        QList<int> digits;
        for (const QList<double> &column : m_values)
            digits << decimals(statistic(column, 1));
        for (qsizetype r = 0; r < runs; ++r) {
            std::printf("  run %-4lld", static_cast<long long>(r + 1));
            for (qsizetype c = 0; c < m_columns.size(); ++c)
                std::printf(" %*.*f", width(m_columns[c]), digits[c], m_values[c][r]);
            std::printf("\n");
        }
        if (runs == 0)
            return;
        const char *names[] = {"min", "median", "max"};
        for (int s = 0; s < 3; ++s) {
            std::printf("  %-8s", names[s]);
            for (qsizetype c = 0; c < m_columns.size(); ++c) {
                std::printf(" %*.*f", width(m_columns[c]), digits[c], statistic(m_values[c], s));
            }
            std::printf("\n");
        }
    }

    // 0 min, 1 median, 2 max of a column.
    double statistic(qsizetype column, int which) const { return statistic(m_values[column], which); }

private:
    static int width(const QString &column) { return int(std::max<qsizetype>(column.size(), 9)); }
    // The same number of decimals down a column, chosen by its median.
    static int decimals(double median) { return median >= 100 ? 1 : median >= 10 ? 2 : 3; }
    static double statistic(QList<double> v, int which)
    {
        if (v.isEmpty())
            return 0;
        std::sort(v.begin(), v.end());
        const qsizetype n = v.size();
        if (which == 0)
            return v.first();
        if (which == 2)
            return v.last();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    QStringList m_columns;
    QList<QList<double>> m_values;
};
