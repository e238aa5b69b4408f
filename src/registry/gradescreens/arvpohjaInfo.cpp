// The study-record panel's scope summary beside the tree (chosen and
// completed scope per course type in the unit the user picked), the
// one-line course information of the course menu's title and the tree's
// hint, and the drawing of the course menu's entries.
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/QuorTree.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/SystemMetrics.h"
#include "platform/DateTime.h"
#include "record/ArvCacheBase.h"
#include "record/arvbase.h"
#include "record/kortti.h"
#include "registry/gradescreens/InfoPanel.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// One row of the summary, collected before any is written.
struct TInfoTieto {
  // The kind decides which panel call writes the row: Otsikko and the two line kinds ignore the
  // value, Lihava and Teksti print it.
  enum TLaji { Teksti, Otsikko, Viiva, Tuplaviiva, Lihava };
  QString Caption;
  double Arvo = 0;
  TLaji Laji = Teksti;
  // Read for Teksti rows only; a bold total is never dimmed.
  bool Himmea = false;
  // Set for rows that carry a number. Titles and lines leave it false, so their zero has no say in
  // how many decimals the panel shows.
  bool OnArvo = false;
};

// A scope as the summary reads it: at most two decimals.
double InfoArvo(TMurtoLuku M) { return StrToFloatDef(MurtoToFloatText(M, 2), 0); }

// The digits after the decimal separator that the value needs.
int InfoDesimaalit(double Arvo) {
  // The fraction is written out as text and its leading "0" and separator are taken off: 12.25
  // gives "0.25", four characters, so 2. A whole number gives "0", one character, and the -1 is
  // raised to 0.
  const double osa = std::fabs(Arvo - std::trunc(Arvo));
  return std::max(0, static_cast<int>(FloatToStr(osa).size()) - 2);
}

// The row count at the start of a multi-value link list.
int16_t InfoRiveja(const QByteArray& Linkit) {
  // The first two bytes are a signed count, low byte first: 03 00 reads as 3. A list shorter than
  // two bytes counts as 0 rows.
  return Linkit.size() >= 2 ? qFromLittleEndian<int16_t>(Linkit.constData()) : int16_t(0);
}

}  // namespace

// ---------------------------------------------------------------------------
// The scope summary

void TArvPohja::TaytaInfoPaneeli(bool ResetScrollBar) {
  if (!FInfoPanel) return;
  // Cleared before the tests below, so that hiding both parts or the unit leaves an empty panel
  // and not the old numbers.
  FInfoPanel->Clear(ResetScrollBar);
  if ((!FValVisible && !FArvVisible) || FNaytettavaLaajuus == ltHidden || !FOpsi) return;
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  // A user tied to one school, without full rights but with right 136, gets the summary for that
  // school. It is set on FOpsi before the type cache is fetched and the calculation runs, and it
  // stays there after this method returns.
  if (o && o->KouluIdx() > 0 && !o->KaikkiSallittu() && KannanOikeus(136)) FOpsi->KouluIdx = o->KouluIdx();
  TKurssiTyypitCache* tyypit = FOpsi->KurssiTyypit();
  std::vector<TInfoTieto> rivit;
  // Writing waits until all rows are known, because they share one number of decimals: the first
  // pass finds the largest need, at most 2, and the second writes. Values 3 and 1.5 both come out
  // with one decimal, while 3 and 4 come out with none.
  auto kirjoita = [this, &rivit] {
    int d = 0;
    for (const TInfoTieto& r : rivit)
      if (r.OnArvo && d < 2) d = std::min(2, std::max(d, InfoDesimaalit(r.Arvo)));
    InfoPanel::TInfoPanel* p = Info();
    for (const TInfoTieto& r : rivit) {
      const QString arvo = FloatToStrF(RoundToDecimals(r.Arvo, d), ffFixed, 15, d);
      switch (r.Laji) {
        case TInfoTieto::Otsikko: p->AddTitle(r.Caption); break;
        case TInfoTieto::Viiva: p->AddLine(); break;
        case TInfoTieto::Tuplaviiva: p->AddDoubleLine(); break;
        case TInfoTieto::Lihava: p->AddBoldText(r.Caption, arvo); break;
        case TInfoTieto::Teksti:
          if (r.Himmea)
            p->AddDisabledText(r.Caption, arvo);
          else
            p->AddText(r.Caption, arvo);
          break;
      }
    }
    // One repaint for the whole set of rows, after the last is added.
    p->Invalidate();
  };
  // Whatever the calculation throws, what was collected is still shown; not
  // from a destructor, so that a failing panel cannot end the program while
  // the calculation's exception is under way.
  try {
    TOpsiLaskija laskija;
    // The unit must be set before Laske, whose sums are read below under titles that name this
    // same unit.
    laskija.LaskettavaLaajuusTyyppi = FNaytettavaLaajuus;
    laskija.Laske(FOpsi.get());
    // The title carries the unit's short text from LaajuusClick, for example "Valinnat (op)".
    auto otsikko = [&](int Nro, const char* Teksti) {
      rivit.push_back({Format(QStringLiteral("%s (%s)"), {LocText(Nro, QString::fromUtf8(Teksti)), FLaajuusStr}), 0,
                       TInfoTieto::Otsikko});
    };
    auto arvo = [&](const QString& Caption, TMurtoLuku M, TInfoTieto::TLaji Laji, bool Himmea) {
      rivit.push_back({Caption, InfoArvo(M), Laji, Himmea, true});
    };
    auto viiva = [&](TInfoTieto::TLaji Laji) { rivit.push_back({QString(), 0, Laji}); };
    // A type is dimmed when the type cache leaves it out of the summary's sum and has no setting
    // that sums everything. Without a cache nothing is dimmed.
    auto himmea = [&](int32_t Tyyppi) {
      return tyypit && !tyypit->KaikkiSummiin() && tyypit->GetOhitaInfoSummassa(Tyyppi);
    };
    auto nimi = [&](int32_t Tyyppi) { return tyypit ? tyypit->GetLocaleNimi(Tyyppi, 0, true) : QString(); };
    // Running grand total: the choices go in first, then the completed scope, and it is shown only
    // when both parts are visible.
    TMurtoLuku yht = MurtoZero();
    if (FValVisible) {
      otsikko(26, "Valinnat");
      // Tyypit() mixes two sorts of entries: those with a type number are listed here and under
      // the completed part, those with a course number under the "Muut" titles further down.
      for (const auto& t : laskija.Tyypit())
        if (t->Tyyppi > 0 && MurtoGreater(t->ValOv, MurtoZero()))
          arvo(nimi(t->Tyyppi), t->ValOv, TInfoTieto::Teksti, himmea(t->Tyyppi));
      // The part kept out of the sum is taken off first: 10 chosen with 2 outside the sum gives a
      // total of 8.
      yht = MurtoSub(laskija.ValYht, laskija.ValYhtEiSummaan);
      if (MurtoGreater(yht, MurtoZero())) {
        viiva(TInfoTieto::Viiva);
        arvo(LocText(7320, QStringLiteral("Valintoja yhteensä")), yht, TInfoTieto::Lihava, false);
      }
    }
    // A negative rest must not eat into the completed scope: -1 beside 20 completed gives a grand
    // total of 20, not 19.
    if (MurtoGreater(MurtoZero(), yht)) yht = MurtoZero();
    if (FArvVisible) {
      otsikko(71, "Suoritukset");
      if (MurtoGreater(laskija.ArvYht, MurtoZero())) yht = MurtoAdd(yht, laskija.ArvYht);
      for (const auto& t : laskija.Tyypit())
        if (t->Tyyppi > 0 && MurtoGreater(t->ArvOv, MurtoZero()))
          arvo(nimi(t->Tyyppi), t->ArvOv, TInfoTieto::Teksti, himmea(t->Tyyppi));
      // Shown dimmed as information; this figure is not added to the grand total here.
      if (MurtoGreater(laskija.TopArvYht, MurtoZero()))
        arvo(LocText(6429, QStringLiteral("TOP")), laskija.TopArvYht, TInfoTieto::Teksti, true);
      if (MurtoGreater(laskija.ArvYht, MurtoZero())) {
        viiva(TInfoTieto::Viiva);
        arvo(LocText(7321, QStringLiteral("Suorituksia yhteensä")), laskija.ArvYht, TInfoTieto::Lihava, false);
      }
    } else {
      yht = MurtoZero();
    }
    // With one part hidden the grand total would repeat that part's own total, so both must be
    // visible. 8 chosen and 20 completed give 28.
    if (FValVisible && FArvVisible && MurtoGreater(yht, MurtoZero())) {
      viiva(TInfoTieto::Tuplaviiva);
      arvo(LocText(7322, QStringLiteral("Kaikki yhteensä")), yht, TInfoTieto::Lihava, false);
    }
    // These entries are named by course and come after the grand total, which does not include
    // TasoValYht or TasoArvYht. The title appears only when the level's sum is above zero.
    if (FValVisible && MurtoGreater(laskija.TasoValYht, MurtoZero())) {
      otsikko(6143, "Muut valinnat");
      for (const auto& t : laskija.Tyypit())
        if (t->Kurssi > 0 && MurtoGreater(t->ValOv, MurtoZero()))
          arvo(t->KurNimi, t->ValOv, TInfoTieto::Teksti, himmea(t->Tyyppi));
    }
    if (FArvVisible && MurtoGreater(laskija.TasoArvYht, MurtoZero())) {
      otsikko(6142, "Muut suoritukset");
      for (const auto& t : laskija.Tyypit())
        if (t->Kurssi > 0 && MurtoGreater(t->ArvOv, MurtoZero()))
          arvo(t->KurNimi, t->ArvOv, TInfoTieto::Teksti, himmea(t->Tyyppi));
    }
  } catch (...) {
    kirjoita();
    throw;
  }
  kirjoita();
}

// ---------------------------------------------------------------------------
// The scope unit

TMenuItem* TArvPohja::LaajuusItem(TLaajuusTyyppi Tyyppi) const {
  // The one place that ties a unit to its menu item; LaajuusClick uses it both to find the clicked
  // unit and to set the check marks. It can give null, so callers test the result.
  switch (Tyyppi) {
    case ltOv: return FLaajuusOvItem;
    case ltOp: return FLaajuusOpItem;
    case ltTun: return FLaajuusTunItem;
    case ltTKI: return FLaajuusTKIItem;
    case ltOsp: return FLaajuusOspItem;
    case ltHidden: return FLaajuusHideItem;
    default: return nullptr;
  }
}

void TArvPohja::LaajuusClick(TObject* Sender) {
  const TLaajuusTyyppi yksikot[] = {ltOv, ltOp, ltTun, ltTKI, ltOsp, ltHidden};
  // A sender that matches no item, null included, leaves the unit as it was; the rest then brings
  // the marks and the unit text in line with it.
  for (TLaajuusTyyppi y : yksikot)
    if (Sender && Sender == LaajuusItem(y)) FNaytettavaLaajuus = y;
  // Every item is set anew, so the previous unit loses its mark when another gets one.
  for (TLaajuusTyyppi y : yksikot)
    if (TMenuItem* m = LaajuusItem(y)) m->SetChecked(y == FNaytettavaLaajuus);
  switch (FNaytettavaLaajuus) {
    case ltOv: FLaajuusStr = LocText(150, QStringLiteral("ov")); break;
    case ltOp: FLaajuusStr = LocText(6178, QStringLiteral("op")); break;
    case ltTun: FLaajuusStr = LocText(108, QStringLiteral(" h")); break;
    case ltTKI: FLaajuusStr = LocText(9225, QStringLiteral("pist")); break;
    case ltOsp: FLaajuusStr = LocText(9923, QStringLiteral("osp")); break;
    // The hidden unit has no text.
    default: FLaajuusStr.clear(); break;
  }
  // A call with null only brings the menu and the unit text up to date; a real click also refills
  // the summary and repaints the tree, which show scopes in this unit.
  if (!Sender) return;
  TaytaInfoPaneeli(false);
  PaivitaPuu();
}

TMurtoLuku TArvPohja::KurssinLaajuus(int32_t Kurssi, TSuoritus* Suoritus) {
  // A graded record answers with the scope stored on itself. Anything else, a missing record
  // included, is asked from the course cache below, which gets the record and the student's
  // options along.
  if (Suoritus && Suoritus->Arvosteltu()) {
    switch (FNaytettavaLaajuus) {
      case ltOv: return Suoritus->GetOpareita();
      case ltOp: return Suoritus->GetOpisteita();
      // Hours come as a floating-point number while the other units are already fractions, so they
      // are converted to the common return type.
      case ltTun: return FloatToMurtoSafe(Suoritus->GetTuntimaara());
      case ltTKI: return Suoritus->GetTKIPist();
      case ltOsp: return Suoritus->GetOsaamispisteita();
      // The hidden unit counts as zero.
      default: return MurtoZero();
    }
  }
  TClientKurssiCacheBase* kc = FOpsi ? FOpsi->KurssiCache() : nullptr;
  if (!kc) return MurtoZero();
  TOpsi* o = FOpsi.get();
  switch (FNaytettavaLaajuus) {
    case ltOv: return kc->KurssiOv(Kurssi, Suoritus, o, false);
    case ltOp: return kc->KurssiOp(Kurssi, Suoritus, o, false);
    case ltTun: return FloatToMurtoSafe(kc->KurssiTuntimaara(Kurssi, Suoritus, o, false));
    case ltTKI: return kc->KurssiTKI(Kurssi, Suoritus, o, false);
    case ltOsp: return kc->KurssiOsp(Kurssi, Suoritus, o, false);
    default: return MurtoZero();
  }
}

// ---------------------------------------------------------------------------
// The course information

QString TArvPohja::KurssiInfo(int32_t Kurssi, bool Full, TSuoritus* Suoritus, int32_t MaxLen) {
  // Holds a record loaded here until the method ends, as Suoritus then points into it. A record
  // given by the caller is used as it is and stays the caller's.
  std::unique_ptr<TSuoritus> oma;
  if (!Suoritus) {
    oma = LataaSuoritus(Kurssi);
    Suoritus = oma.get();
  }
  const QString rivi = QStringLiteral("\r\n");
  TClientKurssiCacheBase* kc = FOpsi ? FOpsi->KurssiCache() : nullptr;
  TOhjelmanCachet* oc = OhjelmanCachet();
  QString t = kc ? kc->KurssiNimi(Kurssi, Suoritus, FOpsi.get(), false) : QString();
  // The limit covers the course name alone, dots included: with MaxLen 20 a name of 25 characters
  // becomes 17 characters and "...". Scope, type and number are added after the cut, and a MaxLen
  // of 0 means no limit.
  if (MaxLen > 0 && t.size() > MaxLen) t = t.left(MaxLen - 3) + QStringLiteral("...");
  const int32_t tyyppi = kc ? kc->KurssiTyyppi(Kurssi, Suoritus, FOpsi.get()) : 0;
  const QString tyyppiNimi = oc && oc->KurssiTyypit() ? oc->KurssiTyypit()->GetLocaleNimi(tyyppi, 0, true) : QString();
  t += Format(LocText(6196, QStringLiteral(", %s %s tyyppi: %s, kortti: %d")),
              {MurtoToDecimalText(KurssinLaajuus(Kurssi, Suoritus), 2, false), FLaajuusStr, tyyppiNimi, Kurssi});
  // A record with an option change of its own gets the override remark in front of the name.
  if (!Suoritus->GetOpsiMuutos().isEmpty() && FOpsi) t = FOpsi->OverHuomautus + QLatin1Char(' ') + t;
  // Measured before any further line is added: the first line's length decides below whether the
  // additional text fits beside its label and how wide it is wrapped.
  const int pituus = static_cast<int>(t.size());
  // The short form ends here as a single line; what follows is for the full text, such as the
  // tree's hint.
  if (!Full) return t;
  TCustomArvoSanat* arvot = ArvosanaCache();
  const int32_t v = Suoritus->GetValinta();
  // The grade lines take precedence over the chosen year. A graded record whose completed part is
  // hidden falls through to the choice, if that is visible and has a year.
  if (Suoritus->Arvosteltu() && FArvVisible) {
    const int32_t a = Suoritus->GetArvosana();
    const QString pvm = Suoritus->Pvm() > 0 ? FormatDateTime(QStringLiteral("dd.mm.yyyy"), Suoritus->Pvm()) : QString();
    t += rivi + Format(QStringLiteral("%s %s %s %s"),
                       {LocText(6180, QStringLiteral("Suorituspvm.")), pvm, arvot ? arvot->LocaleArv(a, 0) : QString(),
                        arvot ? arvot->LocaleKirjaimin(a, 0) : QString()});
    const QString info = arvot ? arvot->LocaleInfo(a, 0) : QString();
    if (!info.isEmpty()) t += rivi + info;
  } else if (v > 0 && FValVisible) {
    // The choice stores the year in which the school year starts: 2023 is shown as 2023-2024. The
    // period is added only when it is set.
    t += rivi + Format(QStringLiteral("%s %d-%d"), {LocText(6177, QStringLiteral("Valittu lukuvuodelle")), v, v + 1});
    if (Suoritus->GetJakso() > 0)
      t += Format(QStringLiteral(", %s %d "), {LocText(6176, QStringLiteral("jaksolle")), Suoritus->GetJakso()});
  }
  if (Suoritus->GetOpettaja() > 0)
    t += rivi + LocText(6137, QStringLiteral("Opettaja:")) + QLatin1Char(' ') +
         (oc && oc->Opettajat() ? oc->Opettajat()->GetNimi(Suoritus->GetOpettaja(), false) : QString());
  const QString lisa = Suoritus->GetLisatieto();
  if (!lisa.isEmpty()) {
    // Text longer than the first line starts on its own line and is wrapped to that line's length,
    // so the hint does not grow wider because of it; shorter text follows its label.
    if (lisa.size() > pituus)
      t += rivi + LocText(6175, QStringLiteral("Lisätietoja:")) + rivi + WrapLines(lisa, pituus, false);
    else
      t += rivi + LocText(6175, QStringLiteral("Lisätietoja:")) + QLatin1Char(' ') + lisa;
  }
  // One entry per kind of link: the raw list, then text number and default text for a single link
  // and for several. The texts for several hold a %d for the count.
  const struct {
    QByteArray Linkit;
    int Yksi;
    const char* YksiTeksti;
    int Monta;
    const char* MontaTeksti;
  } linkit[] = {
      {Suoritus->GetNaytot(false, false), 6141, "Sisältää näytön", 6140, "Sisältää %d näyttöä"},
      {Suoritus->GetTopit(false, false), 6139, "Sisältää työssäoppimisen", 6138, "Sisältää %d työssäoppimista"},
      {Suoritus->GetHyvLuvut(false, false), 8405, "Sisältää osaamisen tunnustamisen", 8406,
       "Sisältää %d osaamisen tunnustamista"},
  };
  for (const auto& l : linkit) {
    // An empty list adds no line, so only the kinds the record really has are mentioned.
    if (l.Linkit.isEmpty()) continue;
    const int n = InfoRiveja(l.Linkit);
    // A count of 1 takes the singular text without a number; 3 gives "Sisältää 3 näyttöä" for the
    // first kind.
    t += rivi + QStringLiteral(" - ") +
         (n == 1 ? LocText(l.Yksi, QString::fromUtf8(l.YksiTeksti))
                 : Format(LocText(l.Monta, QString::fromUtf8(l.MontaTeksti)), {n}));
  }
  if (Suoritus->GetValSija() > 0)
    t += rivi + LocText(6899, QStringLiteral("Valinnan sija")) + QStringLiteral(": ") +
         QString::number(Suoritus->GetValSija());
  return t;
}

void TArvPohja::PuuMouseMove(TObject*, TShiftState, int X, int Y) {
  if (!FPuu) return;
  TQuorNode* n = FPuu->NodeAtXY(X, Y);
  // The record is not given, so KurssiInfo loads it for the node under the pointer. Away from the
  // nodes the text is empty, which clears the hint.
  const QString t = n ? KurssiInfo(n->Data(), true, nullptr, 0) : QString();
  // While the pointer moves within one node the text stays equal and the hint is left alone;
  // without this test every small move would cancel it. A changed text cancels the shown hint
  // before the new one is set.
  if (t == FPuu->Hint()) return;
  Application->CancelHint();
  FPuu->SetHint(t);
}

// ---------------------------------------------------------------------------
// The course menu's entries

void TArvPohja::InfoItemDrawItem(TObject*, TCanvas* ACanvas, const TRect& ARect, bool) {
  if (!ACanvas || !FInfoItem) return;
  // The title entry is painted like an active window's caption bar, in the system's own colours.
  ACanvas->Brush()->SetColor(clActiveCaption);
  ACanvas->FillRect(ARect);
  ACanvas->Font()->SetColor(clCaptionText);
  // At most 1000 characters of the caption are drawn, two scaled pixels in from the left and top
  // edges.
  ACanvas->TextRect(ARect, ARect.Left + ScaleByDpi(2), ARect.Top + ScaleByDpi(2), FInfoItem->Caption().left(1000));
  Draw3DFrame(ACanvas, ARect.Left, ARect.Top, ARect.Right - 1, ARect.Bottom - 1, clActiveCaption);
}

void TArvPohja::MenuMeasureItem(TObject* Sender, TCanvas* ACanvas, int& Width, int& Height) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m || !ACanvas) return;
  const QString c = m->Caption();
  // The text's own height plus six scaled pixels, which leaves room for the two-pixel offset
  // InfoItemDrawItem draws with.
  Height = ACanvas->TextHeight(c) + ScaleByDpi(6);
  // Ordinary entries also need the width of the check mark column; the title entry is drawn from
  // its left edge and does without it.
  Width = ACanvas->TextWidth(c) + ScaleByDpi(6) + (m == FInfoItem ? 0 : GetSystemMetrics(SM_CXMENUCHECK));
}
