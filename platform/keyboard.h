// The keyboard: a buffer of PC key codes. Ordinary keys give one byte (code page 437:
// Enter 13, Backspace 8, Space 32, Escape 27, letters as typed); extended keys give a
// zero followed by the scan code (arrows Up 72, Left 75, Right 77, Down 80, Page Up 73,
// Page Down 81, Home 71, End 79, Insert 82, Delete 83). The buffer holds at most
// KeyBufferSize codes, like the PC's; keys beyond that are dropped.
#pragma once

#include <cstdint>
#include <string>

constexpr int KeyBufferSize = 32;

bool KeyPressed();   // a code is waiting; never blocks and never waits for input
uint8_t ReadKey();   // the next code, waiting for a key if none is buffered
// Codes put in the buffer as if the pupil had typed them, one after the other (a text
// filled in for the pupil, to confirm or correct); as typed keys, past a full buffer they
// are dropped.
void TypeKeys(const std::string& codes);
