// Virtual-key codes, shift states and mouse buttons as the key and mouse
// events of the controls report them.
#pragma once

#include <cstdint>

#include "platform/Set.h"

// Virtual-key code: letters and digits are their upper-case characters
// ('A'..'Z', '0'..'9').
using TVirtualKey = uint16_t;

constexpr TVirtualKey VK_LBUTTON = 0x01;
constexpr TVirtualKey VK_RBUTTON = 0x02;
// Sits between the mouse buttons, so the middle button is 0x04 rather than 0x03; do not derive
// these codes from the order of TMouseButton.
constexpr TVirtualKey VK_CANCEL = 0x03;
constexpr TVirtualKey VK_MBUTTON = 0x04;
constexpr TVirtualKey VK_BACK = 0x08;
constexpr TVirtualKey VK_TAB = 0x09;
constexpr TVirtualKey VK_CLEAR = 0x0C;
constexpr TVirtualKey VK_RETURN = 0x0D;
// Shift, Ctrl and Alt (VK_MENU) without a side; the codes that tell left from right are VK_LSHIFT
// to VK_RMENU below.
constexpr TVirtualKey VK_SHIFT = 0x10;
constexpr TVirtualKey VK_CONTROL = 0x11;
constexpr TVirtualKey VK_MENU = 0x12;
constexpr TVirtualKey VK_PAUSE = 0x13;
constexpr TVirtualKey VK_CAPITAL = 0x14;
constexpr TVirtualKey VK_ESCAPE = 0x1B;
constexpr TVirtualKey VK_SPACE = 0x20;
// Page Up; VK_NEXT is Page Down.
constexpr TVirtualKey VK_PRIOR = 0x21;
constexpr TVirtualKey VK_NEXT = 0x22;
constexpr TVirtualKey VK_END = 0x23;
constexpr TVirtualKey VK_HOME = 0x24;
constexpr TVirtualKey VK_LEFT = 0x25;
constexpr TVirtualKey VK_UP = 0x26;
constexpr TVirtualKey VK_RIGHT = 0x27;
constexpr TVirtualKey VK_DOWN = 0x28;
constexpr TVirtualKey VK_SELECT = 0x29;
constexpr TVirtualKey VK_PRINT = 0x2A;
// The Print Screen key, a different code from VK_PRINT.
constexpr TVirtualKey VK_SNAPSHOT = 0x2C;
constexpr TVirtualKey VK_INSERT = 0x2D;
constexpr TVirtualKey VK_DELETE = 0x2E;
constexpr TVirtualKey VK_HELP = 0x2F;
constexpr TVirtualKey VK_LWIN = 0x5B;
constexpr TVirtualKey VK_RWIN = 0x5C;
constexpr TVirtualKey VK_APPS = 0x5D;
// The keypad digits run without a gap, so digit n is VK_NUMPAD0 + n: 7 gives 0x67. They differ
// from the digits of the main keyboard, where '7' is 0x37.
constexpr TVirtualKey VK_NUMPAD0 = 0x60;
constexpr TVirtualKey VK_NUMPAD1 = 0x61;
constexpr TVirtualKey VK_NUMPAD2 = 0x62;
constexpr TVirtualKey VK_NUMPAD3 = 0x63;
constexpr TVirtualKey VK_NUMPAD4 = 0x64;
constexpr TVirtualKey VK_NUMPAD5 = 0x65;
constexpr TVirtualKey VK_NUMPAD6 = 0x66;
constexpr TVirtualKey VK_NUMPAD7 = 0x67;
constexpr TVirtualKey VK_NUMPAD8 = 0x68;
constexpr TVirtualKey VK_NUMPAD9 = 0x69;
constexpr TVirtualKey VK_MULTIPLY = 0x6A;
constexpr TVirtualKey VK_ADD = 0x6B;
constexpr TVirtualKey VK_SEPARATOR = 0x6C;
constexpr TVirtualKey VK_SUBTRACT = 0x6D;
constexpr TVirtualKey VK_DECIMAL = 0x6E;
constexpr TVirtualKey VK_DIVIDE = 0x6F;
// Also without a gap: Fn is VK_F1 + n - 1, so F12 is 0x70 + 11 = 0x7B.
constexpr TVirtualKey VK_F1 = 0x70;
constexpr TVirtualKey VK_F2 = 0x71;
constexpr TVirtualKey VK_F3 = 0x72;
constexpr TVirtualKey VK_F4 = 0x73;
constexpr TVirtualKey VK_F5 = 0x74;
constexpr TVirtualKey VK_F6 = 0x75;
constexpr TVirtualKey VK_F7 = 0x76;
constexpr TVirtualKey VK_F8 = 0x77;
constexpr TVirtualKey VK_F9 = 0x78;
constexpr TVirtualKey VK_F10 = 0x79;
constexpr TVirtualKey VK_F11 = 0x7A;
constexpr TVirtualKey VK_F12 = 0x7B;
constexpr TVirtualKey VK_NUMLOCK = 0x90;
constexpr TVirtualKey VK_SCROLL = 0x91;
constexpr TVirtualKey VK_LSHIFT = 0xA0;
constexpr TVirtualKey VK_RSHIFT = 0xA1;
constexpr TVirtualKey VK_LCONTROL = 0xA2;
constexpr TVirtualKey VK_RCONTROL = 0xA3;
constexpr TVirtualKey VK_LMENU = 0xA4;
constexpr TVirtualKey VK_RMENU = 0xA5;
// Which character an OEM key types depends on the keyboard layout, so compare these codes for the
// key and not for the text.
constexpr TVirtualKey VK_OEM_1 = 0xBA;       // ";:" on a US layout
constexpr TVirtualKey VK_OEM_PLUS = 0xBB;    // "=+"
constexpr TVirtualKey VK_OEM_COMMA = 0xBC;   // ",<"
constexpr TVirtualKey VK_OEM_MINUS = 0xBD;   // "-_"
constexpr TVirtualKey VK_OEM_PERIOD = 0xBE;  // ".>"
constexpr TVirtualKey VK_OEM_2 = 0xBF;       // "/?"
constexpr TVirtualKey VK_OEM_3 = 0xC0;       // "`~"
constexpr TVirtualKey VK_OEM_4 = 0xDB;       // "[{"
constexpr TVirtualKey VK_OEM_5 = 0xDC;       // "\|"
constexpr TVirtualKey VK_OEM_6 = 0xDD;       // "]}"
constexpr TVirtualKey VK_OEM_7 = 0xDE;       // "'\""
constexpr TVirtualKey VK_OEM_102 = 0xE2;     // "<>" of the Nordic layouts

// The numbers 0 to 6 are the members' places in TShiftState, whose size of 8 has to stay above the
// last of them.
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem, 8>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// One notch of a mouse wheel.
constexpr int WHEEL_DELTA = 120;

// Keyboard shortcut: key code | scShift | scCtrl | scAlt.
using TShortCut = uint16_t;
// The flags lie above the low byte, which holds the key code. Ctrl+Shift+S is 0x4000 | 0x2000 |
// 0x53 = 0x6053.
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
// The top bit of the 16-bit type. An | of shortcuts yields an int, so keep the result in a
// TShortCut and not in a signed 16-bit value.
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;
