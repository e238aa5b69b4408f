// The plain records an invoice run fills while it builds invoices: one
// entry per invoiced card with the rows of its next invoice, payers and
// parties, product items, course prices cached for a run, and the readers
// of a student's payment plan and of a library card.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "platform/Object.h"
#include "record/multi.h"

class TKanta;
class TRekKortti;

// Decimal rows of invoices keep two decimals.
class TRahaMulti : public TDecimalMulti {
 public:
  TRahaMulti() { SetDesimaalit(2); }
};

// One card of an invoice run.
class TMaksuSuunnitelmaOppilas : public TObject {
 public:
  TMaksuSuunnitelmaOppilas() = default;
  ~TMaksuSuunnitelmaOppilas() override = default;
  TMaksuSuunnitelmaOppilas(const TMaksuSuunnitelmaOppilas&) = delete;
  TMaksuSuunnitelmaOppilas& operator=(const TMaksuSuunnitelmaOppilas&) = delete;

  // Empties the row lists before the rows of a next invoice are collected.
  void ClearRivit();
  // A round that gets no invoice: its rows stay unbilled, and later rounds
  // of the run do not collect them again.
  void OhitaKierros();

  int32_t Kortti = 0;
  QByteArray LaskutusPvm;
  TPvmMulti Laskut;    // per payment-plan row, the date it was invoiced (2032)
  TLinkMulti Laskut2;  // the person's invoices (360)
  QString Nimi;
  double RiviHinta = 0;
  int32_t RiviMaksuTyyppi = 0;
  int32_t RiviTATili = 0;
  // The rows of the next invoice, all in the same order.
  TRahaMulti EritHinta;
  TRahaMulti EritVeroHinta;
  TTextMulti EritSelite;
  TLinkMulti EritTili;
  TLinkMulti EritKP;
  TLinkMulti EritTun1;
  TLinkMulti EritTun2;
  TLinkMulti EritTun3;
  TLinkMulti EritTuote;
  TLinkMulti EritTyyppi;
  TRahaMulti EritKpl;
  TRahaMulti EritAhinta;
  TKanta* RekKanta = nullptr;  // not owned
  TLinkMulti OrigKortit;
  TLinkMulti Maksajat;
  QString MaksKanta;
  TIntegerMulti MaksuOsuudet;
  TLinkMulti Laskutyypit;
  TPvmMulti PoimintaPvmt;  // per payment-plan row, its pick date (2039)
  bool RivitLuettu = false;
  bool RivitKasitelty = false;
  QByteArray LaskutEnnenKierrosta;     // Laskut before the last round stamped its rows
  std::vector<int32_t> KierroksenRivit;  // plan rows of the last round
  std::vector<int32_t> OhitetutRivit;    // plan rows of this run's skipped rounds
};

// A party of an invoice.
class TLaskuHenkilo : public TObject {
 public:
  void Clear();

  QString Nimi;
  QString Lahiosoite;
  QString Postiosoite;
  QString Pankki;
  QString Tili;
  QString YTunnus;
};

// A payer with the students it pays for.
class TMaksajaResurssi : public TMaksuSuunnitelmaOppilas {
 public:
  TLaskuHenkilo Henkilo;
  bool Yritys = true;
  bool YhtKump = false;
  std::vector<int32_t> OppKortit;
  int32_t LaskuKortti = 0;
  // Per student: the student's card and amounts without and with VAT.
  TLinkMulti OTOpp;
  TRahaMulti OTVeroton;
  TRahaMulti OTVerollinen;
};

class TKurssiLaskuOppilas : public TMaksuSuunnitelmaOppilas {
 public:
  int32_t Koulu = 0;
  TLinkMulti Kurssit;
};

// A guardian as the graduated-fee invoicer collects them.
class TZoderivHuoltaja : public TObject {
 public:
  int32_t Kortti = 0;
  int32_t Counter = 0;  // how many of the run's students have this guardian
  int32_t Oppilas = 0;  // the first such student
  QString Info;         // the students' names, each after ", "
};

// A product item ("tnimike").
class TTuoteNimike : public TObject {
 public:
  // Keeps SeliteNimi.
  void Clear();
  // The invoice text when one is set, else the item's name.
  QString GetNimi() const;

  int32_t Kortti = 0;
  QString SeliteNimi;
  QString Nimi;
  double Hinta = 0;
  bool Korollinen = false;
  int32_t Tili = 0;
};

// The prices of one course card ("Kurssit").
class TKurssiData : public TObject {
 public:
  QString KurssiNimi;  // field 2
  int32_t Numero = 0;
  double PerusHinta = 0;     // 172
  double MajoitusHinta = 0;  // 191
  double MuutHinta = 0;      // 190
  double KokoHinta = 0;      // 192
  double PuoliHinta = 0;     // 193
};

// Course prices read once per list, kept sorted by card number.
class TKurssiLista : public TSafeTList {
 public:
  TKurssiLista();
  ~TKurssiLista() override;
  void Clear() override;
  // The course's prices, read from the server on the first request.
  TKurssiData* GetKurssi(int32_t Kortti);

 private:
  int32_t FEtsittava = 0;
};

// A course type of the folk-high-school invoicer.
class TKurTypeLasku : public TObject {
 public:
  int32_t Numero = 0;
  bool Majoitus = false;
};

// The payment plan of a student card, one row per plan row.
class TOppLaskuData : public TObject {
 public:
  // Loads every member from the card, replacing what was there.
  void Init(TRekKortti* OppKortti);

  TPvmMulti Pvm1;         // 2030 invoicing date
  TPvmMulti Pvm2;         // 2031 end date
  TRahaMulti Hinta;       // 2033
  TTextMulti Selite;      // 2034
  TLinkMulti LaskuTyyppi; // 2035
  TLinkMulti MaksuTyyppi; // 2036
  TLinkMulti Tilit;       // 2037
  TPvmMulti PPvmt;        // 2039 pick date
  TLinkMulti KPt;         // 2110 cost centre
  TLinkMulti Tun1;        // 2111
  TLinkMulti Tun2;        // 2112
  TLinkMulti Tun3;        // 2113
  TLinkMulti Tuote;       // 2114
  TBooleanMulti AddSelite;    // 2115 the item's name before the text
  TRahaMulti OppKohtKpl;      // 2116
  TRahaMulti OppKohtAhinta;   // 2117
  TLinkMulti OppKohtNimike;   // 2250
  TRahaMulti OppKohtHinta;    // 2251
};

// The loan rows of a library card.
class TKirjastoLaskuData : public TObject {
 public:
  void Init(TRekKortti* Kortti);

  TLinkMulti LainaTypeMulti;     // 200
  TPvmMulti LainaPalMulti;       // 205
  TPvmMulti LainaPvmMulti;       // 210
  TLinkMulti LainaajaOppMulti;   // 201
  TLinkMulti LainaajaOpeMulti;   // 202
  TPvmMulti LainaAlkuPvmMulti;   // 203
  TRahaMulti LainaHintaMulti;    // 209
};
