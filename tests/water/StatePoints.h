#pragma once

namespace brinovex {

struct StatePoint {
    double T, d;  // K, kg/m3
    const char* where;
};

// Single-phase states across the surface and the centres of the additional terms, and
// two-phase states from near the triple point to near the critical point.
inline constexpr StatePoint kStatePoints[] = {
    {300.0, 996.6, "liquid"},
    {450.0, 2.0, "vapour"},
    {640.0, 319.0, "centre of the critical additional terms"},
    {800.0, 300.0, "supercritical"},
    {300.0, 1100.0, "compressed liquid"},
    {1500.0, 50.0, "hot gas"},
    {500.0, 500.0, "two-phase"},
    {373.15, 20.0, "two-phase, mostly vapour"},
    {300.0, 900.0, "two-phase, mostly liquid"},
    {640.0, 400.0, "two-phase near the critical point"},
};

}  // namespace brinovex
