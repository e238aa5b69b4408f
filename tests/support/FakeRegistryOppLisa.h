// The registers that back students' study records on the fake registry
// server: skills demonstrations ("suornaytot"), on-the-job learning periods
// ("suortopit"), recognitions of prior learning ("suorhyvluvut") and the
// decisions register ("OppPaatokset"), each with its field definitions,
// form and demo cards; the course fields those registers read (grade
// scales, assessment targets, parent course); the demo user's rights on
// them; and the server's update of study records from their cards.
#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>

class TFakeRegistryServer;

// Call after InstallFakeDemoData. The update request ("UPNT") answers
// "ok" unless a test sets another reply.
void InstallFakeDemoOppLisa(TFakeRegistryServer& server);

// The demo cards: demonstration 1 (student 1, courses 3 and 4, targets
// filled), demonstration 2 (student 2, course 5, no targets), on-the-job
// period 1 (student 1, course 6) and recognition 1 (student 2, course 7).
namespace fakeopplisa {
inline constexpr int32_t Naytto1 = 1;
inline constexpr int32_t Naytto2 = 2;
inline constexpr int32_t Topi1 = 1;
inline constexpr int32_t HyvLuku1 = 1;
// The assessment targets of course 3 in Finnish (field 853).
inline constexpr const char* Kurssi3Kohteet = "Laskee peruslaskut ja ratkaisee yhtälöt.";
// A multi-row link value (compact card numbers, as the client writes them).
QByteArray LinkkiRivit(const QList<int32_t>& kortit);
// A link value (a compact card number).
QByteArray Linkki(int32_t kortti);
}  // namespace fakeopplisa
