#include "dataset/field_changes.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <type_traits>

#include "codec/cp437.h"
#include "codec/utf8.h"
#include "datamemory/control_tables.h"
#include "datamemory/layout.h"
#include "dataset/channel_fields.h"
#include "dataset/cp_signalling.h"
#include "dataset/data_set_keys.h"
#include "dataset/frequency_refusals.h"
#include "dataset/number_format.h"
#include "dataset/number_reading.h"
#include "dataset/radio_fields.h"
#include "dataset/screen_words.h"

namespace trp520 {
namespace {

using F = ChannelField;
using R = RadioField;

constexpr std::size_t kLongestWholeNumber = 6;  // digits read of a channel or a code

// The order in which the screens' fields come: a field that depends on
// another comes after it. The reference frequencies follow the prescaler,
// so they are looked at after it.
long rankOf(const DataField& f) {
  struct Rank {
    long operator()(HeaderField h) const {
      return h == HeaderField::Date ? 0 : h == HeaderField::Time ? 1 : 1'000'000;
    }
    long operator()(ControlField c) const {
      return c == ControlField::ReferenceFrequencies ? 20 : 10 + static_cast<long>(c);
    }
    long operator()(RadioField r) const { return 100 + radioFieldNumber(r); }
    long operator()(const ChannelFieldOf& c) const { return 1000 + 100L * c.channel + fieldNumber(c.field); }
  };
  return std::visit(Rank{}, f);
}

bool sameWords(std::string_view a, std::string_view b) { return foldedWords(a) == foldedWords(b); }

// A value or why it is none.
struct Parsed {
  std::optional<int> value;
  std::string reason;
};
Parsed refused(std::string reason) { return {std::nullopt, std::move(reason)}; }

std::optional<int> wholeNumber(std::string_view text) {
  const std::string t = foldedWords(text);
  if (t.empty() || t.size() > kLongestWholeNumber) return std::nullopt;
  int v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// "1.0 min", "1.0" and "1" are one minute.
std::optional<double> numberIn(std::string_view text, std::string_view unit) {
  std::string t = foldedWords(text);
  if (t.ends_with(unit)) t.erase(t.size() - unit.size());
  if (t.find(',') != std::string::npos) return std::nullopt;
  return parseNumber(t);
}

Parsed yesNo(std::string_view v) {
  const std::string w = foldedWords(v);
  if (w == "sim") return {1, ""};
  if (w == "nao") return {0, ""};
  return refused("nao e sim nem nao");
}

// A time of the screens' steps of half a unit: code c (from `first` to 6)
// is c/2 units, code 7 is `seventh` units.
std::optional<int> halfStepCode(std::string_view v, std::string_view unit, int first, double seventh) {
  const std::optional<double> units = numberIn(v, unit);
  if (!units) return std::nullopt;
  if (*units == seventh) return 7;
  for (int code = first; code <= 6; ++code)
    if (*units == code / 2.0) return code;
  return std::nullopt;
}

Parsed timerCode(std::string_view v) {
  if (const std::optional<int> code = halfStepCode(v, "min", 1, 5.0)) return {code, ""};
  return refused("nao e um tempo do temporizador TX (0.5 a 3.0 min, de 0.5 em 0.5, ou 5.0 min)");
}

Parsed delayCode(std::string_view v) {
  if (const std::optional<int> code = halfStepCode(v, "sec", 0, 4.0)) return {code, ""};
  return refused("nao e um tempo de retorno a varredura (0.0 a 3.0 sec, de 0.5 em 0.5, ou 4.0 sec)");
}

Parsed returnDelay(std::string_view v) {
  const std::optional<double> seconds = numberIn(v, "sec");
  if (seconds && *seconds == 5.0) return {1, ""};
  if (seconds && *seconds == 0.0) return {0, ""};
  return refused("nao e um tempo de retorno a varredura (5.0 sec ou 0.0 sec)");
}

Parsed keyFunction(std::string_view v) {
  std::string names;
  for (int code = layout::kKeyScan; code <= layout::kKeyDisabled; ++code) {
    const std::string_view name = tables::kKeyFunctionNames[static_cast<std::size_t>(code)];
    if (sameWords(v, name)) return {code, ""};
    names += (names.empty() ? "" : ", ") + std::string(name);
  }
  return refused("nao e uma funcao de tecla (" + names + ")");
}

Parsed priorityChannel(std::string_view v, int channelCount) {
  const std::string range =
      " (nenhum, 1 a " + std::to_string(channelCount) + " ou tecla de canal)";
  int n = 0;
  if (sameWords(v, "nenhum")) {
    n = layout::kNoPriorityChannel;
  } else if (sameWords(v, "tecla de canal")) {
    n = layout::kPriorityChannelKey;
  } else if (const std::optional<int> number = wholeNumber(v)) {
    n = *number;
  } else {
    return refused("nao e um canal prioritario" + range);
  }
  if (priorityChannelAllowed(n, channelCount)) return {n, ""};
  if (n > channelCount && n <= layout::kLastChannel)
    return refused("canal alem da configuracao de " + std::to_string(channelCount) + " canais" + range);
  return refused("nao e um canal prioritario" + range);
}

// Option key and priority channel pairs: a refusal of the pair.
std::string optionKeysRefusal(int key1, int key2) {
  if (optionKeysAllowed(key1, key2)) return "";
  if (key1 == key2) return "as duas teclas de opcao so tem a mesma funcao em desabilitado";
  return "a tecla de exclusao de canal precisa da varredura na outra tecla de opcao";
}

// The code below 32 (or 127) that the text of a comment shows as `c`
// ("♥" for 3): a comment read from a radio or a file may hold any byte,
// and its text gives it back.
std::optional<std::uint8_t> glyphCode(char32_t c) {
  for (int code = 1; code < 128; code = code == 31 ? 127 : code + 1)
    if (cp437::toUnicode(static_cast<std::uint8_t>(code)) == c) return static_cast<std::uint8_t>(code);
  return std::nullopt;
}

// The comment as the radio keeps it: code page 437, a letter it lacks as
// its unaccented letter, as the header screen takes it; and the glyphs of
// the codes below 32 as those codes.
Parsed comment(std::string_view v, std::string& cells) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  cells.clear();
  std::size_t characters = 0;
  while (!v.empty()) {
    std::size_t length = 1;
    const std::optional<char32_t> c = utf8::next(v, length);
    v.remove_prefix(length);
    ++characters;
    if (!c) return refused("nao e texto UTF-8");
    if (*c < 32 || *c == 127) return refused("caractere de controle no comentario");
    if (const std::optional<std::uint8_t> code = cp437::fromUnicode(*c)) {
      cells += static_cast<char>(*code);
    } else if (const std::optional<std::uint8_t> glyph = glyphCode(*c)) {
      cells += static_cast<char>(*glyph);
    } else if (const std::optional<char> base = cp437::baseLetter(*c)) {
      cells += *base;
    } else {
      return refused("o caractere " + utf8::encode(*c) + " nao existe no radio (codigo 437)");
    }
  }
  if (characters > layout::kCommentLength)
    return refused("mais de 80 caracteres (" + std::to_string(characters) + ")");
  return {0, ""};
}

// The index 1..6 of a control table whose value is `v`: the current one
// when it has that value, else the first.
template <typename T, std::size_t N>
Parsed tableEntry(std::string_view v, const std::array<T, N>& table, int current, const char* what) {
  const std::optional<double> number = numberIn(v, "");
  std::vector<std::string> values;
  std::optional<int> found;
  for (int i = 1; i <= 6; ++i) {
    const T entry = table[static_cast<std::size_t>(i)];
    const std::string shown = screenWords(formatPlain(entry));
    if (std::find(values.begin(), values.end(), shown) == values.end()) values.push_back(shown);
    // A single-precision entry is the value written with its digits.
    bool same = false;
    if constexpr (std::is_same_v<T, float>) {
      same = number && static_cast<float>(*number) == entry;
    } else {
      same = number && *number == static_cast<double>(entry);
    }
    if (same && (!found || i == current)) found = i;
  }
  if (found) return {*found, ""};
  std::string list;
  for (const std::string& shown : values) list += (list.empty() ? "" : ", ") + shown;
  return refused(std::string("nao e ") + what + " da tabela (" + list + ")");
}

// Why a radio parameter that the screen does not offer here cannot be set.
std::string notOffered(RadioField f) {
  if (f == R::OptionKey1 || f == R::OptionKey2)
    return "o TR 520/510 remoto tem estado_tecla_p1 e estado_tecla_p2 no lugar das teclas de opcao";
  return "so o TR 520/510 remoto tem o estado das teclas P1 e P2";
}

std::string notApplicable(const FieldState& s) { return "nao se aplica (" + s.reason + ")"; }

class Changer {
 public:
  Changer(DataSetState& d, std::span<const FieldChange> changes) : d_(d), changes_(changes) {}

  ChangesMade run() && {
    std::vector<std::size_t> order(changes_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return rankOf(changes_[a].field) < rankOf(changes_[b].field);
    });
    std::vector<bool> done(changes_.size(), false);
    for (std::size_t i : order) {
      if (done[i]) continue;
      done[i] = true;
      const DataField& f = changes_[i].field;
      if (const auto* r = std::get_if<RadioField>(&f); r && pairOf(*r)) {
        const std::optional<std::size_t> other = given(*pairOf(*r));
        if (other) done[*other] = true;
        changePair(*r, i, other);
        continue;
      }
      change(i);
    }
    checkChannelsStayInUse();
    std::sort(made_.refusals.begin(), made_.refusals.end(),
              [](const ChangeRefusal& a, const ChangeRefusal& b) { return a.change < b.change; });
    return std::move(made_);
  }

 private:
  const std::string& value(std::size_t i) const { return changes_[i].value; }
  void refuse(std::size_t i, std::string reason) { made_.refusals.push_back({i, std::move(reason)}); }
  // Whether change i gives the value the field shows: it changes nothing.
  // (A comment is text, not words: it is always stored as given.)
  bool own(std::size_t i) const {
    const DataField& f = changes_[i].field;
    if (std::holds_alternative<HeaderField>(f) && std::get<HeaderField>(f) == HeaderField::Comment) return false;
    return sameWords(value(i), keyValue(d_, f));
  }

  static std::optional<RadioField> pairOf(RadioField r) {
    switch (r) {
      case R::OptionKey1: return R::OptionKey2;
      case R::OptionKey2: return R::OptionKey1;
      case R::Priority1: return R::Priority2;
      case R::Priority2: return R::Priority1;
      default: return std::nullopt;
    }
  }
  std::optional<std::size_t> given(RadioField r) const {
    for (std::size_t i = 0; i < changes_.size(); ++i)
      if (const auto* g = std::get_if<RadioField>(&changes_[i].field); g && *g == r) return i;
    return std::nullopt;
  }

  void change(std::size_t i) {
    if (own(i)) return;
    std::visit([&](const auto& f) { change(i, f); }, changes_[i].field);
  }

  void change(std::size_t i, HeaderField h) {
    if (h != HeaderField::Comment) {
      refuse(i, "a data e a hora sao as da gravacao do arquivo");
      return;
    }
    std::string cells;
    const Parsed p = comment(value(i), cells);
    if (!p.value) {
      refuse(i, p.reason);
      return;
    }
    layout::setComment(d_.mem, cells);
  }

  void change(std::size_t i, ControlField c) {
    switch (c) {
      case ControlField::Radio:
        refuse(i, "o radio de um data set nao muda (trp520 new --remote faz um do TR 520/510 remoto)");
        return;
      case ControlField::Configuration:
        refuse(i, "a configuracao se escolhe para um data set novo (trp520 new --channels)");
        return;
      case ControlField::ReferenceFrequencies:
        refuse(i, "seguem o pre-scaler: as de VHF com o pre-scaler 40, as de UHF com os outros");
        return;
      default: break;
    }
    for (int k = layout::kFirstChannel; k <= layout::kLastChannel; ++k) {
      if (channelListed(d_, k)) {
        refuse(i, "os dados de controle so mudam sem canais em uso, como na tela de controles de um data set novo");
        return;
      }
    }
    const layout::Field storage = describe(c).storage;
    const int current = layout::get(d_.mem, storage);
    Parsed p;
    switch (c) {
      case ControlField::ReferenceOscillator:
        p = tableEntry(value(i), tables::kReferenceOscillators, current, "um oscilador de referencia");
        break;
      case ControlField::Prescaler: p = tableEntry(value(i), tables::kPrescalers, current, "um pre-scaler"); break;
      case ControlField::ReceiverIf: p = tableEntry(value(i), tables::kReceiverIfs, current, "uma FI do receptor"); break;
      default: {
        const std::optional<int> m = wholeNumber(value(i));
        p = m && *m >= 1 && *m <= 6 ? Parsed{*m, ""} : refused("nao e um multiplicador do VCO (1 a 6)");
        break;
      }
    }
    if (!p.value) {
      refuse(i, p.reason);
      return;
    }
    layout::set(d_.mem, storage, *p.value);
    // As the file will be loaded again: the band's reference group follows
    // the prescaler, and the control values follow the words.
    d_.referenceGroup = isVhfBand(d_.mem) ? tables::kVhfProfile.referenceGroup : tables::kUhfProfile.referenceGroup;
    loadControlValues(d_.mem, d_.control);
    made_.dividers = computeReferenceDividers(d_.referenceGroup, d_.control);
    made_.controlDataChanged = true;
  }

  // The screens draw what is changed before the first change; after
  // each change they draw it again (normalise), so once is enough.
  void drawRadioParameters() {
    if (!radioDrawn_) normaliseRadioFields(d_);
    radioDrawn_ = true;
  }
  void drawChannel(int k) {
    if (!channelDrawn_[static_cast<std::size_t>(k)]) normaliseChannel(d_, k);
    channelDrawn_[static_cast<std::size_t>(k)] = true;
  }

  // Whether a radio parameter can be changed at all; says why not.
  bool changeable(std::size_t i, RadioField r) {
    const FieldState s = radioFieldState(d_, r);
    if (!s.offered) {
      refuse(i, notOffered(r));
      return false;
    }
    if (!s.applies) {
      refuse(i, notApplicable(s));
      return false;
    }
    return true;
  }

  void change(std::size_t i, RadioField r) {
    if (!changeable(i, r)) return;
    Parsed p;
    switch (describe(r).kind) {
      case ValueKind::TimerCode: p = timerCode(value(i)); break;
      case ValueKind::DelayCode: p = delayCode(value(i)); break;
      case ValueKind::ReturnDelay: p = returnDelay(value(i)); break;
      default: p = yesNo(value(i)); break;
    }
    if (!p.value) {
      refuse(i, p.reason);
      return;
    }
    // The screen is drawn before the change and again after it.
    drawRadioParameters();
    layout::set(d_.mem, describe(r).storage, *p.value);
    normaliseRadioFields(d_);
  }

  // The option keys, or the priority channels: one or both given (`i` and
  // `other`), checked as the pair they make.
  void changePair(RadioField r, std::size_t i, std::optional<std::size_t> other) {
    const bool keys = r == R::OptionKey1 || r == R::OptionKey2;
    const RadioField first = keys ? R::OptionKey1 : R::Priority1;
    std::array<std::optional<std::size_t>, 2> changes{};
    changes[r == first ? 0 : 1] = i;
    changes[r == first ? 1 : 0] = other;
    const OptionKeys k = optionKeys(d_);
    const PriorityChannels p = priorityChannels(d_);
    std::array<int, 2> target = keys ? std::array<int, 2>{k.key1, k.key2} : std::array<int, 2>{p.first, p.second};
    std::array<bool, 2> changing{};
    bool ok = true;
    for (std::size_t n = 0; n < 2; ++n) {
      if (!changes[n] || own(*changes[n])) continue;
      const std::size_t c = *changes[n];
      const RadioField field = std::get<RadioField>(changes_[c].field);
      if (!changeable(c, field)) {
        ok = false;
        continue;
      }
      const Parsed parsed = keys ? keyFunction(value(c)) : priorityChannel(value(c), d_.channelCount);
      if (!parsed.value) {
        refuse(c, parsed.reason);
        ok = false;
        continue;
      }
      target[n] = *parsed.value;
      changing[n] = true;
    }
    if (!ok || (!changing[0] && !changing[1])) return;
    std::string pairRefusal;
    if (keys) {
      pairRefusal = optionKeysRefusal(target[0], target[1]);
    } else if (!priorityChannelsAllowed(target[0], target[1]) || !priorityChannelsAllowed(target[1], target[0])) {
      pairRefusal = "igual ao outro canal prioritario (so podem ser iguais em nenhum)";
    }
    if (!pairRefusal.empty()) {
      for (std::size_t n = 0; n < 2; ++n)
        if (changing[n]) refuse(*changes[n], pairRefusal);
      return;
    }
    drawRadioParameters();
    if (keys) {
      d_.mem[layout::kOptionKeys] = static_cast<Word>(target[1] * 16 + target[0]);
    } else {
      if (changing[0]) d_.mem[layout::kPriority1] = static_cast<Word>(target[0]);
      if (changing[1]) d_.mem[layout::kPriority2] = static_cast<Word>(target[1]);
    }
    normaliseRadioFields(d_);
  }

  void change(std::size_t i, const ChannelFieldOf& c) {
    const int k = c.channel;
    if (own(i)) return;
    // The channel screen draws the channel before anything is typed.
    drawChannel(k);
    const FieldState s = channelFieldState(d_, k, c.field);
    if (!s.applies) {
      refuse(i, notApplicable(s));
      return;
    }
    if (const std::string why = changeChannel(i, k, c.field); !why.empty()) {
      refuse(i, why);
      return;
    }
    normaliseChannel(d_, k);
    touched_.push_back(i);
  }

  // Makes the change of field f of channel k; why not, when it is refused.
  std::string changeChannel(std::size_t i, int k, ChannelField f) {
    const std::string& v = value(i);
    switch (describe(f).kind) {
      case ValueKind::Frequency: {
        if (v.find(',') != std::string::npos) return "use o ponto decimal (450.0125)";
        const std::optional<double> mhz = parseNumber(v);
        if (!mhz) return "nao e uma frequencia em MHz";
        const int base = f == F::RxFrequency ? layout::rxBase(k) : layout::txBase(k);
        const EncodeResult r = encodeFrequency(d_.mem, d_.control, d_.referenceGroup, base, *mhz);
        std::string why = frequencyRefusalText(r.refusal, d_.referenceGroup, '.');
        return why.erase(0, why.find_first_not_of(": "));
      }
      case ValueKind::CpMode: {
        const std::optional<int> mode = cp::cpModeNamed(v);
        if (!mode) return "nao e um modo CP (" + cp::cpModeWordList() + ")";
        const Direction d = describe(f).half;
        // As on the screen, the mode changes only when another is chosen.
        if (*mode != cp::cpModeOf(d_.mem, k, d)) cp::selectCpMode(d_.mem, k, d, *mode);
        return "";
      }
      case ValueKind::CpCode: {
        const Direction d = describe(f).half;
        const int mode = cp::cpModeOf(d_.mem, k, d);
        const std::optional<int> code = wholeNumber(v);
        if (!code || !cp::encodeCpCode(d_.mem, k, d, mode, *code))
          return "nao e um codigo " + screenWords(cp::cpModeText(mode, false)) + " (" + cp::cpCodeRangeText(mode) + ")";
        return "";
      }
      default: {
        const Parsed p = yesNo(v);
        if (!p.value) return p.reason;
        const FieldDescription& desc = describe(f);
        layout::setBit(d_.mem, cp::signallingIndex(k, desc.half), desc.storage.lowBit, *p.value);
        return "";
      }
    }
  }

  // A channel without an RX frequency is not in use: a data file does not
  // keep it, and what was set on it would be lost without a word. Such
  // changes are refused, unless the change takes the RX frequency away.
  void checkChannelsStayInUse() {
    for (std::size_t i : touched_) {
      const auto& c = std::get<ChannelFieldOf>(changes_[i].field);
      if (channelListed(d_, c.channel) || c.field == F::RxFrequency) continue;
      refuse(i, "o canal " + std::to_string(c.channel) + " fica sem Freq RX e nao e gravado (dar canal." +
                    std::to_string(c.channel) + ".freq_rx)");
    }
  }

  DataSetState& d_;
  std::span<const FieldChange> changes_;
  ChangesMade made_;
  std::vector<std::size_t> touched_;  // the channel changes made
  bool radioDrawn_ = false;
  std::array<bool, layout::kLastChannel + 1> channelDrawn_{};
};

}  // namespace

ChangesMade applyChanges(DataSetState& d, std::span<const FieldChange> changes) {
  return Changer(d, changes).run();
}

}  // namespace trp520
