// The constant tables of the program and the two band profiles. Indices
// are those the screens use (1-based, kCpModeNames 0-based).
#pragma once

#include <array>
#include <string_view>

namespace trp520::tables {

inline constexpr std::array<std::string_view, 7> kKeyFunctionNames = {
    "", "varredura", "monitor", "alarme sonoro", "auxiliar", "exclusao de canal", "desabilitado"};
inline constexpr std::array<std::string_view, 6> kCpModeNames = {"----", "  CP", " CPD",
                                                                 "CPDI", "Ext+", "Ext-"};
// MHz, single precision (the eighth is the nearest float to 0.004999922363).
inline constexpr std::array<float, 9> kReferenceFrequencies = {
    0.0f, 0.00625f, 0.01f, 0.00625f, 0.006382042f, 0.005f, 0.00625f, 0.005f, 0.004999922363f};
// MHz, double precision.
inline constexpr std::array<double, 7> kReferenceOscillators = {0.0,  14.5,     14.4,     17.15,
                                                                17.149736, 14.499774, 14.5};
inline constexpr std::array<int, 7> kPrescalers = {0, 40, 64, 80, 128, 80, 80};
inline constexpr std::array<float, 7> kReceiverIfs = {0.0f, -10.7f, -21.4f, -31.0f,
                                                      -45.0f, -21.4f, -21.4f};

struct BandProfile {
  int referenceGroup;
  int word10;
  int word11;
};
inline constexpr BandProfile kUhfProfile{1, 49, 18};  // also the non-standard radio type
inline constexpr BandProfile kVhfProfile{5, 17, 18};

}  // namespace trp520::tables
