// Moving every open timetabling window and the main screen to another
// timetable file: the main screen's part of the switch, which the windows'
// menus reach through their switch service.
#include "mainscreen/VakriVaihto.h"
#include "print/TulostusEsikatseluForm.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/ThreadLock.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "platform/Forms.h"
#include "platform/StringList.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/MiniForm.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriRyhmittelyForm.h"
#include "vakri/trays/VakriRyhmittelyKomennot.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/views/VakriTarkistukset.h"

namespace {

// "Työjärjestys: "kuvaus"" of the switch questions.
QString VakriVaihdaTiedostoRivi(const TVakriKoulu* Koulu) {
  return LocText(183, QStringLiteral("Työjärjestys")) + QStringLiteral(": \"") + Koulu->Kuvaus() +
         QStringLiteral("\"");
}

// The period and object a base window shows, as indices in Kohde.
struct TVakriVaihdaPari {
  uint32_t Jakso = 0;
  uint32_t Olio = 0;
};

TVakriVaihdaPari VakriVaihdaVastineet(TForm* Ikkuna, TVakriKoulu* Kohde) {
  TVakriVaihdaPari p;
  if (auto* sij = dynamic_cast<TSijForm*>(Ikkuna)) {
    p.Jakso = sij->FindJakso(Kohde);
    p.Olio = sij->FindNaytettava(Kohde, nullptr);
  } else if (auto* ryh = dynamic_cast<TRyhForm*>(Ikkuna)) {
    p.Jakso = ryh->FindJakso(Kohde);
    p.Olio = ryh->FindNaytettava(Kohde, nullptr);
  } else if (auto* mini = dynamic_cast<TMiniForm*>(Ikkuna)) {
    if (mini->Jakso()) p.Jakso = VastaavaJakso(mini->Koulu(), OlioIdx(mini->Jakso()), Kohde);
  }
  return p;
}

// Opens a window of Vanha's kind on Koulu in Vanha's place.
void VakriVaihdaKorvaa(TForm*& Ikkuna, TVakriKoulu* Koulu, TVakriBaseClass* Jakso, TVakriBaseClass* Olio,
                       TObject* Palkki) {
  if (dynamic_cast<TSijForm*>(Ikkuna)) {
    AvaaSijoittelu(Ikkuna, Koulu, dynamic_cast<TJakso*>(Jakso), Olio, Palkki, true);
  } else if (dynamic_cast<TRyhForm*>(Ikkuna)) {
    AvaaRyhmittely(Ikkuna, Koulu, Jakso, Olio, Palkki, true);
  } else if (dynamic_cast<TMiniForm*>(Ikkuna)) {
    AvaaMiniForm(Ikkuna, Koulu, dynamic_cast<TJakso*>(Jakso), true);
  } else if (VakriIkkunanLaji(Ikkuna) == kwValinnat) {
    AvaaValForm(Ikkuna, Koulu, true);
  } else if (VakriIkkunanLaji(Ikkuna) == kwPerustiedot) {
    AvaaPerustietoForm(Ikkuna, Koulu, true);
  }
}

TVakriBaseClass* VakriVaihdaEtsi(TVakriKoulu* Koulu, uint32_t Idx) {
  return Koulu && Idx != 0 ? Koulu->FindOlio(Idx, 0) : nullptr;
}

// The file to switch to, loaded; the list and the mirror are given back
// before the switch, which may end the whole session.
TVakriKoulu* VakriVaihdaKysyKohde(TForm* Ikkuna, TVakriKoulu* Koulu) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return nullptr;
  TVakriClientKoulut* peili = talk->Acquire(QStringLiteral("KysyVaihdaTyojarjestys"));
  TSafeTList* koulut = nullptr;
  // The list and the mirror go back on every way out.
  struct TPalautus {
    TVakriKoulutManagerClient* Talk;
    TVakriClientKoulut* Peili;
    TSafeTList*& Koulut;
    ~TPalautus() {
      if (Peili) {
        Peili->ReleaseKoulutLista(Koulut);
        Talk->Release(Peili);
      }
    }
  } palautus{talk, peili, koulut};
  if (!peili) return nullptr;

  koulut = peili->HaeSallitutKoulutLista(Koulu, false);
  TStringList nimet;
  if (koulut) {
    for (int i = 0; i < koulut->Count(); ++i) {
      auto* e = static_cast<TVakriClientTalkKoulu*>(koulut->Items(i));
      if (Koulu && e->Koulu() == Koulu) continue;
      nimet.AddObject(e->Caption(), e);
    }
  }
  if (Koulu)
    nimet.CustomSort([Koulu](TStringList* l, int a, int b) {
      return Koulu->CompareString(l->Strings(a), l->Strings(b));
    });

  TVakriClientTalkKoulu* valittu = nullptr;
  if (nimet.Count() == 0) {
    ShowOptionMessage(LocText(9986, QStringLiteral("Käyttäjätunnuksella ei ole oikeutta kirjautua muihin "
                                                   "työjärjestyksiin.")),
                      LocText(3008, QStringLiteral("Toimintoa ei voida jatkaa.")), nullptr, 0, false, 32515, Ikkuna);
    return nullptr;
  }
  if (nimet.Count() == 1) {
    valittu = static_cast<TVakriClientTalkKoulu*>(nimet.Objects(0));
  } else {
    std::unique_ptr<TVakriFilePicker> picker(new TVakriFilePicker(Application));
    CenterForm(picker.get(), Screen->ActiveForm());
    picker->SetTag(VakriIkkunaTag);
    picker->SetCaption(LocText(9985, QStringLiteral("Valitse työjärjestys")));
    picker->SetCaller(PCLista);
    picker->SetLista(&nimet);
    picker->SetParentForm(Ikkuna);
    picker->SetUseListaFilter(true);
    picker->SetListaFilter(VakriOptions().PikaHakuTeksti);
    picker->ShowModal();
    const QString tulos = picker->ResultString();
    if (!tulos.isEmpty()) {
      VakriOptions().PikaHakuTeksti = picker->ListaFilter();
      for (int i = 0; i < nimet.Count() && !valittu; ++i) {
        auto* e = static_cast<TVakriClientTalkKoulu*>(nimet.Objects(i));
        if (e->Caption() == tulos) valittu = e;
      }
    }
  }
  if (!valittu) return nullptr;

  if (!valittu->Koulu()) {
    {
      TLockHold hold(peili->KoulutLock(), QStringLiteral("KysyVaihdaTyojarjestys"));
      if (peili->CliTalkKoulut()->IndexOf(valittu) < 0) peili->CliTalkKoulut()->SortAdd(valittu);
    }
    peili->AvaaKoulu(valittu->Filename(), false);
  }
  return valittu->Koulu();
}

}  // namespace

TForm* FindPaaruutu() {
  TApplication* app = TApplication::Current();
  if (!app) return nullptr;
  for (int i = 0; i < app->ComponentCount(); ++i)
    if (auto* paaruutu = dynamic_cast<TIsoPaaruutu*>(app->Components(i))) return paaruutu;
  // A main screen made without the application as its owner is still a form of the screen.
  if (TScreen* screen = TScreen::Current())
    for (int i = 0; i < screen->FormCount(); ++i)
      if (auto* paaruutu = dynamic_cast<TIsoPaaruutu*>(screen->Forms(i))) return paaruutu;
  return nullptr;
}

void KysyVaihdaTyojarjestys(TForm* Ikkuna, TVakriKoulu* Koulu) {
  // The lesson editor goes first, also when no switch follows.
  if (TEditori* e = Editori(); e && e->Visible()) e->Close();
  TVakriKoulu* kohde = VakriVaihdaKysyKohde(Ikkuna, Koulu);
  if (kohde && kohde != Koulu) SiirryTyojarjestykseen(Ikkuna, kohde, kohde->CurrentJakso(), nullptr, nullptr, true);
}

void SiirryTyojarjestykseen(TForm* Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, TVakriBaseClass* Olio,
                            TObject* Palkki, bool Kysy) {
  if (!Koulu) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;

  // 1. The bar: a chain stands for its placed bar.
  TPalkki* palkki = nullptr;
  const bool ketju = dynamic_cast<TPalkkiKetju*>(Palkki) != nullptr;
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Palkki))
    palkki = k->SijPalkki();
  else
    palkki = dynamic_cast<TPalkki*>(Palkki);

  // 2. The right to the file.
  const QString tiedosto = VakriVaihdaTiedostoRivi(Koulu);
  if (!talk->KouluSallittu(Koulu, false)) {
    ShowOptionMessage(LocText(9984, QStringLiteral("Käyttäjätunnuksella ei ole oikeutta kirjautua tähän "
                                                   "työjärjestykseen.")) +
                          QStringLiteral("\r\n\r\n") + tiedosto,
                      LocText(6955, QStringLiteral("Virhe")), nullptr, 0, false, 32515, Screen->ActiveForm());
    return;
  }

  // 3. Confirmation.
  if (Kysy && KysyEnnenVaihtoa()) {
    TStringList valinta;
    valinta.Add(LocText(8217, QStringLiteral("Älä näytä tätä kysymystä enää jatkossa")));
    const int tulos =
        OptionRequest(LocText(9983, QStringLiteral("Haluatko siirtyä tähän työjärjestykseen?")) +
                          QStringLiteral("\r\n\r\n") + tiedosto,
                      LocText(9271, QStringLiteral("Varmistus")), &valinta, 0, rqYesNo, false, 32514,
                      Screen->ActiveForm());
    if (tulos < 0) return;
    SetKysyEnnenVaihtoa(tulos != 1);
  }

  // What every window shows, as indices of the target, while the windows
  // still know their own school (the main screen's switch renames them).
  std::vector<std::pair<TVakriPaaForm*, TVakriVaihdaPari>> vastineet;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* paa = dynamic_cast<TVakriPaaForm*>(Screen->Forms(i)))
      if (paa != Ikkuna && paa->Tag() == VakriIkkunaTag) vastineet.emplace_back(paa, VakriVaihdaVastineet(paa, Koulu));
  const TVakriVaihdaPari kutsujanPari = VakriVaihdaVastineet(Ikkuna, Koulu);

  // 4. The main screen switches its own file first (it may ask the file password).
  auto* paaruutu = dynamic_cast<TIsoPaaruutu*>(FindPaaruutu());
  if (!paaruutu || !paaruutu->VaihdaTyojarjestys(Koulu)) return;

  // 5. No change records reach windows being replaced; the hourglass for
  // the rest of the switch.
  TVakriHiljaa hiljaa;
  TCursorScope tiimalasi;

  // 6. What the calling window is to show, as indices of the target.
  const uint32_t jaksoIdx = Jakso ? OlioIdx(Jakso) : kutsujanPari.Jakso;
  const uint32_t olioIdx = Olio ? OlioIdx(Olio) : kutsujanPari.Olio;
  const uint32_t palkkiIdx = palkki ? OlioIdx(palkki) : 0;

  // 7. The other timetabling windows go down: base windows wait hidden,
  // previews and other forms of the file close for good.
  std::vector<TVakriPaaForm*> paaIkkunat;
  std::vector<TVakriVaihdaPari> parit;
  std::vector<TCustomForm*> esikatselut, muut;
  // Hiding changes the active form and so the screen's order of forms.
  std::vector<TCustomForm*> lomakkeet;
  for (int i = 0; i < Screen->FormCount(); ++i) lomakkeet.push_back(Screen->Forms(i));
  for (TCustomForm* f : lomakkeet) {
    if (f == paaruutu || f == Ikkuna || f->Tag() != VakriIkkunaTag) continue;
    f->Hide();
    if (auto* paa = dynamic_cast<TVakriPaaForm*>(f))
      paaIkkunat.push_back(paa);
    else if (dynamic_cast<TEsikatseluForm*>(f))
      esikatselut.push_back(f);
    else
      muut.push_back(f);
  }
  for (TVakriPaaForm* f : paaIkkunat) {
    f->ReleaseSubForms();
    f->FreezeForm();
    f->SetKoulu(nullptr);
    TVakriVaihdaPari pari;
    for (const auto& [ikkuna, p] : vastineet)
      if (ikkuna == f) pari = p;
    parit.push_back(pari);
  }
  auto* kutsujaPaa = dynamic_cast<TVakriPaaForm*>(Ikkuna);
  if (kutsujaPaa) {
    kutsujaPaa->ReleaseSubForms();
    kutsujaPaa->SetKoulu(nullptr);
    kutsujaPaa->FreezeForm();
  }
  for (std::vector<TCustomForm*>* lista : {&esikatselut, &muut})
    for (TCustomForm* f : *lista) {
      if (f->Modal()) {
        f->SetModalResult(mrCancel);
        f->Release();
      } else {
        f->Close();
        if (Screen->HasForm(f)) delete f;
      }
    }

  // 8. The file is loaded anew as the login school; the object loaded so
  // far goes, and with it the cached queries of other schools on it.
  if (TVakriHakija* hakija = VakriHakija()) hakija->ClearToisenKoulunHaut(Koulu);
  const QString srvNimi = Koulu->SrvFileName();
  Koulu = talk->AvaaKoulu(srvNimi, true);

  // 9. Without a school the timetabling login ends.
  if (!Koulu) {
    NaytaPaivitysVirhe(4, Screen->ActiveForm());
    paaruutu->VakriKirjauduUlos(true);
    return;
  }

  // 10. The windows come back on the new school.
  TVakriBaseClass* uusiJakso = VakriVaihdaEtsi(Koulu, jaksoIdx);
  TVakriBaseClass* uusiOlio = VakriVaihdaEtsi(Koulu, olioIdx);
  auto* uusiPalkki = dynamic_cast<TPalkki*>(VakriVaihdaEtsi(Koulu, palkkiIdx));
  if (TVakriHakija* hakija = VakriHakija()) hakija->SetKoulu(Koulu);
  if (TVakriUpdateTimer* ajastin = VakriUpdateTimer()) ajastin->SetKoulu(Koulu);
  paaruutu->SetVakriKoulu(Koulu);
  for (size_t i = 0; i < paaIkkunat.size(); ++i) {
    TForm* w = paaIkkunat[i];
    VakriVaihdaKorvaa(w, Koulu, VakriVaihdaEtsi(Koulu, parit[i].Jakso), VakriVaihdaEtsi(Koulu, parit[i].Olio),
                      nullptr);
  }

  // 11. The calling window with what was asked for.
  TForm* eteen = Ikkuna;
  if (kutsujaPaa) {
    std::unique_ptr<TPalkkiKetju> uusiKetju;
    TObject* valinta = uusiPalkki;
    if (ketju && uusiPalkki && uusiOlio) {
      uusiKetju = std::make_unique<TPalkkiKetju>();
      uusiKetju->AddPalkki(uusiPalkki);
      uusiKetju->Jarjesta(uusiOlio, thVakriUser);
      valinta = uusiKetju.get();
    }
    VakriVaihdaKorvaa(eteen, Koulu, uusiJakso, uusiOlio, valinta);
  }
  paaruutu->PaivitaTiedostonNimi();
  if (eteen && eteen->CanFocus()) eteen->BringToFront();
}
