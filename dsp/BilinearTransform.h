#pragma once

// Coefficient of z^-k of the bilinear transform of an s-domain polynomial of the given order
// (poly[i] multiplies s^i, lowest power first), with K = 2 x sampleRate and no prewarping,
// after multiplying through by (1 + z^-1)^order.
double bilinearCoefficient (const double* poly, int order, int k, double sampleRate);
