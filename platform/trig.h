// The game's own sine and cosine, in place of the C library's. C libraries
// round the last bit of sin and cos each their own way (glibc and the
// browser's differ in about one result in thirty), and a chicken's circle or
// a feather's path adds those bits up frame after frame: with these the same
// seed and inputs play the same round on every platform, as with Rand.
#pragma once

// Within a few units in the last place of the exact value for any angle a
// round can reach (|x| below about a million); NaN for infinities and NaN.
double Sin(double x);
double Cos(double x);
