// The program's single random generator.
#pragma once

#include <cstdint>

void Randomize();                 // seeds from the time of day
int Random(int n);                // uniform in 0..n-1; 0 when n <= 0
void RandomSeed(uint32_t seed);   // for tests
