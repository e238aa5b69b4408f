/*
 * Supplies the cell contents of grid columns: text, numbers, colours, icons and hints worked out
 * from a row's object. Outside the registry columns the plain TObject is narrowed with
 * dynamic_cast, and an unsuitable object gives empty text, zero or the base class's answer, so
 * rows of several kinds can share a column. Chain columns answer for a whole chain in
 * GetStrSisalto and for a single bar in GetPalkkiInfo. Editable columns take their starting text
 * from the object of the grid's open editor. Registry columns put their questions to a FHakija of
 * their own, which carries the query.
 */
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/CliGfxUtils.h"
#include "platform/DateTime.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/views/VakriZuzoderuzidHaku.h"

namespace {

// Null in gives null out, so callers need only the one test on the result.
TPalkkiKetju* OlioKetju(TObject* Olio) { return dynamic_cast<TPalkkiKetju*>(Olio); }

TObject* OlioEditOlio(TCustomRyhCtrl* Grid) {
  // Null when the column has no grid or no edit is open. The callers pass it straight on, which
  // works because their casts turn null into an empty answer.
  TCustomSarakeEdit* e = Grid ? Grid->Edit() : nullptr;
  return e ? e->EditOlio() : nullptr;
}

QString PvmTeksti(int32_t Pvm) {
  // Zero and negative values mean that no date is set and show as blank. The dots are quoted in
  // the format so that they are printed as they stand.
  return Pvm > 0 ? FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"), static_cast<TDateTime>(Pvm)) : QString();
}

// The common start of the error codes a registry query returns in place of a value; the display
// methods look for it anywhere in the text.
const QString Virhe = QStringLiteral("#ERROR_");

}  // namespace

// ---- bar and chain captions

QString TPalkkiCaptionSarake::GetStrSisalto(TObject* Olio) {
  auto* p = dynamic_cast<TPalkki*>(Olio);
  if (!p) return {};
  // When the grid has a group as its selected sub-object, the cell shows the bar found for that
  // group instead of the row's own caption.
  auto* ryhma = dynamic_cast<TRyhma*>(FParent ? FParent->SelectedAliOlio() : nullptr);
  TPalkki* johto = nullptr;
  QString teksti;
  if (ryhma) {
    TPalkki* eka = p->FirstPalkki();
    TPalkki* haettu = nullptr;
    // If the first bar links to another, the lead number comes from the linked bar. The search
    // starts from the row's own link when the row is a virtual placement, otherwise from the first
    // bar.
    if (eka && eka->VirtualLink) {
      johto = eka->VirtualLink;
      haettu = (p->IsVirtSijoitus() ? p->VirtualLink : eka)->EtsittavaPalkki(ryhma, 0);
    } else if (eka) {
      johto = eka;
      haettu = eka->EtsittavaPalkki(ryhma, 0);
    }
    // No bar for the group leaves the cell blank, without even the lead number.
    if (!haettu) return {};
    teksti = haettu->SingleCaption();
  } else {
    johto = p->VirtualLink ? p->VirtualLink : p->FirstPalkki();
    teksti = p->Caption();
  }
  // Lead number "12" and text "MA1" give "12: MA1"; an empty number adds neither itself nor the
  // colon.
  if (FNaytaJohtoNumero && johto && !johto->JohtoNumero().isEmpty())
    teksti = johto->JohtoNumero() + QStringLiteral(": ") + teksti;
  return teksti;
}

QString TPalkkiSingleCaptionSarake::GetStrSisalto(TObject* Olio) {
  auto* p = dynamic_cast<TPalkki*>(Olio);
  return p ? p->SingleCaption() : QString();
}

void TKetjuTyhjatResCaptionSarake::PalkkiTekstiVari(TPalkki* Palkki, TObject* Kohde, TColor& Vari) {
  // The base class sets the colour first, so that an unfilled resource can override it; in the
  // reverse order the base could wipe out the warning.
  TKetjuCaptionSarake::PalkkiTekstiVari(Palkki, Kohde, Vari);
  if (Palkki && Palkki->ResurssiTayttamatta(FOlioTyyppi, Palkki->Ryhma())) Vari = VakriVarit().clRyhTuplaValinta;
}

QString TSijTayttoAsteSarake::GetStrSisalto(TObject* Olio) {
  TPalkkiKetju* k = OlioKetju(Olio);
  return k ? k->LkTayttoAste() : QString();
}

QString TKetjunJaksoStrSarake::GetStrSisalto(TObject* Olio) {
  TPalkkiKetju* k = OlioKetju(Olio);
  if (!k) return {};
  // The list is owned here and must live until the caption has been built from its raw pointer.
  const std::unique_ptr<TSafeTList> jaksot = k->KetjunJaksot();
  return JaksoListaCaption(jaksot.get());
}

QString TKetjuOpsiSarake::GetStrSisalto(TObject* Olio) {
  TPalkkiKetju* k = OlioKetju(Olio);
  return k ? k->OpsiCaption(QStringLiteral(", ")) : QString();
}

QString TKetjuKouluNimiSarake::GetStrSisalto(TObject* Olio) {
  // A chain shows a school only when it belongs to another school, so chains of the own school
  // stay blank. Other objects show their school whenever they have one.
  if (TPalkkiKetju* k = OlioKetju(Olio)) return k->IsToisenKoulunKetju() && k->Koulu() ? k->Koulu()->Kuvaus() : QString();
  auto* v = dynamic_cast<TVakriBaseClass*>(Olio);
  return v && v->Koulu() ? v->Koulu()->Kuvaus() : QString();
}

QString TKetjuOppKouluNimiSarake::GetStrSisalto(TObject* Olio) {
  TPalkkiKetju* k = OlioKetju(Olio);
  return k ? StringListaCaption(k->CachedOppKoulut(), QStringLiteral(", "), 0) : QString();
}

// ---- chains piece by piece

QString TKetjunOppilaatSarake::GetPalkkiInfo(TObject* Palkki, TObject*) {
  auto* p = dynamic_cast<TPalkki*>(Palkki);
  // The bar's own group limits the pupils listed, whereas GetStrSisalto collects those of the
  // whole chain.
  return p ? p->OppCaption(p->Ryhma(), QStringLiteral(", ")) : QString();
}

QString TKetjunOppilaatSarake::GetStrSisalto(TObject* Olio) {
  TPalkkiKetju* k = OlioKetju(Olio);
  if (!k) return {};
  const std::unique_ptr<TSafeTList> opp = k->KetjunOppilaat(nullptr, false);
  QStringList nimet;
  // The cast is unchecked, so the chain's pupil list must hold nothing but TVakriBaseClass
  // objects. A null list gives an empty cell.
  for (int i = 0; opp && i < opp->Count(); ++i) nimet << static_cast<TVakriBaseClass*>(opp->Items(i))->LyhCaption();
  return nimet.join(QStringLiteral(", "));
}

QString TKetjunOppilaatSarake::HintText(TObject* Olio) {
  TPalkkiKetju* k = OlioKetju(Olio);
  if (!k) return {};
  // Builds one line per class: two pupils of 7A followed by one of 7B give "7A" with both names
  // and "(2 kpl)", then "7B" with one name and no count. Only neighbours are compared, so a class
  // that returns later in the list gets a new line.
  const std::unique_ptr<TSafeTList> opp = k->KetjunOppilaat(nullptr, false);
  QString s;
  TRyhma* edellinen = nullptr;
  // Needed for a first pupil without a class: its null would equal edellinen, and the comparison
  // alone would not open a section.
  bool aloitettu = false;
  int lkm = 0;
  // Reads lkm by reference at the moment of the call, so it has to be called before the counter is
  // reset. A single pupil gets no count.
  auto lukuTeksti = [&lkm]() {
    if (lkm <= 1) return QString();
    return FormatMarkup(QStringLiteral("<color=clGray> </color>"),
                        QStringLiteral("  (%1 %2)").arg(lkm).arg(LocText(4568, QStringLiteral("kpl"))));
  };
  for (int i = 0; opp && i < opp->Count(); ++i) {
    auto* o = dynamic_cast<TResurssi*>(static_cast<TObject*>(opp->Items(i)));
    if (!o) continue;
    TRyhma* luokka = o->MainRyhma();
    if (!aloitettu || luokka != edellinen) {
      // Closes the previous class with its count. For the first pupil s is still empty, so no line
      // break is put at the top.
      s += lukuTeksti();
      if (!s.isEmpty()) s += QStringLiteral("<br>");
      if (luokka) s += FormatMarkup(QStringLiteral("<b> </b>"), luokka->Caption()) + QLatin1Char(' ');
      lkm = 0;
      aloitettu = true;
    } else if (!s.isEmpty()) {
      s += QStringLiteral(", ");
    }
    s += o->Caption();
    edellinen = luokka;
    ++lkm;
  }
  // The last class has no successor to close it, so its count is added after the loop.
  s += lukuTeksti();
  return s;
}

void TKetjunTyypitysSarake::PalkkiTekstiVari(TPalkki* Palkki, TObject* Kohde, TColor& Vari) {
  TKetjuInfoSarake::PalkkiTekstiVari(Palkki, Kohde, Vari);
  if (!Palkki) return;
  auto* kohde = dynamic_cast<TVakriBaseClass*>(Kohde);
  // The type the ordering teacher has anywhere in the chain, not only on this
  // piece, must suit the piece.
  TVakriTyypitys* t = FTyyppi == ktSijoitustyyppi ? static_cast<TVakriTyypitys*>(Palkki->SijoitusTyyppi(kohde, false))
                                                  : static_cast<TVakriTyypitys*>(Palkki->KurssiTyyppi(kohde, false));
  // A piece without a type keeps the colour the base class gave.
  if (t && !t->Sallittu(Palkki)) Vari = VakriVarit().clEiSallittuText;
}

QString TKetjunTyypitysSarake::GetPalkkiInfo(TObject* Palkki, TObject* Kohde) {
  auto* p = dynamic_cast<TPalkki*>(Palkki);
  if (!p) return {};
  auto* kohde = dynamic_cast<TVakriBaseClass*>(Kohde);
  // The flag is true here but false in PalkkiTekstiVari: the text names the type on this piece,
  // while the colour judges one found anywhere in the chain. The casts give both branches of the
  // conditional the same pointer type.
  TVakriTyypitys* t = FTyyppi == ktSijoitustyyppi ? static_cast<TVakriTyypitys*>(p->SijoitusTyyppi(kohde, true))
                                                  : static_cast<TVakriTyypitys*>(p->KurssiTyyppi(kohde, true));
  return t ? t->LyhCaption() : QString();
}

QString TKetjunTyypitysSarake::GetStrSisalto(TObject* Olio) {
  TPalkkiKetju* k = OlioKetju(Olio);
  return k ? k->TyypitCaption(FTyyppi, false) : QString();
}

QString TKetjunTALajiSarake::GetPalkkiInfo(TObject* Palkki, TObject* Kohde) {
  auto* p = dynamic_cast<TPalkki*>(Palkki);
  // A target of another kind becomes null in the cast, and the caption is then asked for without a
  // target.
  return p ? p->TALajiCaption(dynamic_cast<TVakriBaseClass*>(Kohde), false) : QString();
}

QString TKetjunTALajiSarake::GetStrSisalto(TObject* Olio) {
  TPalkkiKetju* k = OlioKetju(Olio);
  return k ? k->TALajitKaikkiPalkit(QStringLiteral("/")) : QString();
}

QString TKetjunTAMoodiSarake::GetPalkkiInfo(TObject* Palkki, TObject* Kohde) {
  auto* p = dynamic_cast<TPalkki*>(Palkki);
  return p ? p->TAMoodiCaption(dynamic_cast<TVakriBaseClass*>(Kohde), false) : QString();
}

QString TKetjunTAMoodiSarake::GetStrSisalto(TObject* Olio) {
  TPalkkiKetju* k = OlioKetju(Olio);
  return k ? k->TAMoodiKaikkiPalkit(QStringLiteral("/")) : QString();
}

// ---- check marks

int TLaskeLaajuusSarake::GetIntSisalto(TObject* Olio) {
  // Check columns answer 1 for checked and 0 for unchecked; an object that is not a type object
  // counts as unchecked.
  auto* t = dynamic_cast<TVakriTyypitys*>(Olio);
  return t && t->LasketaanLaajuuksiin() ? 1 : 0;
}

TLaskeTyomaariinSarake::TLaskeTyomaariinSarake() {
  FInfoSarake = true;
  FEditMode = editNone;
  FSortMuoto = srtText;
  // The content is only 0 or 1 for a mark, and the column shows no sum of it.
  FShowSumma = false;
  FSummaRiviText.clear();
}

int TLaskeTyomaariinSarake::GetIntSisalto(TObject* Olio) {
  auto* t = dynamic_cast<TVakriTyypitys*>(Olio);
  return t && t->LasketaanTyomaariin() ? 1 : 0;
}

int TSalliPaallekkaisyydetSarake::GetIntSisalto(TObject* Olio) {
  auto* t = dynamic_cast<TVakriTyypitys*>(Olio);
  return t && t->SalliPaallekkaisyydet() ? 1 : 0;
}

TColor TSalliPaallekkaisyydetSarake::TekstiVari(TObject* Olio) {
  auto* t = dynamic_cast<TVakriTyypitys*>(Olio);
  // Dimming applies only while the grid gives the row its normal text colour, so a row coloured
  // for another reason keeps that colour. The column must already belong to a grid, since FParent
  // is used without a test.
  if (t && FParent->GetTekstiVari(Olio) == VakriVarit().clRyhText && !t->SalliMuuTyo() && !t->SalliVaraus())
    return DisabledTextColor(Olio, 60);
  return TRastiSarake::TekstiVari(Olio);
}

int TEstettyHoplossaSarake::GetIntSisalto(TObject* Olio) {
  if (auto* t = dynamic_cast<TVakriTyypitys*>(Olio)) return t->HoploEstetty() ? 1 : 0;
  if (auto* r = dynamic_cast<TResurssi*>(Olio)) return r->HoploEstetty() ? 1 : 0;
  if (auto* j = dynamic_cast<TJakso*>(Olio)) return j->HoploEstetty() ? 1 : 0;
  return 0;
}

int TTuntiOpettajaSarake::GetIntSisalto(TObject* Olio) {
  auto* o = dynamic_cast<TOpettaja*>(Olio);
  return o && o->TuntiOpe() ? 1 : 0;
}

int TKuljetuksessaSarake::GetIntSisalto(TObject* Olio) {
  auto* o = dynamic_cast<TOppilas*>(Olio);
  return o && o->KuljetusOppilas() ? 1 : 0;
}

// ---- teachers, staff and work-time types

QString TMuokattavaInfoSarake::GetEditTieto() { return GetStrSisalto(OlioEditOlio(FParent)); }

QString TOpeVirkaNimiSarake::GetStrSisalto(TObject* Olio) {
  auto* o = dynamic_cast<TOpettaja*>(Olio);
  return o ? o->VirkaNimi() : QString();
}

QString TEsimiesSarake::GetStrSisalto(TObject* Olio) {
  if (auto* o = dynamic_cast<TOpettaja*>(Olio)) return o->Esimies();
  // A TTALaji row has no superior of its own and answers through its teacher; without a teacher
  // the cell is blank.
  if (auto* t = dynamic_cast<TTALaji*>(Olio)) return t->Opettaja() ? t->Opettaja()->Esimies() : QString();
  return {};
}

QString THloTehtavaNimiSarake::GetStrSisalto(TObject* Olio) {
  auto* h = dynamic_cast<THenkilokunta*>(Olio);
  return h ? h->TehtavaNimi() : QString();
}

QString TTyosuhdeSarake::GetStrSisalto(TObject* Olio) {
  auto* o = dynamic_cast<TOpettaja*>(Olio);
  return o ? o->TyosuhdeCaption() : QString();
}

TSafeStringList* TTyosuhdeSarake::GetVaihtoehdot() {
  // A new list is made on each call, and the caller has to delete it.
  auto* l = new TSafeStringList();
  l->Add(LocText(8821, QStringLiteral("Opetusvelvollisuus")));
  l->Add(LocText(8822, QStringLiteral("Kokonaistyöaika")));
  l->Add(LocText(8823, QStringLiteral("Osa-aikainen")));
  return l;
}

bool TTyosuhdeAlkSarake::Ristiriita(TObject* Olio) {
  auto* o = dynamic_cast<TOpettaja*>(Olio);
  // Both dates must be set for a conflict, so an open start or end never counts. Start 100 with
  // end 99 conflicts, while 100 with 100 is a valid single day.
  return o && o->TyosuhdeAlk() > 0 && o->TyosuhdeLop() > 0 && o->TyosuhdeLop() < o->TyosuhdeAlk();
}

QString TTyosuhdeAlkSarake::GetStrSisalto(TObject* Olio) {
  auto* o = dynamic_cast<TOpettaja*>(Olio);
  return o ? PvmTeksti(o->TyosuhdeAlk()) : QString();
}

TColor TTyosuhdeAlkSarake::TekstiVari(TObject* Olio) {
  // TColor keeps red in its lowest byte, so 0x0000FF is pure red. The end date column uses the
  // same test, and both dates turn red together.
  return Ristiriita(Olio) ? TColor(0x0000FF) : TPvmInfoSarake::TekstiVari(Olio);
}

QString TTyosuhdeLopSarake::GetStrSisalto(TObject* Olio) {
  auto* o = dynamic_cast<TOpettaja*>(Olio);
  return o ? PvmTeksti(o->TyosuhdeLop()) : QString();
}

TColor TTyosuhdeLopSarake::TekstiVari(TObject* Olio) {
  return TTyosuhdeAlkSarake::Ristiriita(Olio) ? TColor(0x0000FF) : TPvmInfoSarake::TekstiVari(Olio);
}

TMurtoLuku TOpeOpetustyoViikotSarake::GetMurSisalto(TObject* Olio) {
  auto* o = dynamic_cast<TOpettaja*>(Olio);
  return o ? o->OpetustyoViikot() : MurtoZero();
}

QString TOpeOpetustyoViikotSarake::GetInfo(TObject* Olio) {
  // The cast is repeated because GetMurSisalto answers zero for other objects as well as for a
  // teacher without weeks. Either way the cell stays blank instead of showing a zero.
  if (!dynamic_cast<TOpettaja*>(Olio)) return {};
  const TMurtoLuku m = GetMurSisalto(Olio);
  return MurtoIsPositive(m) ? MurtoToStr(m) : QString();
}

// Uses the displayed text, so a blank cell also opens as a blank editor.
QString TOpeOpetustyoViikotSarake::GetEditTieto() { return GetInfo(OlioEditOlio(FParent)); }

TColor TOpeOpetustyoViikotSarake::TekstiVari(TObject* Olio) {
  auto* o = dynamic_cast<TOpettaja*>(Olio);
  // The colour looks at OpettajanOpetustyoViikot, while the number shown comes from
  // OpetustyoViikot. A teacher whose former value is empty or zero can therefore show a number, in
  // the paler colour.
  if (o && (o->OpettajanOpetustyoViikot() == MurtoEmpty() || MurtoIsZero(o->OpettajanOpetustyoViikot()))) return FParent->Varit().RyhEiKohdeText;
  return TMurtoNumInfoSarake::TekstiVari(Olio);
}

QString TTALajiOpeSarake::GetStrSisalto(TObject* Olio) {
  auto* t = dynamic_cast<TTALaji*>(Olio);
  return t && t->Opettaja() ? t->Opettaja()->LongCaption() : QString();
}

QString TTAlajiSarake::GetStrSisalto(TObject* Olio) {
  // The kinds are tried in turn and the first match answers. A bar is asked without a target, and
  // a chain or group joins the values of all its bars with a slash.
  if (auto* t = dynamic_cast<TTALaji*>(Olio)) return t->Caption();
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) return p->TALajiCaption(nullptr, false);
  if (TPalkkiKetju* k = OlioKetju(Olio)) return k->TALajitKaikkiPalkit(QStringLiteral("/"));
  if (auto* r = dynamic_cast<TRyhma*>(Olio)) return r->TALajitKaikkiPalkit(QStringLiteral("/"));
  if (auto* c = dynamic_cast<TKurssi*>(Olio)) return c->TALajiCaption();
  if (auto* y = dynamic_cast<TVakriTyypitys*>(Olio)) return y->TALajiCaption();
  return {};
}

TSafeStringList* TTAlajiSarake::GetVaihtoehdot() {
  auto* y = dynamic_cast<TVakriTyypitys*>(OlioEditOlio(FParent));
  // Null means there is nothing to choose from, as for a type left out of the work amount; this
  // differs from the list with one blank line made below. The caller must test for null and
  // otherwise owns the list.
  if (y && !y->LasketaanTyomaariin()) return nullptr;
  auto* l = new TSafeStringList();
  if (FParent && FParent->Koulu()) {
    const std::unique_ptr<TSafeStringList> nimet = FParent->Koulu()->TALajiVaihtoehdot();
    for (int i = 0; nimet && i < nimet->Count(); ++i) l->Add(nimet->Strings(i));
  }
  // Without a school or any choices the list still gets one blank entry, so a list that is
  // returned is never empty.
  if (l->Count() == 0) l->Add(QString());
  return l;
}

TColor TTAlajiSarake::TekstiVari(TObject* Olio) {
  const TColor c = TMuokattavaInfoSarake::TekstiVari(Olio);
  auto* y = dynamic_cast<TVakriTyypitys*>(Olio);
  // Only the normal colour is replaced, so a colour the base class chose for another reason
  // survives. The paler shade marks a type with no TALaji of its own.
  if (c == VakriVarit().clRyhText && y && y->TyypinTALaji().isEmpty()) return FParent->Varit().RyhEiKohdeText;
  return c;
}

bool TTAlajiSarake::AlwaysShowHint(TObject* Olio) {
  auto* t = dynamic_cast<TTALaji*>(Olio);
  return t && t->IsToisenKoulunTALaji();
}

TBitmap* TTAlajiSarake::GetIcon(TObject* Olio) {
  // The same test decides both icon and forced hint, so a TTALaji of another school gets the two
  // together. Without a grid there is no icon store, and the base class answers.
  return AlwaysShowHint(Olio) && FParent ? FParent->Ikoni(1) : TMuokattavaInfoSarake::GetIcon(Olio);
}

QString TTAlajiSarake::HintText(TObject* Olio) {
  QString s = TMuokattavaInfoSarake::HintText(Olio);
  // This cast is narrower than the one in AlwaysShowHint, because the school's name is asked from
  // TToisenTALaji.
  auto* t = dynamic_cast<TToisenTALaji*>(Olio);
  if (t && t->IsToisenKoulunTALaji()) {
    s += QStringLiteral("<br>");
    AddInfoItem(s, t->KouluNimi(), LocText(7454, QStringLiteral("Koulu")), QStringLiteral("<color=clMaroon> </color>"));
  }
  return s;
}

// ---- registry query columns

TSelkarHakuSarake::TSelkarHakuSarake(TSelkarSarakeHaku* Haku) : FHakija(std::make_unique<TVakriSelkarSarakeHakija>()) {
  FHakija->SetSarakeHaku(Haku);
  OnGetHuomiomerkkiVari = [this](TObject* Olio) -> TColor {
    // A card missing from the registry is the error worth the red mark;
    // the darker shade is for the other marks.
    if (FHakija->Tulos(Olio) == QLatin1String("#ERROR_EI_SELKARSESSA")) return TColor(0x0000FF);
    return ScaleColor(TaustaVari(Olio), 70);
  };
}

TSelkarHakuSarake::TSelkarHakuSarake(const TSelkarHakuSarake& Lahde)
    : TInfoSarake(Lahde), FHakija(std::make_unique<TVakriSelkarSarakeHakija>()) {
  // A unique_ptr cannot be copied, so the copy makes its own FHakija and takes over only the
  // query; results held by the source's object are not carried along.
  FHakija->SetSarakeHaku(Lahde.FHakija->SarakeHaku());
}

// Defaulted here because unique_ptr needs the complete TVakriSelkarSarakeHakija type wherever the
// destructor is generated.
TSelkarHakuSarake::~TSelkarHakuSarake() = default;

// Returns the raw result, error code included; GetInfo is the variant that replaces a code with a
// mark.
QString TSelkarHakuSarake::GetStrSisalto(TObject* Olio) { return FHakija->Tulos(Olio); }

QString TSelkarHakuSarake::GetInfo(TObject* Olio) {
  const QString s = FHakija->Tulos(Olio);
  if (!s.contains(Virhe)) return s;
  // The flag belongs to the column, not to the cell, and this method only ever turns it on.
  FShowHuomioiMerkki = true;
  return QStringLiteral("!");
}

bool TSelkarHakuSarake::AlwaysShowHint(TObject* Olio) { return !FHakija->Error(Olio).isEmpty(); }

QString TSelkarHakuSarake::HintText(TObject* Olio) {
  const QString e = FHakija->Error(Olio);
  // An error's explanation replaces the normal hint. Without one the hint is the cell text, and
  // fetching it through GetInfo can also switch on the mark flag.
  return e.isEmpty() ? GetInfo(Olio) : e;
}

TKetjunSelkarHakuSarake::TKetjunSelkarHakuSarake(TSelkarSarakeHaku* Haku)
    : FHakija(std::make_unique<TVakriSelkarSarakeHakija>()) {
  FHakija->SetSarakeHaku(Haku);
}

TKetjunSelkarHakuSarake::TKetjunSelkarHakuSarake(const TKetjunSelkarHakuSarake& Lahde)
    : TKetjuInfoSarake(Lahde), FHakija(std::make_unique<TVakriSelkarSarakeHakija>()) {
  // Same rule as in TSelkarHakuSarake: the query is shared with the source, the object that runs
  // it is not.
  FHakija->SetSarakeHaku(Lahde.FHakija->SarakeHaku());
}

TKetjunSelkarHakuSarake::~TKetjunSelkarHakuSarake() = default;

QString TKetjunSelkarHakuSarake::GetPalkkiInfo(TObject* Palkki, TObject*) {
  // The question concerns the single bar, whereas GetStrSisalto asks about the whole chain. An
  // error shows as "!" here without touching any column flag.
  const QString s = FHakija->Tulos(Palkki);
  return s.contains(Virhe) ? QStringLiteral("!") : s;
}

QString TKetjunSelkarHakuSarake::GetStrSisalto(TObject* Olio) { return FHakija->Tulos(Olio); }
bool TKetjunSelkarHakuSarake::AlwaysShowHint(TObject* Olio) { return !FHakija->Error(Olio).isEmpty(); }
// The error is given as an addition to the hint, so this class leaves the chain's ordinary hint
// text to its base.
QString TKetjunSelkarHakuSarake::GetLisaHint(TObject* Olio) { return FHakija->Error(Olio); }
