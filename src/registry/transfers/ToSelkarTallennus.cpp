// The import transfer against the registry: existing cards identified and
// their values fetched, link and choice texts resolved, the changes saved
// as one change set.
#include <algorithm>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "controls/OptionReq.h"
#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "platform/StrUtils.h"
#include "record/hakuosumat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "registry/transfers/HaeTulData.h"
#include "registry/transfers/ToSelkar.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"
#include "session/muutos.h"

namespace {

// Matches imported cards with existing ones and writes the result. Tunnista hangs the existing
// cards under an imported card as sub-cards, LueSelkarTiedot fetches the values of those
// sub-cards, and the link methods turn texts into card or choice numbers and collect the texts
// they cannot resolve. Tallenna reads that structure: a card without sub-cards is saved as new,
// otherwise its values go to the sub-cards where they are missing or marked as changing.
// Identification therefore has to come before fetching and saving.
constexpr size_t kMaxAliKortit = 999;
constexpr size_t kEranKoko = 5000;

int32_t UiKieli() { return GlobalLocale() ? GlobalLocale()->LangId() : 1; }

TVuDerovuTalk* Istunto() {
  TVuDerovuTalk* t = SelkarTalk();
  if (!t) throw Exception(QStringLiteral("Ei yhteyttä Selkariin."));
  return t;
}

// Options taken out for a while and put back, also when an exception passes.
class TOptioPois {
 public:
  TOptioPois(toselkar::TSiirtoOptiot& Optiot, TSiirtoOptio Optio) : FOptiot(Optiot), FOptio(Optio), FOli(Optiot.Sisaltaa(Optio)) {
    FOptiot.Poista(Optio);
  }
  ~TOptioPois() {
    if (FOli) FOptiot.Lisaa(FOptio);
  }

 private:
  toselkar::TSiirtoOptiot& FOptiot;
  TSiirtoOptio FOptio;
  bool FOli;
};

// The session's own progress display is off for a while.
class TIlmanVuziria {
 public:
  TIlmanVuziria() : FTalk(SelkarTalk()) {
    if (FTalk) FTalk->SetIgnoreVuzir(true);
  }
  ~TIlmanVuziria() {
    if (FTalk) FTalk->SetIgnoreVuzir(false);
  }

 private:
  TVuDerovuTalk* FTalk;
};

}  // namespace

// ---------------------------------------------------------------------------
// Identification

void TToSelkarSiirto::Tunnista() {
  if (FOptiot.Sisaltaa(soUusina) || !FTunnistusKentta || !FKanta) return;
  const bool kirjainkoko = FOptiot.Sisaltaa(soCaseSens);
  TPikaHakuOsumat osumat;
  Istunto()->VuzirHaku(FKanta->Nimi(), FOptiot.Sisaltaa(soArkisto) ? QString() : QStringLiteral("K1=%B0%"),
                       QStringLiteral("#") + FTunnistusKentta->Maaritys(), 0, 0, osumat);
  // Upper case goes in before sorting, since the search below needs hits and keys in the same form
  // and the same ordinal order.
  if (!kirjainkoko)
    for (TPikaHakuOsuma& o : osumat) o.Nimi = o.Nimi.toUpper();
  auto ennen = [](const TPikaHakuOsuma& a, const TPikaHakuOsuma& b) { return CompareStrOrdinal(a.Nimi, b.Nimi) < 0; };
  std::stable_sort(osumat.begin(), osumat.end(), ennen);
  QStringList varoitetut;
  TVuzirIndicator* vuzir = Vuzir();
  for (size_t i = 0; i < FKortit.size(); ++i) {
    if (vuzir) vuzir->Update(static_cast<int64_t>(i), static_cast<int64_t>(FKortit.size()));
    const auto& kortti = FKortit[i];
    kortti->ClearTunnistus();
    QString avain = kortti->GetKohdeText(FTunnistusKentta);
    if (!kirjainkoko) avain = avain.toUpper();
    FEtsittavaTieto = avain;
    // An empty identifier identifies nothing: such a card is new.
    if (Trim(avain).isEmpty()) continue;
    // Only the name of the probe matters. With hits ABC, ABC, ABD the key abc, upper-cased, lands
    // on the first ABC and the loop takes both, stopping at ABD.
    auto it = std::lower_bound(osumat.begin(), osumat.end(), TPikaHakuOsuma{0, avain}, ennen);
    for (; it != osumat.end() && CompareStrOrdinal(it->Nimi, avain) == 0; ++it) {
      // FilterPoistetut reads the sub-card position from the last three digits of a number, so
      // positions above 999 could not be told apart. The warning is shown once per identifier,
      // even if several imported cards share it.
      if (kortti->AliKortit().size() >= kMaxAliKortit) {
        if (!varoitetut.contains(avain)) {
          varoitetut << avain;
          OptionRequest(LocText(9884, QStringLiteral("Tunnisteella %s löytyi yli 1000 korttia.#13#10Vain 999 korttia "
                                                     "päivitetään."))
                            .replace(QStringLiteral("%s"), avain),
                        LocText(9885, QStringLiteral("Ongelma tiedonsiirrossa")), nullptr, 0, rqOk, false, IDI_WARNING,
                        nullptr);
        }
        break;
      }
      kortti->AddTunnistusKortti(it->Numero);
    }
  }
  if (vuzir) vuzir->SetProsentti(100);
}

void TToSelkarSiirto::LueSelkarTiedot() {
  if (FOptiot.Sisaltaa(soUusina)) return;
  TOptioPois ilmanU2L(FOptiot, soU2L);
  TIlmanVuziria hiljaa;
  THaeTulData haku;
  haku.SetKanta(FKanta);
  // The index passed here comes back as t->Index in the reply, so FKohdeKentat must keep its order
  // until the last batch is handled.
  for (size_t i = 0; i < FKohdeKentat.size(); ++i)
    if (FKohdeKentat[i]->Sarake() >= 0) haku.AddKentta(static_cast<int32_t>(i), FKohdeKentat[i]->Maaritys());

  TIntegerArray numerot;
  std::vector<TToKortti*> alikortit;
  size_t tila = kEranKoko;
  auto hae = [&]() {
    if (numerot.empty()) return;
    haku.Hae(numerot, UiKieli());
    // Values are taken by position: a reply that leaves cards out would put
    // them on the wrong cards.
    bool kelpaa = haku.VastausCount() == static_cast<int32_t>(numerot.size());
    for (int32_t j = 0; kelpaa && j < haku.VastausCount(); ++j)
      kelpaa = haku.GetVastaus(j)->Kortti == numerot[static_cast<size_t>(j)];
    if (!kelpaa) {
      for (const auto& k : FKortit)
        for (const auto& a : k->AliKortit()) a->PoistaTiedot();
      throw Exception(QStringLiteral("Selkar palautti %1 kortin tiedot %2 kysytyn sijaan. Olemassa olevia kortteja ei "
                                     "voitu verrata, eikä mitään tallenneta.")
                          .arg(haku.VastausCount())
                          .arg(numerot.size()));
    }
    for (int32_t j = 0; j < haku.VastausCount(); ++j)
      for (const auto& t : haku.GetVastaus(j)->Tiedot)
        if (t->Index >= 0 && static_cast<size_t>(t->Index) < FKohdeKentat.size())
          alikortit[static_cast<size_t>(j)]->AddTieto(FKohdeKentat[static_cast<size_t>(t->Index)].get(), t->Data);
    numerot.clear();
    alikortit.clear();
  };
  for (const auto& k : FKortit) {
    const size_t n = k->AliKortit().size();
    if (n == 0) continue;
    // The batch is sent before a card would bring it to the limit, so one card's sub-cards stay in
    // the same batch. With 4998 numbers waiting and three to add, 5001 passes 5000: the 4998 go
    // out and the three start the next batch.
    if (numerot.size() + n >= tila) {
      hae();
      tila = std::max(n, kEranKoko);
    }
    for (const auto& a : k->AliKortit()) {
      numerot.push_back(a->Numero());
      alikortit.push_back(a.get());
    }
  }
  hae();

  const QString kanta = FKanta ? FKanta->Nimi() : QString();
  if ((kanta.compare(QStringLiteral("OppHenk"), Qt::CaseInsensitive) != 0 &&
       kanta.compare(QStringLiteral("hakijat"), Qt::CaseInsensitive) != 0) ||
      FOptiot.Sisaltaa(soMonirivit) || !FSiirtoKentat)
    return;
  const TKohdeKentta* hetut = nullptr;
  const TKohdeKentta* suhteet = nullptr;
  for (const auto& k : *FSiirtoKentat) {
    if (!k->Selected() || !k->Kohde()) continue;
    if (k->Kohde()->Numero() == 114) hetut = k->Kohde();
    if (k->Kohde()->Numero() == 92) suhteet = k->Kohde();
  }
  // Sorting by field 92 is only a fallback: it is used when field 114 is not among the selected
  // fields or its sort returns false.
  for (const auto& k : FKortit)
    if ((!hetut || !k->SortHuoltajaTaulukko(hetut)) && suhteet) k->SortHuoltajaTaulukko(suhteet);
}

void TToSelkarSiirto::FilterVrkKentat() {
  if (!FKanta) return;
  TIlmanVuziria hiljaa;
  std::unique_ptr<TRekKortti> kortti = FKanta->RekKorttiCreate();
  for (const auto& k : FKortit)
    for (const auto& a : k->AliKortit()) kortti->AddPrefetch(a->Numero());
  for (size_t i = 0; i < FKortit.size(); ++i) {
    if (TVuzirIndicator* v = Vuzir()) v->Update(static_cast<int64_t>(i), static_cast<int64_t>(FKortit.size()));
    const auto& k = FKortit[i];
    for (const auto& a : k->AliKortit()) {
      if (!kortti->Read(a->Numero())) continue;
      std::unique_ptr<TVrkKentat> vrk = kortti->GetVrkKentat();
      if (vrk)
        for (const auto& kohde : FKohdeKentat) {
          TToTieto* t = kohde->Numero() > 0 && vrk->FindKentta(kohde->Numero()) ? a->GetTieto(kohde.get()) : nullptr;
          if (!t) continue;
          t->SetVrkKentta(true);
          // With a single sub-card the imported value is replaced by a copy of the existing one.
          // With several, the imported value is common to them all and cannot take on one
          // sub-card's value.
          if (k->AliKortit().size() == 1) k->ChangeTieto(kohde.get(), t->Clone());
        }
      a->SetVrkKentat(std::move(vrk));
    }
  }
}

// ---------------------------------------------------------------------------
// Links, choices and input help

void TToSelkarSiirto::HaeLinkkiListat(const QString& LinkKanta, const QString& Tulos, bool Lajittele) {
  // Both lists hold the names for one field at a time, so a caller has to resolve its field before
  // the next fetch replaces them.
  FLinkLista.clear();
  FLinkListaArk.clear();
  TVuDerovuTalk* t = Istunto();
  t->HaeHaku(LinkKanta, QStringLiteral("K1=%B0%"), QStringLiteral("#") + Tulos, FLinkLista);
  t->HaeHaku(LinkKanta, QStringLiteral("K1=%B1%"), QStringLiteral("#") + Tulos, FLinkListaArk);
  // SortFind needs sorted lists; completion from input help takes the first hit in list order and
  // does without.
  if (!Lajittele) return;
  TKenttaSortUtils::Sort(FLinkLista);
  TKenttaSortUtils::Sort(FLinkListaArk);
}

void TToSelkarSiirto::TaydennaSyottoapuKentat() {
  for (const auto& k : FKohdeKentat) {
    const TKenttaMaaritys* m = k->KenttaMaaritys();
    if (k->Sarake() < 0 || !m || !m->SyottoApu() || !m->AluKentta()) continue;
    HaeLinkkiListat(m->LinkKanta(), m->AluKentta()->LinkMuoto(), false);
    RatkaiseLinkit(k.get(), false);
  }
}

void TToSelkarSiirto::EtsiLinkit() {
  for (const auto& k : FKohdeKentat) {
    const TKenttaMaaritys* m = k->KenttaMaaritys();
    if (k->Sarake() < 0 || !m) continue;
    if (m->Linkki()) {
      HaeLinkkiListat(m->LinkKanta(), k->LinkMaaritys(), true);
      RatkaiseLinkit(k.get(), true);
    } else if (m->Valinta() || m->Boolean()) {
      RatkaiseLinkit(k.get(), false);
    }
  }
}

// Goes through the rows of Kohde's value on the imported cards, and on their sub-cards too when
// soMonirivit is set and the field repeats. Binary and empty rows are passed over. Input help only
// completes a text and never reports it as unknown, whereas a failed link or choice is both
// collected and marked on its row.
void TToSelkarSiirto::RatkaiseLinkit(TKohdeKentta* Kohde, bool Linkki) {
  const TKenttaMaaritys* m = Kohde->KenttaMaaritys();
  auto ratkaise = [&](TToTieto* t) {
    if (!t) return;
    for (int32_t r = 0; r < t->Riveja(); ++r) {
      if (t->GetBinary(r)) continue;
      QString teksti = t->GetRiviText(r);
      if (m && m->IsBIC()) teksti = IbanToBic(teksti);
      if (teksti.isEmpty()) continue;
      if (m && m->SyottoApu()) {
        TaydennaSyottoavusta(t, r, teksti);
        continue;
      }
      if (!(Linkki ? EtsiLinkista(t, r, teksti) : EtsiValinnasta(t, r, teksti))) {
        AddTuntematon(Kohde, t, r, teksti);
        t->SetTuntematon(r, true);
      }
    }
  };
  for (size_t i = 0; i < FKortit.size(); ++i) {
    if (TVuzirIndicator* v = Vuzir()) v->Update(static_cast<int64_t>(i), static_cast<int64_t>(FKortit.size()));
    const auto& k = FKortit[i];
    ratkaise(k->GetTieto(Kohde));
    if (FOptiot.Sisaltaa(soMonirivit) && Kohde->Multi())
      for (const auto& a : k->AliKortit()) ratkaise(a->GetTieto(Kohde));
  }
}

bool TToSelkarSiirto::EtsiLinkista(TToTieto* Tieto, int32_t Rivi, const QString& Teksti) {
  for (const TPikaHakuOsumat* lista : {&FLinkLista, &FLinkListaArk}) {
    const int32_t i = TKenttaSortUtils::SortFind(*lista, Teksti);
    if (i < 0) continue;
    const TPikaHakuOsuma& o = (*lista)[static_cast<size_t>(i)];
    Tieto->SetRiviData(Rivi, o.Nimi, IntToVarRaw(o.Numero));
    return true;
  }
  // The row is emptied with number 0 even on failure; the caller still holds the text for the list
  // of unknowns. A text of mere spaces gets past the caller's empty check and counts as resolved
  // here.
  Tieto->SetRiviData(Rivi, QString(), IntToVarRaw(0));
  return Trim(Teksti).isEmpty();
}

bool TToSelkarSiirto::EtsiValinnasta(TToTieto* Tieto, int32_t Rivi, const QString& Teksti) {
  const TKenttaMaaritys* m = Tieto->Kohde ? Tieto->Kohde->KenttaMaaritys() : nullptr;
  if (!m) return false;
  // Choices count from 1 and are compared in the user's language. For a boolean field, choice 1 is
  // stored as empty and a later one as "1"; other fields store the choice number, so a match on
  // the third gives 3.
  for (int32_t k = 1; k <= m->RolCount(); ++k) {
    const QString valinta = m->Rol(k, UiKieli());
    if (CompareTextFi(valinta, Teksti) != 0) continue;
    if (!m->Boolean())
      Tieto->SetRiviData(Rivi, valinta, IntToVarRaw(k));
    else if (k == 1)
      Tieto->SetRiviText(Rivi, QString(), QString());
    else
      Tieto->SetRiviText(Rivi, QStringLiteral("1"), QStringLiteral("1"));
    return true;
  }
  return false;
}

// Fills a beginning out to the first name that starts with it: Hel becomes Helsinki if that is the
// first such name. The match is case-sensitive, and without a hit the text stays as it was.
void TToSelkarSiirto::TaydennaSyottoavusta(TToTieto* Tieto, int32_t Rivi, const QString& Teksti) {
  for (const TPikaHakuOsumat* lista : {&FLinkLista, &FLinkListaArk})
    for (const TPikaHakuOsuma& o : *lista)
      if (o.Nimi.startsWith(Teksti)) {
        Tieto->SetRiviText(Rivi, o.Nimi, o.Nimi);
        return;
      }
}

void TToSelkarSiirto::AddTuntematon(TKohdeKentta* Kohde, TToTieto* Tieto, int32_t Rivi, const QString& Teksti) {
  // A text repeated on many cards makes one entry per target, with the rows added to it. The
  // comparison is exact, so a difference in case makes another entry.
  for (const auto& t : FTuntemattomat)
    if (t->Kohde == Kohde && t->Data == Teksti) {
      t->Add(Tieto, Rivi);
      return;
    }
  auto t = std::make_unique<TTuntematonLinkki>();
  t->Data = Teksti;
  t->Kohde = Kohde;
  t->Add(Tieto, Rivi);
  FTuntemattomat.push_back(std::move(t));
}

// Meant for one run after resolving: the unknown marks are cleared on the way, so a second run
// would find none and set Ohitettava back to false.
void TToSelkarSiirto::PoistaTuntemattomatLinkit() {
  FOhitetutKentat = 0;
  for (const auto& k : FKortit)
    for (const auto& t : k->Tiedot()) {
      bool tuntematon = false, tunnettu = false;
      for (int32_t r = 0; r < t->Riveja(); ++r) {
        if (!t->GetUnknown(r)) {
          tunnettu = tunnettu || !t->GetRiviData(r).isEmpty();
          continue;
        }
        tuntematon = true;
        t->SetRiviText(r, QString(), QString());
        t->SetTuntematon(r, false);
      }
      // The existing cards keep what they have: an emptied text would
      // clear it there. The known rows of a multi-row value still go in,
      // the emptied rows stay out of them.
      const bool rivejaJaa = tunnettu && dynamic_cast<const TToMultiTieto*>(t.get());
      t->Ohitettava = tuntematon && !rivejaJaa && !k->AliKortit().empty();
      // Counted per existing card: one skipped value on a card with three sub-cards adds 3.
      if (t->Ohitettava) FOhitetutKentat += static_cast<int32_t>(k->AliKortit().size());
    }
}

// ---------------------------------------------------------------------------
// Saving

void TToSelkarSiirto::MerkitseUseatOsumat() {
  std::vector<int32_t> nahdyt;
  for (const auto& k : FKortit)
    for (const auto& a : k->AliKortit()) {
      if (std::find(nahdyt.begin(), nahdyt.end(), a->Numero()) == nahdyt.end()) {
        nahdyt.push_back(a->Numero());
        continue;
      }
      // An earlier imported card matched the same existing card and may change it in this save.
      // Say it holds A, the first import brings B and the second A: compared with the stored A the
      // second looks unchanged, and without the mark its A would not be written after the B.
      for (const auto& t : a->Tiedot()) t->Muuttuva = true;
    }
}

int32_t TToSelkarSiirto::Tallenna() {
  MerkitseUseatOsumat();
  TWorkThreadMuutokset muutokset;
  muutokset.SetKanta(FKanta);
  int32_t uusi = 0;
  auto kirjoita = [&](const TToTieto& t) {
    if (t.Kohde && t.Kohde->KenttaMaaritys())
      muutokset.AddNewMuutos(t.Kohde->Numero(), t.MuutosData(), QByteArrayLiteral("IGNORE"));
  };
  for (const auto& k : FKortit) {
    if (k->AliKortit().empty()) {
      // New cards get running negative numbers, -1, -2 and so on, which keep their changes apart
      // within the set.
      muutokset.SetKortti(--uusi);
      for (const auto& t : k->Tiedot()) kirjoita(*t);
      continue;
    }
    for (const auto& a : k->AliKortit()) {
      muutokset.SetKortti(a->Numero());
      // Has to precede the lookups below, since it can add the multi-row values they find.
      if (FOptiot.Sisaltaa(soMonirivit)) a->FillRivit(*k);
      for (const auto& t : k->Tiedot()) {
        if (t->Ohitettava) continue;
        const TToTieto* vanha = a->GetTieto(t->Kohde);
        if (vanha && !vanha->Muuttuva) continue;
        auto* multi = dynamic_cast<TToMultiTieto*>(t.get());
        const auto* vanhaMulti = dynamic_cast<const TToMultiTieto*>(vanha);
        // The old rows are the counterpart's, or none: the value is written
        // for every sub-card, and a previous sub-card's rows must not stay.
        if (FOptiot.Sisaltaa(soMonirivit) && multi) {
          if (vanhaMulti)
            multi->SetOldData(vanhaMulti->PakatutRivit(), vanhaMulti->Riveja());
          else
            multi->SetOldData(QByteArray(), 0);
        }
        kirjoita(*t);
      }
    }
  }
  // Names a card only when exactly one was handled: the existing card's number, or for a new card
  // the number returned by Save. Otherwise it stays 0.
  FAinoaMuuttunut = 0;
  const int32_t tulos = muutokset.Save(false);
  if (FKortit.size() == 1) {
    const TToKortti& k = *FKortit.front();
    if (k.AliKortit().size() == 1)
      FAinoaMuuttunut = k.AliKortit().front()->Numero();
    else if (k.AliKortit().empty())
      FAinoaMuuttunut = tulos;
  }
  return tulos;
}

// Brings the sub-card's multi-row values into line with the imported card: repeating fields it
// lacks are added and marked as changing, so that Tallenna writes them, and the columns of one
// table are padded to the longest.
void TToKortti::FillRivit(const TToKortti& UusiKortti) {
  if (FTiedot.size() < UusiKortti.FTiedot.size())
    for (const auto& t : UusiKortti.FTiedot) {
      if (!t->Kohde || !t->Kohde->Multi() || dynamic_cast<TToMultiTieto*>(GetTieto(t->Kohde))) continue;
      auto m = std::make_unique<TToMultiTieto>();
      m->Kohde = t->Kohde;
      m->Muuttuva = true;
      FTiedot.push_back(std::move(m));
    }
  // Two fields are in the same table when one leads the other or both have the same leader. The
  // test for above 0 keeps fields without a leader from matching each other.
  auto taulussa = [](const TKenttaMaaritys* v, const TKenttaMaaritys* w) {
    return w->Numero() == v->Leader() || (w->Leader() > 0 && w->Leader() == v->Leader()) ||
           w->Leader() == v->Numero();
  };
  for (const auto& v : FTiedot) {
    auto* vm = dynamic_cast<TToMultiTieto*>(v.get());
    const TKenttaMaaritys* vd = v->Kohde ? v->Kohde->KenttaMaaritys() : nullptr;
    if (!vm || !vd || !(vd->IsLeader() || vd->Leader() > 0)) continue;
    // a climbs to the longest row count in the table. If v has one row and another column three, v
    // gets two empty rows, so a row number means the same table row in both.
    int32_t a = vm->Riveja();
    for (const auto& w : FTiedot) {
      const TKenttaMaaritys* wd = w->Kohde ? w->Kohde->KenttaMaaritys() : nullptr;
      if (w == v || !wd || !dynamic_cast<TToMultiTieto*>(w.get()) || w->Riveja() <= a) continue;
      if (taulussa(vd, wd)) a = w->Riveja();
    }
    while (vm->Riveja() < a) vm->AddTyhjaRivi();
  }
}
