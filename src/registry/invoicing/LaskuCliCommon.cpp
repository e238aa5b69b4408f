/*
 * Fills and empties the records an invoice run works on. The two Init methods copy card fields
 * into row lists, TKurssiLista reads course prices through the session and keeps them sorted by
 * card number, and OhitaKierros undoes the date stamps of a round that got no invoice. The session
 * is asked only in GetKurssi; the rest works on data already in memory.
 */
#include "registry/invoicing/LaskuCliCommon.h"

#include "Utils/utils.h"
#include "record/kortti.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"

void TMaksuSuunnitelmaOppilas::ClearRivit() {
  for (TBaseMulti* m : std::initializer_list<TBaseMulti*>{&EritHinta, &EritVeroHinta, &EritSelite, &EritTili, &EritKP,
                                                          &EritTun1, &EritTun2, &EritTun3, &EritTuote, &EritTyyppi,
                                                          &EritKpl, &EritAhinta})
    m->Clear();
}

// Laskut goes back to the copy taken before the round, so the dates stamped by it disappear. The
// round's plan rows move to OhitetutRivit, and KierroksenRivit is emptied so that a second call
// does not list them twice.
void TMaksuSuunnitelmaOppilas::OhitaKierros() {
  Laskut.SetData(LaskutEnnenKierrosta);
  OhitetutRivit.insert(OhitetutRivit.end(), KierroksenRivit.begin(), KierroksenRivit.end());
  KierroksenRivit.clear();
}

void TLaskuHenkilo::Clear() {
  Nimi.clear();
  Lahiosoite.clear();
  Postiosoite.clear();
  Pankki.clear();
  Tili.clear();
  YTunnus.clear();
}

void TTuoteNimike::Clear() {
  Kortti = 0;
  Nimi.clear();
  Hinta = 0;
  Korollinen = false;
  Tili = 0;
}

QString TTuoteNimike::GetNimi() const { return SeliteNimi.isEmpty() ? Nimi : SeliteNimi; }

TKurssiLista::TKurssiLista() {
  SetOnSortCompare([](void* a, void* b) {
    const int32_t x = static_cast<TKurssiData*>(a)->Numero, y = static_cast<TKurssiData*>(b)->Numero;
    return x < y ? -1 : (x > y ? 1 : 0);
  });
  // The search callback gets only the list item, so the number looked for travels in FEtsittava.
  // It must be set before SortFind is called.
  SetOnSearchCompare([this](void* a) {
    const int32_t x = static_cast<TKurssiData*>(a)->Numero;
    return FEtsittava < x ? -1 : (FEtsittava > x ? 1 : 0);
  });
}

TKurssiLista::~TKurssiLista() { TKurssiLista::Clear(); }

// The list holds plain pointers, so the entries are deleted here before the base class drops them.
// Pointers got from GetKurssi are invalid afterwards.
void TKurssiLista::Clear() {
  for (int i = 0; i < Count(); ++i) delete static_cast<TKurssiData*>(Items(i));
  TSafeTList::Clear();
}

// The list owns the entry returned. Without a session the entry is still added, with zero prices
// and no name, and later requests get that same entry until Clear.
TKurssiData* TKurssiLista::GetKurssi(int32_t Kortti) {
  FEtsittava = Kortti;
  const int i = SortFind();
  if (i >= 0) return static_cast<TKurssiData*>(Items(i));
  auto k = std::make_unique<TKurssiData>();
  k->Numero = Kortti;
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    const QString kanta = QStringLiteral("Kurssit");
    const auto hinta = [&](int32_t Kentta) { return RawStrToFloatDef(talk->GetField(kanta, Kortti, Kentta), 0); };
    k->PerusHinta = hinta(172);
    k->MuutHinta = hinta(190);
    k->MajoitusHinta = hinta(191);
    k->KokoHinta = hinta(192);
    k->PuoliHinta = hinta(193);
    k->KurssiNimi = talk->GetFieldText(kanta, Kortti, 2);
  }
  TKurssiData* p = k.release();
  SortAdd(p);
  return p;
}

void TOppLaskuData::Init(TRekKortti* OppKortti) {
  const std::pair<TBaseMulti*, int32_t> kentat[] = {
      {&Pvm1, 2030},     {&Pvm2, 2031},          {&Hinta, 2033},         {&Selite, 2034},        {&LaskuTyyppi, 2035},
      {&MaksuTyyppi, 2036}, {&Tilit, 2037},      {&PPvmt, 2039},         {&KPt, 2110},           {&Tun1, 2111},
      {&Tun2, 2112},     {&Tun3, 2113},          {&Tuote, 2114},         {&AddSelite, 2115},     {&OppKohtKpl, 2116},
      {&OppKohtAhinta, 2117}, {&OppKohtNimike, 2250}, {&OppKohtHinta, 2251}};
  // Without a card every list is set to empty data, so no rows of an earlier student remain.
  for (const auto& [m, kentta] : kentat) m->SetData(OppKortti ? OppKortti->Get(kentta) : QByteArray());
}

void TKirjastoLaskuData::Init(TRekKortti* Kortti) {
  const std::pair<TBaseMulti*, int32_t> kentat[] = {{&LainaTypeMulti, 200},   {&LainaPalMulti, 205},
                                                    {&LainaPvmMulti, 210},    {&LainaajaOppMulti, 201},
                                                    {&LainaajaOpeMulti, 202}, {&LainaAlkuPvmMulti, 203},
                                                    {&LainaHintaMulti, 209}};
  for (const auto& [m, kentta] : kentat) m->SetData(Kortti ? Kortti->Get(kentta) : QByteArray());
}
