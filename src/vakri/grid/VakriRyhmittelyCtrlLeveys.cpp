// Column widths of the grid: sizing to the content and fitting into the
// window, header presses and the header menu, the school's stored
// layouts, the column chooser, registry query columns and the column of
// disabled rows' reasons.
#include <algorithm>
#include <cmath>

#include "controls/LargeFonts.h"
#include "controls/QuorScrollbar.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/ClientSettings.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriZuzoderuzidHaku.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/views/VakriPalvelut.h"

int TCustomRyhCtrl::ScaleSarakeWidth(int Koko, int Oletus, int Raja) {
  return ScaleByDpi(Koko > Raja ? Koko : Oletus);
}

void TCustomRyhCtrl::SovitaSarake(TRyhSarake* Sarake, int Raja) {
  if (!Sarake || Sarake->NoAutoSize()) return;
  int leveys = 0;
  TSafeTList* rivit = Rivit();
  for (int i = 0; i < rivit->Count(); ++i)
    leveys = std::max(leveys, Sarake->InfoWidth(static_cast<TObject*>(rivit->Items(i))));
  leveys = std::max(leveys + ScaleByDpi(12), ScaleByDpi(20));
  if (Raja > 0) leveys = std::min(leveys, Raja);
  Sarake->SetWidth(leveys);
}

void TCustomRyhCtrl::AutoSizeSarakeLeveys(uint8_t AutoSizeMode) {
  if (AutoSizeMode & 1) {
    const int raja = AutoSizeMode == 1 || SarakeCount() == 0 ? 0 : Width() / SarakeCount() * 3;
    for (int i = 0; i < SarakeCount(); ++i) SovitaSarake(Sarake(i), raja);
  }
  if (AutoSizeMode & 2) OptimoiSarakeLeveys();
  Invalidate();
}

void TCustomRyhCtrl::OptimoiSarakeLeveys() {
  if (!FHissi) AsetaScrollit();
  double kaytettavissa = Width() - (FLeader ? 0 : (FHissi ? FHissi->Width() : 0));
  double yhteensa = SarakeWidth();
  if (yhteensa == 0) yhteensa = 1;
  double suhde = kaytettavissa / yhteensa;
  TRyhSarake* levein = nullptr;
  int minimi = 5;
  for (int i = SarakeCount() - 1; i >= 0; --i) {
    TRyhSarake* s = Sarake(i);
    s->SetOrigWidth(s->Width());
    int ehdotus = RoundToInt(s->Width() * suhde);
    minimi = dynamic_cast<TRastiSarake*>(s) ? ScaleByDpi(21) : (s->JaksotusSarake() ? ScaleByDpi(30) : 5);
    if (s->NoAutoSize())
      ehdotus = s->OrigWidth();
    else if (!levein || s->OrigWidth() > levein->OrigWidth())
      levein = s;
    ehdotus = std::max(ehdotus, minimi);
    if (s->MaxWidth() != 0 && ehdotus >= s->MaxWidth()) {
      const double loput = yhteensa - s->Width();
      suhde = loput != 0 ? (kaytettavissa - s->MaxWidth()) / loput : suhde;
      s->SetWidth(s->MaxWidth());
    } else {
      s->SetWidth(ehdotus);
    }
    kaytettavissa -= s->Width();
    yhteensa -= s->OrigWidth();
  }
  const int jaljella = static_cast<int>(std::lround(kaytettavissa));
  if (levein && jaljella != 0 && levein->Width() + jaljella > minimi) levein->SetWidth(levein->Width() + jaljella);
  for (int i = 0; i < SarakeCount(); ++i) {
    TRyhSarake* s = Sarake(i);
    if (s->Nro() > 0) s->SetOptimointiSuhde(s->OrigWidth() > 0 ? double(s->OrigWidth()) / s->Width() : 1.0);
  }
}

// ---- header presses, double clicks and the header menu


void TCustomRyhCtrl::HeaderMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) FHeaderResizing = true;
  FHeaderCtrlPressed = Shift.Contains(ssCtrl);
  FHeaderShftPressed = Shift.Contains(ssShift);
  const int x = X + FScrollPlus;
  FHeaderPopupSarake = SarakeAt(x);
  if (Button == mbLeft)
    SarakeClick(nullptr, nullptr, X, Y);
  else if (Button == mbRight)
    SarakeRightClick(nullptr, nullptr, X, Y);
  // Any press, a right one too, starts a new double click.
  const int64_t nyt = static_cast<int64_t>(std::llround(Now() * 86400000.0));
  const bool tupla = Button == mbLeft && FDblClickAutoSizeEnabled && std::abs(X - FHeaderLastClickedPos) < 8 &&
                     nyt - FHeaderLastClickedTime >= 0 && nyt - FHeaderLastClickedTime < 500;
  FHeaderLastClickedTime = nyt;
  FHeaderLastClickedPos = X;
  if (Button == mbLeft) {
    if (tupla) {
      TRyhSarake* s = SarakeAt(x);
      if (s && x >= s->Left() + s->Width() - 8 && x <= s->Left() + s->Width()) {
        SovitaSarake(s, 0);
        FHeaderJustAutoSized = true;
      } else if (s && x >= s->Left() && x < s->Left() + 8) {
        const int i = FSarakkeet->IndexOf(s);
        if (i > 0) {
          SovitaSarake(Sarake(i - 1), 0);
          FHeaderJustAutoSized = true;
        }
      }
      Invalidate();
    }
  } else if (Button == mbRight) {
    if (FDblClickAutoSizeEnabled && !FHeaderAutoSizeMenu) {
      TPopupMenu* m = FHeader->PopupMenu();
      if (!m) {
        m = new TPopupMenu(this);
        FHeader->SetPopupMenu(m);
      }
      TMenuItem* juuri = m->Items();
      int kohta = juuri->Count() > 0 && juuri->Items(0)->Tag() == 101 ? 1 : 0;
      auto lisaa = [&](const QString& Caption, uint8_t Moodi) {
        auto* i = new TMenuItem(m);
        i->SetCaption(Caption);
        if (Moodi) i->OnClick = [this, Moodi](TObject*) { AutoSizeSarakeLeveys(Moodi); };
        juuri->Insert(kohta++, i);
        return i;
      };
      lisaa(QStringLiteral("-"), 0);
      FHeaderAutoSizeMenu = lisaa(LocText(8834, QStringLiteral("Sovita sarakkeet sisällön mukaan")), 1);
      FHeaderAutoSizeToWindowMenu = lisaa(LocText(3385, QStringLiteral("Sovita sarakkeet ikkunan kokoon")), 2);
      FHeaderAutoSizeToAllMenu =
          lisaa(LocText(8836, QStringLiteral("Sovita sarakkeet sisällön mukaan ikkunan kokoon")), 3);
      lisaa(QStringLiteral("-"), 0);
    }
    if (TPopupMenu* m = FHeader->PopupMenu())
      if (m->Items()->Count() > 0 && m->Items()->Items(0)->Tag() == 101)
        m->Items()->Items(0)->SetEnabled(FHeaderPopupSarake && !FHeaderPopupSarake->NoFilter());
  }
}

void TCustomRyhCtrl::HeaderMouseUp(TMouseButton Button, TShiftState, int, int) {
  if (FHeaderResizing) {
    FHeaderResizing = false;
    Invalidate();
  }
  if (Button != mbRight && TallentaaLeveydet()) SaveSarakeLeveydet(false);
}

void TCustomRyhCtrl::HeaderSectionResize(THeaderSection* Section) {
  TRyhSarake* s = nullptr;
  for (int i = 0; i < FOtsikkoSarakkeet->Count() && !s; ++i) {
    auto* o = static_cast<TRyhSarake*>(FOtsikkoSarakkeet->Items(i));
    if (o->Otsikko() == Section) s = o;
  }
  if (!s) return;
  s->OtsikkoLeveysMuuttui(Section->Width());
  int leveys = FHeaderJustAutoSized ? s->Width() : Section->Width() + s->Piilossa() + s->PiilossaTakana();
  leveys = std::max(leveys, 5);
  if (leveys == s->Width()) {
    Invalidate();
    FHeaderJustAutoSized = false;
    return;
  }
  s->SetWidth(leveys);
  if (TCustomSarakeEdit* e = Edit()) e->UpdatePosition(FScrollPlus);
  if (FIdenticalColWidths && s == FFreezeSarake) OptimoiSarakeLeveydet(s);
  Invalidate();
  FHeaderJustAutoSized = false;
}

// ---- stored layouts

namespace {

int16_t Lue16(const QByteArray& B, qsizetype Pos) {
  return static_cast<int16_t>(static_cast<uint8_t>(B[Pos]) | (static_cast<uint8_t>(B[Pos + 1]) << 8));
}

// A refused save keeps the layout for this session only: the user is told.
void IlmoitaAsetuksetEiTallentuneet() {
  MessageBox(QStringLiteral("Sarakeasetuksia ei voitu tallentaa palvelimelle. Muutos on voimassa vain tämän istunnon "
                            "ajan."),
             QStringLiteral("Vakri"), MB_OK | MB_ICONWARNING);
}

QByteArray Kirjoita16(int V) {
  const auto u = static_cast<uint16_t>(static_cast<int16_t>(std::clamp(V, -32768, 32767)));
  return QByteArray(1, static_cast<char>(u & 0xFF)) + QByteArray(1, static_cast<char>(u >> 8));
}

// A screen width as the 96-dpi width the readers scale back to exactly it
// (the scaling is one-to-one at 96 dpi and above), else the nearest.
int LeveysTalteen(int Leveys) {
  const int s = RoundToInt(Leveys * 96.0 / ScreenPixels());
  for (int ehdokas : {s, s - 1, s + 1})
    if (ScaleByDpi(ehdokas) == Leveys) return ehdokas;
  return s;
}

}  // namespace

QByteArray TCustomRyhCtrl::SarakeAsetuksetTekstina(bool Nollaa) const {
  // A record shorter than its header (damaged server data) ends the walk;
  // what follows it cannot be read and is not written back.
  QByteArray teksti;
  for (qsizetype pos = 0; pos + 2 <= FSarakeString.size();) {
    const int pituus = Lue16(FSarakeString, pos);
    if (pituus < 8 || pos + pituus > FSarakeString.size()) break;
    teksti += FSarakeString.mid(pos, pituus);
    pos += pituus;
  }
  for (int i = 0; i < SarakeCount(); ++i) {
    const TRyhSarake* s = Sarake(i);
    if (s->Nro() == 0) continue;
    // Widths are kept in 96-dpi pixels, as the readers scale them.
    const int leveys = Nollaa ? 0 : LeveysTalteen(RoundToInt(s->Width() * s->OptimointiSuhde()));
    const QByteArray tietue = Kirjoita16(8) + Kirjoita16(s->Nro()) + Kirjoita16(leveys) + Kirjoita16(s->PaikkaNro());
    for (qsizetype pos = 0; pos + 8 <= teksti.size();) {
      const int pituus = Lue16(teksti, pos);
      if (Lue16(teksti, pos + 2) == static_cast<int16_t>(s->Nro())) {
        teksti.remove(pos, pituus);
        break;
      }
      pos += pituus;
    }
    teksti += tietue;
  }
  return teksti;
}

void TCustomRyhCtrl::SaveSarakeLeveydet(bool Nollaa) {
  if (!FKoulu || FSarakeBase == 0) return;
  const QByteArray uusi = SarakeAsetuksetTekstina(Nollaa);
  const bool muuttui = uusi != FSarakeString;
  FSarakeString = uusi;
  TVakriUser* u = VakriUser();
  if (!u || !u->SallittuChange() || VakriSettings().SupportMode) {
    FKoulu->ChangeSarakkeet(FSarakeString);
    return;
  }
  if (!muuttui) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !talk->ChangeSarakeAsetukset(FKoulu->KouluId(), QString(), FSarakeString)) {
    // The layout stays for this session; the user hears that it was not kept.
    FKoulu->ChangeSarakkeet(FSarakeString);
    IlmoitaAsetuksetEiTallentuneet();
    return;
  }
  VakriUpdateNow();
}

// ---- the column chooser

void TCustomRyhCtrl::LueNakyvatSarakkeet(TSafeStringList* SarLista) {
  if (!FNakyvatSarakkeet) FNakyvatSarakkeet = std::make_unique<TSafeStringList>();
  FNakyvatSarakkeet->Clear();
  std::unique_ptr<TSafeStringList> oma;
  if (!SarLista) {
    oma.reset(ValittavatSarakkeet(QString()));
    SarLista = oma.get();
  }
  if (SarLista)
    for (int i = 0; i < SarLista->Count(); ++i) FNakyvatSarakkeet->Add(SarLista->Strings(i));
}

bool TCustomRyhCtrl::ValitseNakyvat(int AktTabi, const QString& Naytettavat) {
  std::unique_ptr<TSafeStringList> luettelo(ValittavatSarakkeet(Naytettavat));
  if (!FNakyvatSarakkeet) FNakyvatSarakkeet = std::make_unique<TSafeStringList>();
  TSarakeValitsin v;
  // Not every window that shows a grid sets its OwnerForm.
  v.ParentForm = dynamic_cast<TForm*>(GetParentForm(this));
  v.ValittavatLista = luettelo.get();
  v.NakyvatLista = FNakyvatSarakkeet.get();
  v.AktiivinenTabi = AktTabi;
  v.Koulu = FKoulu;
  VakriPalvelut().NaytaSarakeValitsin(v);
  if (v.Ok && FKoulu) {
    TVakriUser* u = VakriUser();
    TVakriKoulutManagerClient* talk = VakriTalk();
    if (u && u->SallittuChange() && !VakriSettings().SupportMode && talk) {
      if (talk->ChangeSarakeAsetukset(FKoulu->KouluId(), QString(), v.SaveBuffer)) {
        VakriUpdateNow();
      } else {
        FKoulu->ChangeSarakkeet(v.SaveBuffer);
        IlmoitaAsetuksetEiTallentuneet();
      }
      if (luettelo) LueNakyvatSarakkeet(luettelo.get());
    } else {
      FKoulu->ChangeSarakkeet(v.SaveBuffer);
    }
  }
  return v.Ok || v.ForceUpdate;
}

// ---- registry query columns

bool TCustomRyhCtrl::KannanHakuSallittu(TKanta* Kanta) {
  TClientTalkBase* talk = SelkarTalk();
  if (!talk || !Kanta || !talk->Oikeudet()) return false;
  TClientOikeudet* o = talk->Oikeudet();
  if (Kanta->Nimi().compare(QLatin1String("Kurssit"), Qt::CaseInsensitive) == 0) {
    if (o->KannanOikeusSallittu(Kanta, 15)) return true;
    for (const char* n : {"OptHenk", "OppHenk", "Henkilokunta", "HneHenk", "kalusto"})
      if (o->KannanOikeusSallittu(QString::fromLatin1(n), 15)) return true;
    return false;
  }
  return o->KannanOikeusSallittu(Kanta, 15);
}

void TCustomRyhCtrl::CreateSelkarHakuSarakkeet() {
  TClientTalkBase* talk = SelkarTalk();
  if (!talk || !FKoulu || FSarakeBase == 0) return;
  TSafeTList* haut = FKoulu->SelkarSarakeHaut();
  for (int i = 0; haut && i < haut->Count(); ++i) {
    auto* h = dynamic_cast<TSelkarSarakeHaku*>(static_cast<TObject*>(haut->Items(i)));
    if (!h || h->HakuBase() != FSarakeBase) continue;
    int32_t koko = 0, paikka = 0;
    if (!FKoulu->GetSarInfo(h->Nro(), koko, paikka)) continue;
    TClientKannat* kannat = ClientKannat();
    TKanta* kanta = kannat ? kannat->FindRekByName(h->HakuKanta()) : nullptr;
    if (!talk->Oikeudet() || !talk->Oikeudet()->KannanAvausSallittu(kanta)) continue;
    const bool ketju = FSarakeBase == 900 || FSarakeBase == 1000;
    TRyhSarake* s;
    TVakriSelkarSarakeHakija* hakija;
    if (ketju) {
      auto* k = new TKetjunSelkarHakuSarake(h);
      hakija = k->Hakija();
      s = k;
    } else {
      auto* o = new TSelkarHakuSarake(h);
      hakija = o->Hakija();
      s = o;
    }
    hakija->OnUpdateHaut = [this](TObject* Sender) { UpdateSelkarSarakeHaut(Sender); };
    hakija->Hae();
    QString otsikko = h->Nimi();
    QString vihje = hakija->SelkarHakuAsText();
    const QString tarkenne = hakija->SelkarHakuTarkenne();
    if (!tarkenne.isEmpty()) {
      otsikko = QStringLiteral("%1%2(%3)").arg(h->Nimi(), QString(QChar(0x00A0)), tarkenne);
      vihje = QStringLiteral("%1: %2").arg(tarkenne, vihje);
    }
    vihje.replace(QLatin1Char('|'), QChar(0x00A6));
    s->SetHint(vihje);
    s->SetNro(h->Nro());
    s->SetPaikkaNro(paikka);
    s->SetInfoSarake(!ketju && !NaytaTiedotRuudukko() && !RyhmittelynValintaRuudukko());
    s->SetAllowSelect(true);
    AddSarake(s, otsikko, ScaleSarakeWidth(koko, 100, 0));
  }
}

TSafeTList* TCustomRyhCtrl::SelkarHakuSarakkeet() const {
  auto* l = new TSafeTList();
  for (int i = 0; i < SarakeCount(); ++i)
    if (Sarake(i)->Nro() < -99) l->Add(Sarake(i));
  return l;
}

int TCustomRyhCtrl::SelkarHakuSarakkeetCount() const {
  std::unique_ptr<TSafeTList> l(SelkarHakuSarakkeet());
  return l->Count();
}

void TCustomRyhCtrl::UpdateSelkarSarakeHaut(TObject*) {
  struct TKursori {
    TKursori() { Screen->SetCursor(crHourGlass); }
    ~TKursori() { Screen->SetCursor(crDefault); }
  } kursori;
  for (int i = 0; i < SarakeCount(); ++i) {
    if (auto* o = dynamic_cast<TSelkarHakuSarake*>(Sarake(i))) o->Hakija()->Hae();
    if (auto* k = dynamic_cast<TKetjunSelkarHakuSarake*>(Sarake(i))) k->Hakija()->Hae();
  }
}

// ---- the reason of disabled rows

TDisabloituSarake::TDisabloituSarake() { FInfoSarake = true; }

QString TDisabloituSarake::GetStrSisalto(TObject* Olio) {
  const int i = FParent ? FParent->DisabledLista()->IndexOf(Olio) : -1;
  if (i < 0) return {};
  TSafeStringList* infot = FParent->DisabledInfot();
  const QString syy = i < infot->Count() ? infot->Strings(i) : QString();
  return syy.isEmpty() ? LocText(70, QStringLiteral("Kyllä")) : syy;
}

QString TDisabloituSarake::GetInfo(TObject* Olio) {
  const QString syy = GetStrSisalto(Olio);
  if (!syy.contains(QLatin1String("#MAX_"))) return syy;
  const int n = syy.mid(5, 2).toInt();
  return n > 0 ? LocText(10508, QStringLiteral("Yli %d päällekkäisyyttä")).replace(QLatin1String("%d"), QString::number(n))
               : QString();
}

TColor TDisabloituSarake::TekstiVari(TObject* Olio) {
  if (FParent && FParent->ValitutOliot()->IndexOf(Olio) < 0 && GetStrSisalto(Olio).contains(QLatin1String("#MAX_")))
    return DisabledTextColor(Olio, 80);
  return TInfoSarake::TekstiVari(Olio);
}

bool TDisabloituSarake::AlwaysShowHint(TObject* Olio) { return !GetStrSisalto(Olio).isEmpty(); }

void TCustomRyhCtrl::NaytaDisabloituSarake() {
  auto* s = new TDisabloituSarake;
  FSarakkeet->Add(s);
  s->SetParent(this);
  s->SetCaption(LocText(6566, QStringLiteral("Päällekkäisyys")));
  s->SetWidth(ScaleByDpi(120));
  s->SetAllowSelect(true);
}
