#include "dsp/BilinearTransform.h"

#include <algorithm>

namespace
{
    double factorial (int n) { return n <= 1 ? 1.0 : (double) n * factorial (n - 1); }

    double power (double base, int exponent) // by repeated squaring
    {
        double result = 1.0;

        while (exponent > 0)
        {
            if ((exponent & 1) != 0)
                result *= base;

            base *= base;
            exponent >>= 1;
        }

        return result;
    }
}

double bilinearCoefficient (const double* poly, int order, int k, double sampleRate)
{
    const double K = 2.0 * sampleRate;
    double coefficient = 0.0;

    for (int i = 0; i <= order; ++i)
    {
        // sum over j of (-1)^j binom(i, j) binom(N - i, k - j), the binomial products written
        // as one ratio of factorials
        double inner = 0.0;

        for (int j = std::max (0, i + k - order); j <= std::min (i, k); ++j)
        {
            const double product = factorial (i) * factorial (order - i)
                / (factorial (j) * factorial (i - j) * factorial (k - j) * factorial (order - i - k + j));
            inner += (j % 2 == 0 ? product : -product);
        }

        coefficient += poly[i] * power (K, i) * inner;
    }

    return coefficient;
}
