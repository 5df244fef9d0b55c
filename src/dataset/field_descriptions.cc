/*
 * Answers from constant tables what a field is called, what it holds and where it is kept, and in
 * which order a group's fields are shown. Each describe turns the enumerator's number into a row
 * index through at, so a description table must follow the numbering of its enum. The order arrays
 * are separate: they hand out enumerators, which a caller passes back to describe. Both results
 * point into constants of static storage, so they stay valid after the call.
 */
#include "dataset/field_descriptions.h"

#include <array>

namespace trp520 {
namespace {

using namespace layout;
using K = ValueKind;

// Aggregate values are given by position, so a row that sets half must fill storage first. This
// fills it for a value that is not one field of bits, and equals the default that shorter rows
// get.
constexpr Field kNone{-1, 0, 0};

// Row 0 belongs to the enumerator whose number is first, so f must lie in first .. first + N - 1;
// the index is not checked. If first is 5, the field numbered 7 gets row 2. Renumbering an enum
// means moving its rows as well.
template <typename E, std::size_t N>
const FieldDescription& at(const std::array<FieldDescription, N>& table, E f, int first = 0) {
  return table[static_cast<std::size_t>(static_cast<int>(f) - first)];
}

const std::array<FieldDescription, 3> kHeader = {{
    {"data", "Data da ultima edicao", K::Date},
    {"hora", "Hora da ultima edicao", K::Time},
    {"comentario", "Comentarios", K::Comment},
}};

// The reference frequencies are a group of values, so their row leaves storage at word -1.
const std::array<FieldDescription, 7> kControl = {{
    {"radio", "Radio", K::Variant, kVariant},
    {"configuracao", "Configuracao", K::Configuration, kConfiguration},
    {"freqs_referencia", "Freqs. de Referencia", K::ReferenceGroup},
    {"oscilador_referencia", "Oscilador de Referencia", K::ControlSelector, kOscillatorIndex},
    {"pre_scaler", "Pre-scaler", K::ControlSelector, kPrescalerIndex},
    {"fi_receptor", "FI do Receptor", K::ControlSelector, kReceiverIfIndex},
    {"multiplicador_vco", "Multiplicador do VCO", K::Multiplier, kVcoMultiplier},
}};

// A Field is word, lowest bit and width: bitOf(w, 3) gives {w, 3, 1}, while {w, 0, 8} covers bits
// 0 to 7.
constexpr Field bitOf(int word, int b) { return {word, b, 1}; }

// Rows follow the numbers of RadioField, not the screen: both key states come after both option
// keys here, but alternate with them in kRadioOrder. A row too few still compiles and leaves an
// empty description at the end.
const std::array<FieldDescription, kRadioFieldCount> kRadio = {{
    {"temporizador_tx", "Temporizador TX", K::TimerCode, kTxTimerCode},
    {"temporizador_desabilita_tx", "", K::Nothing, {kTxDisableTimer, 0, 8}},
    {"tecla_opcao_1", "Tecla opcao 1", K::KeyFunction, kOptionKey1},
    {"tecla_opcao_2", "Tecla opcao 2", K::KeyFunction, kOptionKey2},
    {"estado_tecla_p1", "Estado tecla P1", K::YesNo, bitOf(kRadioOptions, kBitKeyP1)},
    {"estado_tecla_p2", "Estado tecla P2", K::YesNo, bitOf(kRadioOptions, kBitKeyP2)},
    {"varredura_grupo", "Varredura de grupo", K::YesNo, bitOf(kRadioOptions, kBitGroupScan)},
    {"varr_priorit_cp", "Varr priorit CP", K::YesNo, bitOf(kScanBeepOptions, kBitPriorityCpScan)},
    {"canal_priorit_1", "1o. canal priorit", K::PriorityChannel, {kPriority1, 0, 8}},
    {"canal_priorit_2", "2o. canal priorit", K::PriorityChannel, {kPriority2, 0, 8}},
    {"bip_tecla", "Bip tecla", K::YesNo, bitOf(kScanBeepOptions, kBitKeyBeep)},
    {"bip_prioridade", "Bip prioridade", K::YesNo, bitOf(kScanBeepOptions, kBitPriorityBeep)},
    {"varr_canal_aberto_tx", "Varr canal aberto TX", K::YesNo, bitOf(kScanBeepOptions, kBitOpenChannelTxScan)},
    {"bip_apf", "Bip APF", K::YesNo, bitOf(kRadioOptions, kBitApfBeep)},
    {"tx_canal_selec", "TX canal selec", K::YesNo, bitOf(kScanBeepOptions, kBitTxSelected)},
    {"parar_varr_mic_fg", "Parar varr Mic/FG", K::YesNo, bitOf(kScanBeepOptions, kBitStopScanMic)},
    {"gravar_excl_canal", "Gravar excl canal", K::YesNo, bitOf(kScanBeepOptions, kBitStoreExclusion)},
    {"ret_varr_apos_rx", "Ret varr apos RX", K::DelayCode, kRxDelayCode},
    {"ret_varr_apos_tx", "Ret varr apos TX", K::ReturnDelay, bitOf(kScanBeepOptions, kBitReturnAfterTx)},
}};

// The word is an offset within one half of the channel record, so the RX and TX mode rows share
// this field and differ in half. The mode takes bits 0 to 3 of the same word that holds the
// signallingBit flags.
constexpr Field kMode{kSignalling, 0, 4};
constexpr Field signallingBit(int b) { return {kSignalling, b, 1}; }
constexpr Direction kTx = Direction::Tx, kRx = Direction::Rx;

// One row more than the value fields: row 0 is the channel number, which is why describe passes
// the value of Number as first.
const std::array<FieldDescription, kChannelValueFields + 1> kChannel = {{
    {"canal", "Canal", K::ChannelNumber},
    {"freq_rx", "Freq RX", K::Frequency, kNone, kRx},
    {"freq_tx", "Freq TX", K::Frequency, kNone, kTx},
    {"modo_cp_rx", "Modo CP RX", K::CpMode, kMode, kRx},
    {"codigo_cp_rx", "Codigo CP RX", K::CpCode, kNone, kRx},
    {"modo_cp_tx", "Modo CP TX", K::CpMode, kMode, kTx},
    {"codigo_cp_tx", "Codigo CP TX", K::CpCode, kNone, kTx},
    {"brst_rev_tx", "Brst rev TX", K::YesNo, signallingBit(kBitBurstReverse), kTx},
    {"excl_canal_varr", "Excl canal varr", K::YesNo, signallingBit(kBitScanExclusion), kRx},
    {"tx_do", "TX D/O", K::YesNo, signallingBit(kBitTxDo), kTx},
    {"tx_hcp", "TX H/CP", K::YesNo, signallingBit(kBitTxHcp), kTx},
    {"des_monitor_mic_fg", "Des monitor Mic/FG", K::YesNo, signallingBit(kBitMonitorDisable), kRx},
    {"alarme_externo", "Alarme Externo", K::YesNo, signallingBit(kBitExternalAlarm), kRx},
}};

constexpr std::array<HeaderField, 3> kHeaderOrder = {HeaderField::Date, HeaderField::Time, HeaderField::Comment};
// The size is explicit, so a forgotten entry would compile and become the enumerator numbered 0.
constexpr std::array<ControlField, 7> kControlOrder = {
    ControlField::Radio,      ControlField::Configuration, ControlField::ReferenceFrequencies,
    ControlField::ReferenceOscillator, ControlField::Prescaler, ControlField::ReceiverIf,
    ControlField::VcoMultiplier};

// The screen's order: the key states stand in the rows of the option keys.
constexpr std::array<RadioField, kRadioFieldCount> kRadioOrder = {
    RadioField::TxTimer,        RadioField::TxDisableTimer,    RadioField::OptionKey1,  RadioField::KeyP1State,
    RadioField::OptionKey2,     RadioField::KeyP2State,        RadioField::GroupScan,   RadioField::PriorityCpScan,
    RadioField::Priority1,      RadioField::Priority2,         RadioField::KeyBeep,     RadioField::PriorityBeep,
    RadioField::OpenChannelTxScan, RadioField::ApfBeep,        RadioField::TxSelected,  RadioField::StopScanMic,
    RadioField::StoreExclusion, RadioField::ReturnAfterRx,     RadioField::ReturnAfterTx};

// Number is left out, so this order yields 12 fields while kChannel has 13 rows.
constexpr std::array<ChannelField, kChannelValueFields> kChannelOrder = {
    ChannelField::RxFrequency,  ChannelField::TxFrequency,   ChannelField::RxCpMode, ChannelField::RxCpCode,
    ChannelField::TxCpMode,     ChannelField::TxCpCode,      ChannelField::BurstReverse,
    ChannelField::ScanExclusion, ChannelField::TxDo,         ChannelField::TxHcp,    ChannelField::MonitorDisable,
    ChannelField::ExternalAlarm};

}  // namespace

const FieldDescription& describe(HeaderField f) { return at(kHeader, f); }
const FieldDescription& describe(ControlField f) { return at(kControl, f); }
const FieldDescription& describe(RadioField f) { return at(kRadio, f); }
const FieldDescription& describe(ChannelField f) { return at(kChannel, f, fieldNumber(ChannelField::Number)); }

std::span<const HeaderField> headerFields() { return kHeaderOrder; }
std::span<const ControlField> controlFields() { return kControlOrder; }
std::span<const RadioField> radioFields() { return kRadioOrder; }
std::span<const ChannelField> channelValueFields() { return kChannelOrder; }

}  // namespace trp520
