/*
 * Computes the texts, colours, numbers and sums of columns for two kinds of row: resources tested
 * against the bars selected in the grid, and lesson bars. Values are worked out from the row
 * object on request, and a row of another class gives an empty text or zero. Much of a bar's data
 * is read from the first bar of its chain, or from the linked bar for a virtual placement. The
 * in-group columns leave a count in FRyhmaLkm while building their text and the colour reads it,
 * so a row's text has to be requested before its colour.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlPalkit.h"

#include <cmath>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "controls/LargeFonts.h"
#include "platform/Format.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriVarit.h"

namespace {

QString PalkkiTuntiPaate() { return LocText(3487, QStringLiteral(" h")); }

// A virtual placement stands for the tray bar it links to.
TPalkki* TodellinenPalkki(TPalkki* p) { return p && p->IsVirtSijoitus() ? p->VirtualLink : p; }

// The separator goes in only when there is text already: adding A and then B to an empty string
// gives A/B.
void LisaaKauttaviiva(QString& s, const QString& Lisa) {
  if (!s.isEmpty()) s += QLatin1Char('/');
  s += Lisa;
}

}  // namespace

// ---- in-group columns

QString TRyhmassaSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }

// The double-choice colour needs a count of at least 2 and at least one selected bar for which
// IsOpintojaksoTarjottimessa is false. If it is true for all the selected bars, the row keeps its
// base colour however many groups hold it. Selected objects that are not bars have no effect.
TColor TRyhmassaSarake::TekstiVari(TObject* Olio) {
  const TColor base = TInfoSarake::TekstiVari(Olio);
  if (FRyhmaLkm <= 1 || !FParent) return base;
  for (int i = 0; i < FParent->SelectedAliOlioCount(); ++i) {
    auto* p = dynamic_cast<TPalkki*>(FParent->GetSelectedAliOlio(i));
    if (p && !p->IsOpintojaksoTarjottimessa(true)) return VakriVarit().clRyhTuplaValinta;
  }
  return base;
}

QString TOppRyhmassaSarake::GetStrSisalto(TObject* Olio) {
  FRyhmaLkm = 0;
  auto* opp = dynamic_cast<TVakriBaseClass*>(Olio);
  if (!opp || !FParent) return QString();
  TVakriKoulu* k = FParent->Koulu();
  // Membership is tested against this school's own objects, so a row from another school is first
  // exchanged for the resource with the same Tunnistus here. If there is none, the cell stays
  // empty and the count 0.
  if (k && opp->Koulu() && opp->Koulu() != k) {
    auto* r = dynamic_cast<TResurssi*>(opp);
    opp = r ? k->FindResurssi(r->Tunnistus(), 0) : nullptr;
    if (!opp) return QString();
  }
  QString s;
  for (int i = 0; i < FParent->SelectedAliOlioCount(); ++i) {
    TVakriBaseClass* a = FParent->GetSelectedAliOlio(i);
    if (!a) break;
    auto* p = TodellinenPalkki(dynamic_cast<TPalkki*>(a));
    if (!p) continue;
    // The whole chain is searched, whichever of its bars is selected. Only real membership of a
    // group raises the count; a speculated resource, or a student on a bar without a group, adds a
    // caption alone. One real and one speculated group therefore give two captions but a count of
    // 1, and no double-choice colour.
    for (TPalkki* b = p->FirstPalkki(); b; b = b->KetjuNext) {
      if (TRyhma* r = b->Ryhma()) {
        if (r->OppilasExists(opp)) {
          LisaaKauttaviiva(s, b->SingleCaption());
          ++FRyhmaLkm;
        } else if (r->SpekulointiResurssit() && r->SpekulointiResurssit()->IndexOf(opp) >= 0) {
          LisaaKauttaviiva(s, b->SingleCaption());
        }
      } else if (b->OppilasExists(opp, false, thVakriUser, true)) {
        LisaaKauttaviiva(s, b->SingleCaption());
      }
    }
  }
  return s;
}

QString TResRyhmassaSarake::GetStrSisalto(TObject* Olio) {
  FRyhmaLkm = 0;
  auto* res = dynamic_cast<TVakriBaseClass*>(Olio);
  if (!res || !FParent) return QString();
  // When the selection is a list, each of its bars is tested alone. Otherwise a selected bar
  // stands for its whole chain and every bar in it is tested. Unlike in the student column, every
  // caption added here also raises the count.
  const bool lista = dynamic_cast<TSafeTList*>(FParent->SelectedAliOlio()) != nullptr;
  QString s;
  auto testaa = [&](TPalkki* b) {
    if (b->ResurssiExists(res, false, thVakriUser)) {
      LisaaKauttaviiva(s, b->SingleCaption());
      ++FRyhmaLkm;
    }
  };
  for (int i = 0; i < FParent->SelectedAliOlioCount(); ++i) {
    TVakriBaseClass* a = FParent->GetSelectedAliOlio(i);
    if (!a) break;
    auto* p = TodellinenPalkki(dynamic_cast<TPalkki*>(a));
    if (!p) continue;
    if (lista) {
      testaa(p);
    } else {
      for (TPalkki* b = p->FirstPalkki(); b; b = b->KetjuNext) testaa(b);
    }
  }
  return s;
}

// ---- bar columns

QString TPalkinJaksoSarake::GetInfo(TObject* Olio) {
  auto* p = dynamic_cast<TPalkki*>(Olio);
  return p && p->Jakso() ? p->Jakso()->Caption() : QString();
}
QString TPalkinJaksoSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

QString TPalkinCaptionSarake::GetInfo(TObject* Olio) {
  auto* p = dynamic_cast<TPalkki*>(Olio);
  return p ? p->SingleCaption() : QString();
}
QString TPalkinCaptionSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

// Rows sort by the number from GetIntSisalto, not by the displayed text.
TPalkinSijoitusSarake::TPalkinSijoitusSarake() { SetSortMuoto(srtInteger); }

TPalkki* TPalkinSijoitusSarake::RivinPalkki(TObject* Olio) {
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) return k->SijPalkki();
  return dynamic_cast<TPalkki*>(Olio);
}

// A chain row is judged by its placed bar and a bar row by the first bar of its chain. A true
// result guarantees that this bar has a tray, which GetStrSisalto relies on.
bool TPalkinSijoitusSarake::SijoittamatonTarjotinPalkki(TObject* Olio) {
  TPalkki* p = nullptr;
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio))
    p = k->SijPalkki();
  else if (auto* b = dynamic_cast<TPalkki*>(Olio))
    p = b->FirstPalkki();
  return p && !p->IsSijoitus() && p->Tarjotin();
}

QString TPalkinSijoitusSarake::GetStrSisalto(TObject* Olio) {
  TPalkki* p = RivinPalkki(Olio);
  if (!p) return QString();
  if (SijoittamatonTarjotinPalkki(Olio)) {
    // Picks the same bar that the test above examined, so Tarjotin() is not null here.
    TPalkki* h = dynamic_cast<TPalkkiKetju*>(Olio) ? p : p->FirstPalkki();
    return h->Tarjotin()->OpintojaksoTarjotin() ? LocText(28835, QStringLiteral("Opintojaksossa"))
                                                : LocText(9663, QStringLiteral("Tarjotinpalkki"));
  }
  // The chain's first bar decides whether there is a placement, but the time caption is made from
  // the row's own bar.
  return p->FirstPalkki()->IsSijoitus() ? SijoitusAikaCaption(p, 1) : QString();
}
QString TPalkinSijoitusSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }

int TPalkinSijoitusSarake::GetIntSisalto(TObject* Olio) {
  TPalkki* p = RivinPalkki(Olio);
  if (!p || SijoittamatonTarjotinPalkki(Olio)) return 0;
  TPalkki* h = p->FirstPalkki();
  if (!h->IsSijoitus()) return 0;
  // Day, start and end minute as digits: the order is day, start, end.
  const QString d = QString::number(ViikonpaivaToIndex(h->Paiva()) + 1) +
                    QStringLiteral("%1").arg(h->SijoitusAlkaa(), 4, 10, QLatin1Char('0')) +
                    QStringLiteral("%1").arg(h->SijoitusLoppuu(), 4, 10, QLatin1Char('0'));
  // Start and end are padded to four digits so that they compare correctly as digits, and a
  // one-digit day keeps the result within an int. Day index 1, start 480 and end 555 give 2, 0480
  // and 0555, that is 204800555. Rows without a placement have 0 and come before these.
  return d.toInt();
}

TFontStyles TPalkinSijoitusSarake::FontStyle(TObject* Olio) {
  if (SijoittamatonTarjotinPalkki(Olio)) return TFontStyles{fsItalic};
  return TInfoSarake::FontStyle(Olio);
}

TColor TPalkinSijoitusSarake::TekstiVari(TObject* Olio) {
  const TColor base = TInfoSarake::TekstiVari(Olio);
  // Grey replaces only the ordinary text colour, so a row that the base class has coloured for
  // another reason keeps that colour.
  if (SijoittamatonTarjotinPalkki(Olio) && base == VakriVarit().clRyhText) return clGrayText;
  return base;
}

// Measures a sample text with the same weekday, 3, that PaintOlio uses to align the times; change
// both together. Without a canvas the text counts as 0 and only the margins remain.
int TPalkinSijoitusSarake::InfoWidth(TObject*) {
  TCanvas* c = RiviCanvas();
  const QString malli = Format(QStringLiteral("%s 00:00 - 00:00"), {WeekdayAbbr(3, -1)});
  return (c ? c->TextWidth(malli) : 0) + MarginLeft(nullptr) + ScaleByDpi(2);
}

// Turning automatic sizing off fixes the width to the measured one plus 8 scaled pixels. Turning
// it on leaves the width alone here.
void TPalkinSijoitusSarake::SetNoAutoSize(bool Value) {
  TInfoSarake::SetNoAutoSize(Value);
  if (Value) SetWidth(InfoWidth(nullptr) + ScaleByDpi(8));
}

void TPalkinSijoitusSarake::PaintOlio(TObject* Olio) {
  if (SijoittamatonTarjotinPalkki(Olio)) {
    TInfoSarake::PaintOlio(Olio);
    return;
  }
  const QString teksti = GetInfo(Olio);
  // The text is cut at the first space: "Ma 08:00 - 09:30" becomes the day "Ma" and the time
  // "08:00 - 09:30". Without a space it is all drawn as the day and the time part is empty.
  const int vali = teksti.indexOf(QLatin1Char(' '));
  const QString paiva = vali < 0 ? teksti : teksti.left(vali);
  const QString aika = vali < 0 ? QString() : teksti.mid(vali + 1);
  TCanvas* c = RiviCanvas();
  const int h = RiviKorkeus();
  const int margin = MarginLeft(Olio);
  const int y = MarginTop();
  c->Font()->SetStyle(FontStyle(Olio));
  c->Font()->SetColor(TekstiVari(Olio));
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(TaustaVari(Olio));
  c->FillRect(TRect(FLeft, 0, FLeft + FWidth, h));
  c->TextRect(TRect(FLeft + 1, y, FLeft + FWidth, y + h), FLeft + margin, y, paiva);
  // The times line up in every row after the widest weekday.
  const int x = FLeft + c->TextWidth(WeekdayAbbr(3, -1) + QLatin1Char(' ')) + ScaleByDpi(2);
  c->TextRect(TRect(x + 1, y, FLeft + FWidth, y + h), x + margin, y, aika);
  // The canvas is used beyond this cell, so the style is cleared to keep it from carrying over to
  // later drawing.
  c->Font()->SetStyle(TFontStyles{});
}

// ---- bar info columns

QString TPalkinLkSarake::GetInfo(TObject* Olio) {
  auto* p = dynamic_cast<TPalkki*>(Olio);
  if (!p) return QString();
  // Only the whole-chain mode follows a virtual placement to its linked bar; single mode reads the
  // classes of the row's bar itself.
  if (!Single()) p = TodellinenPalkki(p);
  std::unique_ptr<TSafeTList> l = p->LkList(Single());
  return LuokatCaption(l.get(), QStringLiteral("/"), 0);
}
QString TPalkinLkSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

QString TPalkinResurssiSarake::GetInfo(TObject* Olio) {
  TPalkki* p = NaytettavaPalkki(Olio);
  if (!p) return QString();
  // Commas separate the resources of one bar, while slashes are used when the whole chain is
  // shown.
  return Single() ? p->SingleResLyhCaption(FOlioTyyppi, QStringLiteral(", "))
                  : p->ResLyhCaption(FOlioTyyppi, nullptr, QStringLiteral("/"));
}
QString TPalkinResurssiSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

// Marks a bar whose type does not allow the object selected for the row. The check applies only in
// single mode and needs both a selected object and a matching bar in the chain; a bar without a
// type keeps the base colour.
TColor TPalkinTyypitysSarake::TekstiVari(TObject* Olio) {
  const TColor base = TPalkinInfoSarake::TekstiVari(Olio);
  if (!Single() || !FParent) return base;
  TVakriBaseClass* a = FParent->GetSelectedAliOlio(Olio);
  auto* p = dynamic_cast<TPalkki*>(Olio);
  if (!a || !p) return base;
  TPalkki* b = p->EtsittavaPalkki(a, 0);
  if (!b) return base;
  // The bar's own type: a teacher's type of its own on the bar does not count.
  const TVakriTyypitys* t = FTyyppi == ktKurssityyppi
                                ? static_cast<const TVakriTyypitys*>(b->KurssiTyyppi(nullptr, true))
                                : static_cast<const TVakriTyypitys*>(b->SijoitusTyyppi(nullptr, true));
  return t && !t->Sallittu(a) ? VakriVarit().clEiSallittuText : base;
}

TPalkinKurssityyppiSarake::TPalkinKurssityyppiSarake() { FTyyppi = ktKurssityyppi; }
QString TPalkinKurssityyppiSarake::GetInfo(TObject* Olio) {
  TPalkki* p = NaytettavaPalkki(Olio);
  if (!p) return QString();
  return Single() ? p->KurssiTyyppiCaption(nullptr, false) : p->TyyppiCaption(ktKurssityyppi, nullptr, QStringLiteral("/"));
}
QString TPalkinKurssityyppiSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

// Replaces the base class's default of ktKurssityyppi, so that the colour check tests the
// placement type.
TPalkinSijoitustyyppiSarake::TPalkinSijoitustyyppiSarake() { FTyyppi = ktSijoitustyyppi; }
QString TPalkinSijoitustyyppiSarake::GetInfo(TObject* Olio) {
  TPalkki* p = NaytettavaPalkki(Olio);
  if (!p) return QString();
  return Single() ? p->SijoitusTyyppiCaption(nullptr, false)
                  : p->TyyppiCaption(ktSijoitustyyppi, nullptr, QStringLiteral("/"));
}
QString TPalkinSijoitustyyppiSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

// ---- bar student count

int TPalkinOppLkmSarake::GetIntSisalto(TObject* Olio) {
  TVakriBaseClass* s = FParent ? FParent->GetSelectedAliOlio(Olio) : nullptr;
  auto* p = dynamic_cast<TPalkki*>(Olio);
  // With a selected object the matching bar of the chain is counted, otherwise the row's own bar.
  // A bar without a group gives 0.
  TPalkki* b = s && p ? p->EtsittavaPalkki(s, 0) : p;
  if (!b || !b->Ryhma()) return 0;
  const int n = b->OppCount(false, true);
  TVakriBaseClass* opp = LasnaoloOppilas();
  if (!opp || !FParent) return n;
  // Adjusts the saved count to the selection on screen. With 20 saved students, selecting a row
  // the student is not yet on shows 21, and deselecting one the student is on shows 19.
  const bool valittu = FParent->ValitutOliot()->IndexOf(Olio) >= 0;
  const bool on = b->OppilasExists(opp, false, thVakriUser, true);
  if (valittu && !on) return n + 1;
  if (!valittu && on) return n - 1;
  return n;
}
QString TPalkinOppLkmSarake::GetInfo(TObject* Olio) { return QString::number(GetIntSisalto(Olio)); }
TColor TPalkinOppLkmSarake::TekstiVari(TObject* Olio) {
  if (GetIntSisalto(Olio) == 0) return DisabledTextColor(Olio, 80);
  return TNumInfoSarake::TekstiVari(Olio);
}
void TPalkinOppLkmSarake::PaintSumma() { PaintNumSumma(); }

// ---- bar duration

TMurtoLuku TPalkinTuntiSarake::GetMurSisalto(TObject* Olio) {
  auto* p = dynamic_cast<TPalkki*>(Olio);
  if (!p) return MurtoZero();
  TPalkki* h = p->FirstPalkki();
  // Contact teaching outside any period shows its Vvt value unconverted, and TuntiRivi labels it
  // as hours whatever the duration mode.
  if (!h->Jakso() && h->IsLahiopetus()) return h->Vvt();
  const TKestoMoodi m = FParent ? FParent->KestoMode() : TKestoMoodi{};
  if (m.Contains(Tuntimaarat)) {
    TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
    if (!k) return MurtoZero();
    // The workload is rounded to whole minutes and expressed over 60, so 90 minutes become one and
    // a half hours.
    return MakeMurto(std::lround(k->LaskePalkinTyomaaraMinuutit(h, true, h->Jakso(), true)), 60, true);
  }
  return ConvertVvtToKesto(h->Vvt(), h, h->Jakso(), FParent ? FParent->SelectedJJarj() : nullptr, m);
}

// The answer decides both the unit written after the number and which of the two totals in
// LaskeSumma the row joins.
bool TPalkinTuntiSarake::TuntiRivi(TObject* Olio) {
  if (FParent && FParent->KestoMode().Contains(Tuntimaarat)) return true;
  auto* p = dynamic_cast<TPalkki*>(Olio);
  return p && !p->Jakso() && p->IsLahiopetus();
}

// A period whose calculated length is not positive takes its bars out of the sum, and TekstiVari
// greys them. Bars without a period are counted.
bool TPalkinTuntiSarake::LaskettavaRivi(TObject* Olio) {
  auto* p = dynamic_cast<TPalkki*>(Olio);
  if (!p) return false;
  TPalkki* h = p->FirstPalkki();
  return !h->Jakso() || MurtoIsPositive(h->Jakso()->LaskennallinenPituus());
}

QString TPalkinTuntiSarake::GetInfo(TObject* Olio) {
  const TMurtoLuku m = GetMurSisalto(Olio);
  if (MurtoIsZero(m)) return QString();
  QString s = MurtoToStr(m);
  if (TuntiRivi(Olio)) s += PalkkiTuntiPaate();
  return s;
}

TColor TPalkinTuntiSarake::TekstiVari(TObject* Olio) {
  // The negative test comes first, so a negative value is red even on a row that is left out of
  // the sum.
  if (MurtoIsNegative(GetMurSisalto(Olio))) return clRed;
  if (dynamic_cast<TPalkki*>(Olio) && !LaskettavaRivi(Olio)) return TColor(0xC0C0C0);
  return TMurtoNumInfoSarake::TekstiVari(Olio);
}

QString TPalkinTuntiSarake::LaskeSumma() {
  if (!FParent) return QString();
  // Two totals are kept because the rows may differ in unit. Rows of 2 and 3 hours give "5 h", but
  // one row in hours and one in weekly hours give an empty text. Zero and negative values join
  // neither total.
  double tunnit = 0, viikko = 0;
  TSafeTList* oliot = FParent->Oliot();
  for (int i = 0; i < oliot->Count(); ++i) {
    auto* o = static_cast<TObject*>(oliot->Items(i));
    if (!LaskettavaRivi(o)) continue;
    if (FHuomioiSummissaVainValitut && FParent->ValitutOliot()->IndexOf(o) < 0) continue;
    const double v = MurtoToFloat(GetMurSisalto(o));
    if (v <= 0) continue;
    (TuntiRivi(o) ? tunnit : viikko) += v;
  }
  // Hours and weekly hours do not add up: a mixed list has no sum.
  if (viikko > 0 && tunnit <= 0) return FormatFloat(QStringLiteral("0.##"), viikko);
  if (tunnit > 0 && viikko <= 0) return FormatFloat(QStringLiteral("0.##"), tunnit) + PalkkiTuntiPaate();
  return QString();
}

void TPalkinTuntiSarake::PaintSumma() { PaintSummaText(LaskeSumma(), clBlack); }
