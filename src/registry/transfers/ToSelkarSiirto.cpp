// The import transfer: reading the line stream and mapping its fields.
#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "controls/OptionReq.h"
#include "platform/Interaction.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/StrUtils.h"
#include "record/SelkarKentat.h"
#include "record/kenttamaar.h"
#include "registry/transfers/ToSelkar.h"
#include "session/Hakukutsu.h"

namespace {

// Turns the loader's line stream into cards of values tied to target fields. LueMaaritykset reads
// the header names and builds the field list, TunnistaKentat links those fields to targets, and
// LueTiedot then reads the records through the same AddRivi parser, so the definitions have to be
// read first. Incoming fields share targets by use count, while the cards and FTunnistusKentta
// hold plain pointers to targets owned by FKohdeKentat. The filter methods afterwards trim the
// finished card list.
const QString kSiirto = QStringLiteral("SIIRTO");

}  // namespace

// ---------------------------------------------------------------------------
// TKohdeKentta

TKohdeKentta::TKohdeKentta() = default;
TKohdeKentta::~TKohdeKentta() = default;

// The number is parsed from Value before the raw form swaps K for N. FRaw has to be set before
// this call, as the swap is done here and not when the expression is read.
void TKohdeKentta::SetMaaritys(const QString& Value) {
  FNumero = KenttaNumeroRivilta(Value);
  FMaaritys = Value;
  if (FRaw) FMaaritys.replace(u'K', u'N');
}

bool TKohdeKentta::Multi() const { return FKenttaMaaritys && FKenttaMaaritys->Multi(); }

bool TKohdeKentta::U2LSallittu() const {
  if (!FKenttaMaaritys) return false;
  switch (FKenttaMaaritys->Tyyppi()) {
    case 0:
    case 2:
    case 7:
    case 10:
    case 12:
    case 17:
      return true;
    default:
      return false;
  }
}

// Strips the leading link prefix wherever it occurs: with K5^K12,K5^K13 the prefix is K5^ and the
// result K12,K13. An expression without ^ comes back unchanged.
QString TKohdeKentta::LinkMaaritys() const {
  const qsizetype hattu = FMaaritys.indexOf(u'^');
  if (hattu < 0) return FMaaritys;
  const QString p = FMaaritys.left(hattu + 1);
  QString r = FMaaritys;
  r.replace(p, QStringLiteral("K###^"));
  r.replace(QStringLiteral("^K###"), p);
  r.remove(QStringLiteral("K###^"));
  return r;
}

// ---------------------------------------------------------------------------
// TToKentta

std::unique_ptr<TToKentta> TToKentta::Kopioi() const {
  auto k = std::make_unique<TToKentta>(FNimi);
  k->FKohde = FKohde;
  k->FSelected = FSelected;
  k->FKopio = true;
  return k;
}

QString TToKentta::MaaritysNimi() const { return FKohde ? FKohde->MaaritysNimi() : QString(); }

// ---------------------------------------------------------------------------
// TToSelkarSiirto

TToSelkarSiirto::TToSelkarSiirto() = default;

TToSelkarSiirto::~TToSelkarSiirto() {
  // Cards point at the targets: they go first.
  FKortit.clear();
  FSiirtoKentat.reset();
}

void TToSelkarSiirto::SetLoader(std::unique_ptr<TCustomLoader> Value) {
  FLoader = std::move(Value);
  if (FLoader) FLoader->SetOnError([this](TObject* Sender) { LoaderVirhe(Sender); });
}

void TToSelkarSiirto::Clear() {
  FLoader.reset();
  FKortit.clear();
  FTuntemattomat.clear();
  FSiirtoKentat.reset();
  FKohdeKentat.clear();
  FOptiot = TSiirtoOptiot();
  FTunnistusKentta = nullptr;
  FSiirtoHeaders.clear();
}

void TToSelkarSiirto::SetMerkkisarja(const QString& Nimi) {
  if (!FLoader) return;
  if (Nimi == QStringLiteral("ANSI"))
    FLoader->SetCharSet(csAnsi);
  else if (Nimi == QStringLiteral("MSDOS"))
    FLoader->SetCharSet(csOEM);
  else if (Nimi == QStringLiteral("UNIX"))
    FLoader->SetCharSet(cs7bit);
  else if (Nimi == QStringLiteral("UTF8"))
    FLoader->SetCharSet(csUtf);
}

// A hunk is a line with a name and a row count, followed by that many rows. After "SIIRTO 3"
// NykRivi is 0 and RiviLkm 3; the next three lines raise NykRivi to 3, and as the two are equal
// again the following line is read as a new hunk header. Callers start both at 0 so that the first
// line counts as a header.
void TToSelkarSiirto::AddRivi(const QString& Rivi, QString& HunkNimi, int32_t& NykRivi, int32_t& RiviLkm) {
  if (NykRivi == RiviLkm) {
    const qsizetype tyhja = Rivi.indexOf(u' ');
    if (tyhja < 0) return;
    HunkNimi = Rivi.left(tyhja);
    RiviLkm = StrToIntDef(Trim(Rivi.mid(tyhja + 1, 100)), 0);
    NykRivi = 0;
    if (HunkNimi == kSiirto) ++FTietueNro;
    return;
  }
  ++NykRivi;
  if (HunkNimi == QStringLiteral("MERKKISARJA"))
    SetMerkkisarja(Rivi);
  else if (HunkNimi == QStringLiteral("SIIRTOHEADER"))
    FSiirtoHeaders.append(Rivi);
  else if (HunkNimi == kSiirto)
    AddSiirtoTieto(NykRivi, Rivi);
}

// Rivi counts from 1 and picks the field at position Rivi - 1, so values match fields by order
// alone. Without a field list the count is 0 and the first row already throws.
void TToSelkarSiirto::AddSiirtoTieto(int32_t Rivi, const QString& Tieto) {
  const int32_t kenttia = FSiirtoKentat ? static_cast<int32_t>(FSiirtoKentat->size()) : 0;
  // A file from outside may hold more values than its header names: which
  // field they belong to cannot be known.
  if (Rivi > kenttia)
    throw EListError(QStringLiteral("Tiedoston tietueessa %1 on enemmän tietoja kuin otsikossa on kenttiä (%2). "
                                    "Tiedostoa ei lueta.")
                         .arg(FTietueNro)
                         .arg(kenttia));
  if (Rivi == 1 || FKortit.empty()) FKortit.push_back(std::make_unique<TToKortti>(this));
  const TToKentta* k = (*FSiirtoKentat)[static_cast<size_t>(Rivi - 1)].get();
  if (k->Selected()) FKortit.back()->AddTieto(k->Kohde(), Tieto);
}

void TToSelkarSiirto::InitSiirtoKentat() {
  FSiirtoKentat = std::make_unique<TToKenttaLista>();
  for (const QString& h : FSiirtoHeaders) FSiirtoKentat->push_back(std::make_unique<TToKentta>(h));
}

void TToSelkarSiirto::LueMaaritykset() {
  if (!FLoader) return;
  FLoader->SetFileName(FTiedosto);
  QString hunk;
  int32_t nyk = 0, lkm = 0;
  struct Sulkija {
    TCustomLoader* L;
    ~Sulkija() { L->Close(); }
  };
  // This pass stops at the SIIRTOHEADER line, by which time a preceding MERKKISARJA hunk has set
  // the character set; the second pass then reads the header names with it.
  if (FLoaderNum == kOmaSiirtotiedosto) {
    Sulkija s{FLoader.get()};
    FLoader->Open();
    while (!FLoader->EndOfFile()) {
      AddRivi(FLoader->GetRivi(), hunk, nyk, lkm);
      if (hunk == QStringLiteral("SIIRTOHEADER")) break;
    }
  }
  hunk.clear();
  nyk = lkm = 0;
  FSiirtoHeaders.clear();
  {
    Sulkija s{FLoader.get()};
    FLoader->Open();
    while (!FLoader->EndOfFile()) {
      AddRivi(FLoader->GetRivi(), hunk, nyk, lkm);
      // The first record's header line ends the reading: the field names are complete, and no card
      // has been made yet.
      if (hunk == kSiirto) {
        InitSiirtoKentat();
        break;
      }
    }
  }
  TunnistaKentat();
}

void TToSelkarSiirto::LueTiedot() {
  if (!FLoader || !FSiirtoKentat) return;
  QString hunk;
  int32_t nyk = 0, lkm = 0;
  // LueMaaritykset has already counted the first record, so the number used in the error message
  // restarts here.
  FTietueNro = 0;
  FLoader->SetFileName(FTiedosto);
  FLoader->Open();
  try {
    while (!FLoader->EndOfFile()) {
      const QString rivi = FLoader->GetRivi();
      // nyk is still 0 for the first row of a hunk, so the loader can adjust the fields before the
      // record's first value is placed.
      if (nyk == 0) FLoader->UpdateSiirtoKentat(*FSiirtoKentat);
      AddRivi(rivi, hunk, nyk, lkm);
    }
  } catch (...) {
    FLoader->Close();
    // Nothing half-read stays behind.
    FKortit.clear();
    throw;
  }
  FLoader->Close();
}

void TToSelkarSiirto::TunnistaKentat() {
  if (!FSiirtoKentat) return;
  TSelkarKentat* kentat = SelkarKentat();
  for (const auto& k : *FSiirtoKentat) {
    if (k->Kohde() || !kentat) continue;
    if (k->Nimi() == QStringLiteral("Koulumatka metreinä") || k->Nimi() == QStringLiteral("Koulumatka kilometreinä")) {
      const TKenttaMaaritys* m = kentat->Kentta(FKanta, 480);
      SetKenttaMaar(k.get(), QStringLiteral("K480"), m ? m->Nimi() : QString());
      continue;
    }
    const QString lauseke = kentat->NimiToHakuKentta(FKanta, k->Nimi());
    if (!lauseke.isEmpty()) SetKenttaMaar(k.get(), lauseke, k->Nimi());
  }
}

// Relinks Kentta: the old target is released, and freed when its use count falls to zero, then a
// target with the same expression and name is shared or a new one made. An empty Hakurivi only
// unlinks.
void TToSelkarSiirto::SetKenttaMaar(TToKentta* Kentta, const QString& Hakurivi, const QString& Tekstina) {
  if (!Kentta) return;
  if (TKohdeKentta* vanha = Kentta->Kohde()) {
    Kentta->SetKohde(nullptr);
    vanha->DecUse();
    if (vanha->UseCount() <= 0) {
      if (FTunnistusKentta == vanha) FTunnistusKentta = nullptr;
      std::erase_if(FKohdeKentat, [vanha](const std::unique_ptr<TKohdeKentta>& k) { return k.get() == vanha; });
    }
  }
  if (Hakurivi.isEmpty()) return;
  for (const auto& k : FKohdeKentat) {
    if (k->Maaritys() == Hakurivi && CompareTextFi(k->MaaritysNimi(), Tekstina) == 0) {
      k->IncUse();
      Kentta->SetKohde(k.get());
      return;
    }
  }
  auto k = std::make_unique<TKohdeKentta>();
  // The raw mark of the loader's column that the incoming field reads.
  if (auto* txt = dynamic_cast<TCustomTxtLoader*>(FLoader.get())) {
    int32_t paikka = -1;
    if (FSiirtoKentat)
      for (size_t i = 0; i < FSiirtoKentat->size(); ++i)
        if ((*FSiirtoKentat)[i].get() == Kentta) paikka = static_cast<int32_t>(i);
    // Loader columns and incoming fields are matched by position; a field outside the list or past
    // the last column counts as not raw.
    const TLoaderKentta* lk =
        paikka >= 0 && static_cast<size_t>(paikka) < txt->Kentat().size() ? txt->Kentat()[static_cast<size_t>(paikka)].get()
                                                                          : nullptr;
    k->SetRaw(lk && lk->Raw());
  }
  // The raw mark must be in place before this, and the definition lookup below needs the number
  // this call parses.
  k->SetMaaritys(Hakurivi);
  if (TSelkarKentat* kentat = SelkarKentat()) k->SetKenttaMaaritys(kentat->Kentta(FKanta, k->Numero()));
  k->SetMaaritysNimi(Tekstina);
  k->IncUse();
  Kentta->SetKohde(k.get());
  FKohdeKentat.push_back(std::move(k));
}

void TToSelkarSiirto::PoistaTyhjat() {
  std::erase_if(FKortit, [](const std::unique_ptr<TToKortti>& k) { return k->TyhjaRivi(); });
}

void TToSelkarSiirto::LoaderVirhe(TObject*) {
  if (!FLoader) return;
  OptionRequest(FLoader->Error(), LocText(4487, QStringLiteral("Virhe tiedonsiirrossa")), nullptr, 0, rqOk, false,
                IDI_ERROR, FIkkuna);
}

void TToSelkarSiirto::FilterSamat() {
  const bool u2l = FOptiot.Sisaltaa(soU2L);
  FOptiot.Poista(soU2L);
  for (size_t i = FKortit.size(); i-- > 0;) {
    TToKortti& k = *FKortit[i];
    // New cards have no sub-cards and must be skipped, or the check below would delete them as
    // unchanged.
    if (k.AliKortit().empty()) continue;
    k.FilterSamat();
    if (k.AliKortit().empty()) FKortit.erase(FKortit.begin() + static_cast<qsizetype>(i));
  }
  if (u2l) FOptiot.Lisaa(soU2L);
}

// Numerot lists what is kept, not what is removed. A number is card index * 1000 + sub-card
// position from 1, with 0 for the card itself: 2003 is the third sub-card of the third card.
// Choosing a sub-card does not choose its card, so a card stays only if its own number is listed
// too. Numbers out of range are ignored.
void TToSelkarSiirto::FilterPoistetut(const std::vector<int32_t>& Numerot) {
  for (const auto& k : FKortit) {
    k->SetValittu(false);
    for (const auto& a : k->AliKortit()) a->SetValittu(false);
  }
  for (const int32_t n : Numerot) {
    const int32_t kortti = n / 1000, ali = n % 1000;
    if (n < 0 || static_cast<size_t>(kortti) >= FKortit.size()) continue;
    TToKortti& k = *FKortit[static_cast<size_t>(kortti)];
    if (ali == 0)
      k.SetValittu(true);
    else if (static_cast<size_t>(ali) <= k.AliKortit().size())
      k.AliKortit()[static_cast<size_t>(ali - 1)]->SetValittu(true);
  }
  for (size_t i = FKortit.size(); i-- > 0;) {
    FKortit[i]->PoistaValitsemattomatAliKortit();
    if (!FKortit[i]->Valittu()) FKortit.erase(FKortit.begin() + static_cast<qsizetype>(i));
  }
}

// Cards are counted by their sub-cards: none means a new card, one a change to a single existing
// card, more a change to several.
void TToSelkarSiirto::GetLukumaarat(int32_t& Uusia, int32_t& Muuttuvia, int32_t& MuuttaaUseita) const {
  Uusia = Muuttuvia = MuuttaaUseita = 0;
  for (const auto& k : FKortit) {
    const size_t n = k->AliKortit().size();
    (n == 0 ? Uusia : n == 1 ? Muuttuvia : MuuttaaUseita)++;
  }
}
