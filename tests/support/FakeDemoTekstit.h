// The demo server's numbered-text catalogue: the text register "quorloc"
// (card = text number, fields 2-5 the text in Finnish, Swedish, English and
// German) and the field-name register "quorkentat" (the text numbers of the
// names and subjects of the demo registers' fields and functions), read by
// a session of their own under a user of their own. A client whose ini
// names them (section Language, key File) groups the search dialog's
// functions under their subjects.
#pragma once

#include <QString>
#include <cstdint>

class TFakeRegistryServer;

struct TFakeDemoTekstit {
  QString User;
  QString Password;
};

TFakeDemoTekstit InstallFakeDemoTekstit(TFakeRegistryServer& server);

// The subjects' text numbers and texts, for the tests.
namespace fakedemotekstit {
inline constexpr int32_t Arvosanat = 40001;
inline constexpr int32_t Kurssit = 40002;
inline constexpr int32_t Henkilotiedot = 40003;
inline constexpr int32_t Poissaolot = 40004;
inline constexpr int32_t Osallistujat = 40005;
}  // namespace fakedemotekstit
