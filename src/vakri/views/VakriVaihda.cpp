// Moving every open timetabling window to another timetable file, the file
// picker with its list drawing and the single-use file password.
#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/ThreadLock.h"
#include "Utils/utils.h"
#include "client/controls/CliGfxUtils.h"
#include "client/controls/FormUtil.h"
#include "client/controls/LargeFonts.h"
#include "client/controls/OptionReq.h"
#include "client/controls/PickCode.h"
#include "client/controls/enhctrls.h"
#include "client/controls/kysyrivi.h"
#include "client/controls/salaista.h"
#include "client/mainscreen/UusiPaaRuutu.h"
#include "client/search/ValLista.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/StringList.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/MiniForm.h"
#include "vakri/placement/SijForm.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/RyhForm.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/views/VakriMarkup.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/views/VakriTarkistukset.h"

namespace {

bool& VakriVaihdaKysyLippu() {
  static bool kysy = true;
  return kysy;
}

TVakriClientTalkKoulu* VakriVaihdaEntry(TNumListBox* Lista, int Index) {
  if (!Lista || Index < 0 || Index >= Lista->Count()) return nullptr;
  TNumListBoxItem* item = Lista->GetTunniste(Index);
  return item ? dynamic_cast<TVakriClientTalkKoulu*>(item->Olio) : nullptr;
}

// The colours of files published in the web service, public across units
// and drafts (named settings of the views, with their defaults).
TColor VakriVaihdaHoploVari() { return clJulkHoploMerkki; }
TColor VakriVaihdaMuutVari() { return clJulkMuutMerkki; }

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

// Silent update timer and the hourglass for the length of a switch, also
// when an exception passes.
struct TVakriVaihdaHiljaa {
  TVakriVaihdaHiljaa() { VakriSetSilentMode(true); }
  ~TVakriVaihdaHiljaa() { VakriSetSilentMode(false); }
  TVakriVaihdaHiljaa(const TVakriVaihdaHiljaa&) = delete;
  TVakriVaihdaHiljaa& operator=(const TVakriVaihdaHiljaa&) = delete;
  TCursorScope Kursori{crHourGlass};
};

TVakriBaseClass* VakriVaihdaEtsi(TVakriKoulu* Koulu, uint32_t Idx) {
  return Koulu && Idx != 0 ? Koulu->FindOlio(Idx, 0) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// The file password

int KysyTiedostonSalasana(const QByteArray& Salasana, TCustomForm* Omistaja) {
  if (Salasana.isEmpty()) return 1;
  auto q = std::make_unique<TKysyNimi>(Application);
  q->SetParentForm(Omistaja);
  q->SetPosition(poOwnerFormCenter);
  q->SetPassWord(true);
  q->SetQuestion(LocText(2828, QStringLiteral("Syötä yksittäiskäytön salasana:")));
  q->ShowModal();
  if (!q->Result()) return 0;
  QByteArray annettu = StrToRaw(q->LineText());
  q->SetLineText(QString());
  q.reset();
  TCryptaaja c;
  c.Reset();
  c.Salaa(annettu);
  // Every byte is compared, so the time taken does not tell where they differ.
  bool sama = annettu.size() == Salasana.size();
  uint8_t ero = 0;
  for (int i = 0; sama && i < annettu.size(); ++i) ero |= static_cast<uint8_t>(annettu[i] ^ Salasana[i]);
  annettu.fill('\0');
  return sama && ero == 0 ? 1 : -1;
}

// ---------------------------------------------------------------------------
// Drawing and hints of file entries

TColor VakriLuonnosVari() { return clVersioLuonnosText; }

void TVakriFilePickerUtils::ListDrawItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State) {
  auto* lista = dynamic_cast<TNumListBox*>(Control);
  if (!lista) return;
  TCanvas* c = lista->Canvas();
  TVakriClientTalkKoulu* e = VakriVaihdaEntry(lista, Index);
  c->FillRect(Rect);
  const TColor tausta = c->Brush()->Color();
  const bool valittu = State.Contains(odSelected);
  const bool luonnos = e && e->Version().Mode == vmDraft;
  int varattu = 0;
  if (e) {
    auto pallo = [&](TColor Vari) {
      const int oikea = Rect.Right - varattu;
      c->Pen()->SetColor(luonnos ? LightenColor(clBlack, valittu ? 40 : 80) : clBlack);
      c->Brush()->SetStyle(bsSolid);
      c->Brush()->SetColor(luonnos ? LightenColor(Vari, 30) : Vari);
      c->Ellipse(oikea - ScaleByDpi(8, 1), Rect.Top + ScaleByDpi(4, 1), oikea - ScaleByDpi(1, 1),
                 Rect.Top + ScaleByDpi(11, 1));
      varattu += ScaleByDpi(9, 1);
    };
    if (e->JulkHoplo()) pallo(VakriVaihdaHoploVari());
    if (e->JulkMuut()) pallo(VakriVaihdaMuutVari());
    if (varattu > 0) varattu += ScaleByDpi(2, 1);
  }
  TRect alue = Rect;
  alue.Right -= varattu;
  c->Brush()->SetColor(tausta);
  c->Font()->SetColor(valittu ? clWhite : (luonnos ? VakriLuonnosVari() : clBlack));
  const int vasen = ScaleByDpi(2, 1);
  const QString teksti =
      EllipsisText(c, lista->Items()->Strings(Index), std::max(0, alue.Right - alue.Left - vasen), true, 1);
  c->Brush()->SetStyle(bsClear);
  c->TextOut(alue.Left + vasen, alue.Top, teksti);
  c->Brush()->SetStyle(bsSolid);
}

QString TVakriFilePickerUtils::HintTeksti(const TObject* Entry) {
  auto* e = dynamic_cast<const TVakriClientTalkKoulu*>(Entry);
  if (!e) return QString();
  QString t = e->Caption() + QStringLiteral("\r\n");
  const QString kuvio = QStringLiteral("<color=clMaroon> </color>");
  if (e->JulkMuut())
    AddInfoItem(t, LocText(5691, QStringLiteral("Julkinen yli yksikkö- ja oppilaitosrajojen")), QString(), kuvio);
  if (e->JulkHoplo()) AddInfoItem(t, LocText(5690, QStringLiteral("Julkinen Hoplossa")), QString(), kuvio);
  if (e->Version().Mode == vmDraft)
    AddInfoItem(t, LocText(31013, QStringLiteral("Tiedosto on luonnos -tilassa")), QString(), kuvio);
  const QString harmaa = QStringLiteral("<color=clGrayText> </color>");
  if (!e->Version().Info.isEmpty()) t += QStringLiteral("\r\n\r\n") + FormatMarkup(harmaa, e->Version().Info);
  if (!e->Lisatiedot().isEmpty()) t += QStringLiteral("\r\n\r\n") + FormatMarkup(harmaa, e->Lisatiedot());
  return t;
}

void TVakriFilePickerUtils::ListMouseMove(TObject* Sender, TShiftState, int X, int Y, QString& HintTunniste) {
  auto* lista = dynamic_cast<TNumListBox*>(Sender);
  if (!lista) return;
  const int i = lista->ItemAtPos(TPoint{X, Y}, true);
  if (i < 0) return;
  TVakriClientTalkKoulu* e = VakriVaihdaEntry(lista, i);
  if (!e) {
    Application->CancelHint();
    return;
  }
  if (!HintTunniste.isEmpty() && e->Filename() == HintTunniste) return;
  Application->CancelHint();
  HintTunniste = e->Filename();
  if (TWinControl* isanta = lista->Parent()) isanta->SetHint(HintTeksti(e).trimmed());
}

// ---------------------------------------------------------------------------
// TVakriFilePicker

TVakriFilePicker::TVakriFilePicker(TComponent* AOwner) : TPickOne(AOwner) { TVakriFilePicker::FormCreate(); }

TVakriFilePicker::~TVakriFilePicker() = default;

void TVakriFilePicker::FormCreate() {
  // The inherited creation has run in the base constructor.
  SetShowHint(true);
  TNumListBox* lista = ValLista()->ValLista();
  lista->SetStyle(lbOwnerDrawFixed);
  lista->OnDrawItem = [this](TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State) {
    FileListDrawItem(Control, Index, Rect, State);
  };
  lista->OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) {
    FileListMouseMove(Sender, Shift, X, Y);
  };
}

void TVakriFilePicker::FileListDrawItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State) {
  TVakriFilePickerUtils::ListDrawItem(Control, Index, Rect, State);
}

void TVakriFilePicker::FileListMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  TVakriFilePickerUtils::ListMouseMove(Sender, Shift, X, Y, FHintTunniste);
}

// ---------------------------------------------------------------------------
// Switching

uint32_t VastaavaJakso(TVakriKoulu* Oma, uint32_t JaksoIdx, TVakriKoulu* Kohde) {
  if (!Oma || !Kohde || JaksoIdx == 0) return 0;
  TVakriBaseClass* oma = Oma->FindOlio(JaksoIdx, 0);
  if (auto* jj = dynamic_cast<TJaksoJarj*>(oma)) {
    for (int i = 0; i < Kohde->JaksoJarjestelmat()->Count(); ++i) {
      auto* k = VakriOlioAs<TJaksoJarj>(Kohde->JaksoJarjestelmat(), i);
      if (k->Nimi() == jj->Nimi()) return OlioIdx(k);
    }
    return 0;
  }
  auto* jakso = dynamic_cast<TJakso*>(oma);
  if (!jakso) return 0;
  const QString jarj = jakso->JaksoJarj() ? jakso->JaksoJarj()->Nimi() : QString();
  for (int i = 0; i < Kohde->Jaksot()->Count(); ++i) {
    auto* k = VakriOlioAs<TJakso>(Kohde->Jaksot(), i);
    if (k->Nimi() == jakso->Nimi() && (k->JaksoJarj() ? k->JaksoJarj()->Nimi() : QString()) == jarj)
      return OlioIdx(k);
  }
  return 0;
}

uint32_t VastaavaResurssi(TVakriKoulu* Oma, uint32_t OlioIdx_, TVakriKoulu* Kohde) {
  if (!Oma || !Kohde || OlioIdx_ == 0) return 0;
  TVakriBaseClass* oma = Oma->FindOlio(OlioIdx_, 0);
  if (!oma) return 0;
  TSafeTList loydetyt;
  Kohde->FindResurssit(oma, &loydetyt);
  for (int i = 0; i < loydetyt.Count(); ++i)
    if (VakriOlio(loydetyt.Items(i))->Tyyppi() == oma->Tyyppi()) return OlioIdx(VakriOlio(loydetyt.Items(i)));
  return 0;
}

bool KysyEnnenVaihtoa() { return VakriVaihdaKysyLippu(); }
void SetKysyEnnenVaihtoa(bool Value) { VakriVaihdaKysyLippu() = Value; }

void AsennaTyojarjestyksenVaihto() {
  VakriIkkunatPalvelut().KysyVaihdaTyojarjestys = [](TForm* Ikkuna, TVakriKoulu* Koulu) {
    KysyVaihdaTyojarjestys(Ikkuna, Koulu);
  };
}

// The file to switch to, loaded; the list and the mirror are given back
// before the switch, which may end the whole session.
static TVakriKoulu* VakriVaihdaKysyKohde(TForm* Ikkuna, TVakriKoulu* Koulu) {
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

void KysyVaihdaTyojarjestys(TForm* Ikkuna, TVakriKoulu* Koulu) {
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

  // 5. No change records reach windows being replaced.
  TVakriVaihdaHiljaa hiljaa;

  // 6. What the calling window is to show, as indices of the target.
  const uint32_t jaksoIdx = Jakso ? OlioIdx(Jakso) : kutsujanPari.Jakso;
  const uint32_t olioIdx = Olio ? OlioIdx(Olio) : kutsujanPari.Olio;
  const uint32_t palkkiIdx = palkki ? OlioIdx(palkki) : 0;

  // 7. The other timetabling windows go down: base windows wait hidden,
  // previews and other forms of the file close for good.
  std::vector<TVakriPaaForm*> paaIkkunat;
  std::vector<TVakriVaihdaPari> parit;
  std::vector<TCustomForm*> esikatselut, muut;
  const TVakriIkkunaKoukut& koukut = VakriIkkunaKoukut();
  // Hiding changes the active form and so the screen's order of forms.
  std::vector<TCustomForm*> lomakkeet;
  for (int i = 0; i < Screen->FormCount(); ++i) lomakkeet.push_back(Screen->Forms(i));
  for (TCustomForm* f : lomakkeet) {
    if (f == paaruutu || f == Ikkuna || f->Tag() != VakriIkkunaTag) continue;
    f->Hide();
    if (auto* paa = dynamic_cast<TVakriPaaForm*>(f))
      paaIkkunat.push_back(paa);
    else if (koukut.OnEsikatselu && koukut.OnEsikatselu(f))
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
