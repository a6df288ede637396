// Inside the toolkit: which key a press with Alt held stands for among the
// hot keys.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace voltara::tk::detail {

// The Qt key that a press with Alt held is matched as: a hot key names a
// physical key, whatever the keyboard layout. A Latin letter A to Z is that
// letter: the active group decides. A letter of another script (Cyrillic,
// Greek, Arabic, kana, ...) is the first Latin letter among the key's keysyms,
// in the order the X keyboard mapping lists them (x11_key_symbols()), so the
// letter the key carries in another group of the layout; for a key that
// carries none, the letter at the key's place on a US keyboard by X keycode
// (24 to 33 Q to P, 38 to 46 A to L, 52 to 58 Z to M). Every other press (a
// digit, a punctuation mark, a Latin letter with a mark such as é, a key of
// another script at no letter's place, no character at all) is the key as
// pressed, which no Alt hot key names.
//
// key is the press's Qt key, pressed the character it gives (0 for none),
// keycode its X keycode (0 when not known); key_symbols gives the keysyms of
// that key, and is called only for a letter of another script.
int alt_hot_key(int key, char32_t pressed, std::uint32_t keycode,
                const std::function<std::vector<std::uint32_t>()>& key_symbols);

}  // namespace voltara::tk::detail
