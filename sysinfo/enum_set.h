// A set of enumeration members kept as a bit word: member n is bit n. The
// processor record stores its sets this way, so a set is also a raw word.
#pragma once

#include <initializer_list>

template <class E, class Bits>
class EnumSet {
 public:
  constexpr EnumSet() = default;
  constexpr EnumSet(std::initializer_list<E> members) {
    for (E m : members) include(m);
  }
  static constexpr EnumSet fromBits(Bits bits) {
    EnumSet s;
    s.bits_ = bits;
    return s;
  }

  constexpr bool contains(E m) const { return (bits_ >> static_cast<unsigned>(m)) & 1u; }
  constexpr void include(E m) { bits_ |= Bits{1} << static_cast<unsigned>(m); }
  constexpr void exclude(E m) { bits_ &= static_cast<Bits>(~(Bits{1} << static_cast<unsigned>(m))); }
  constexpr Bits bits() const { return bits_; }

  friend constexpr bool operator==(EnumSet, EnumSet) = default;

 private:
  Bits bits_{};
};
