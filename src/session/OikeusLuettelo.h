// The numbered rights a user group can be given in a register, with their
// captions: what the rights page lists and what the search dialogs name.
// A right that belongs to some registers only names them; the others hold
// in every register. The timetabling section's rights go by the directory
// service's keywords.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

struct TOikeusKuvaus {
  int32_t Numero = 0;
  // The numbered text of the caption and its Finnish default.
  int32_t TekstiNro = 0;
  const char* Oletus = "";
  // The registers (lower case, '|' between) it belongs to; empty: every one.
  const char* Kannat = "";

  bool KuuluuKantaan(const QString& Kanta) const;
  // The caption in the user's language.
  QString Nimi() const;
};

// The rights register Kanta offers, in number order.
std::vector<TOikeusKuvaus> KannanOikeudet(const QString& Kanta);
// The description of right Numero in register Kanta; nullptr when the
// register has no such right.
const TOikeusKuvaus* EtsiOikeus(const QString& Kanta, int32_t Numero);
// The caption of right Numero in section Kanta (a register, or the general
// "muutoikeudet" or the timetabling "vakrioikeudet"); "Oikeus <n>" when it
// has no caption.
QString OikeudenNimi(const QString& Kanta, int32_t Numero);

// The directory service's keyword of timetabling right Numero ("read" for
// 2); empty when it has none.
QString VakriOikeudenAvainsana(int32_t Numero);
// The timetabling right of a keyword (lower case, trimmed); 0 for none.
uint8_t VakriAvainsananOikeus(const QString& Avainsana);
