// The grade-book page's columns and the controls its rights enable: the
// fixed name and school info columns, the data columns rebuilt from the
// user's edit and view rights, and the check before an executed book's
// grade changes.
#include <QRegularExpression>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/Tilakone.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Grids.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/pkpohja.h"
#include "registry/grades/CliArv.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Null when there is no session; the callers then treat each right as denied and each column width
// as the default.
TClientOikeudet* PkOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

bool PkOikeus(int32_t Id) {
  TClientOikeudet* o = PkOikeudet();
  return o && o->KannanOikeusSallittu(QStringLiteral("PkHenk"), Id);
}

TKanta* PkKanta(const QString& Nimi) {
  TClientKannat* k = ClientKannat();
  return k ? k->FindRekByName(Nimi) : nullptr;
}

// "&" "@^@" "&": the server writes the separator between the values.
const QString PkInfoErotin = QStringLiteral("&\"@^@\"&");

}  // namespace

// ---------------------------------------------------------------------------
// Fixed columns

void TPkPohja::TaytaKiinteatSarakkeet() {
  // The columns and FFixedAakk are rebuilt together, as the string lists the info columns'
  // expressions in column order.
  FFixedSarakkeet.clear();
  FFixedAakk.clear();
  auto nimi = std::make_unique<TPkOppNimiSarake>();
  nimi->SetPohja(this);
  nimi->SetSarake(0);
  nimi->SetCaption(LocText(5497, QStringLiteral("Opiskelijan nimi")));
  nimi->SetWidth(ScaleByDpi(150));
  nimi->SetTxtSyottoKielletty(true);
  nimi->SetValLista(std::make_unique<TRawStringList>());
  nimi->SetValListaCaption(LocText(9, QStringLiteral("Opiskelijat")));
  FFixedSarakkeet.push_back(std::move(nimi));

  TTilakone kone;
  kone.SetKanta(PkKanta(QStringLiteral("OppHenk")));
  // An info column's id is its row number negated, which keeps it apart from the name column's 0
  // and the positive ids of the data columns. Empty rows are skipped without renumbering: rows 1
  // and 3 give -1 and -3.
  for (int32_t r = 1; r <= FFixedKentat->Count(); ++r) {
    const QByteArray maar = FFixedKentat->GetRivi(r);
    if (maar.isEmpty()) continue;
    int pos = 1;
    // A row holds two length-prefixed values, the expression and then its caption. Each call moves
    // pos past what it read, so the order of the two calls matters.
    QString lauseke = RawToStr(UnpackLen16(maar, pos));
    const QByteArray otsikkoRaw = UnpackLen16(maar, pos);
    kone.SetHakurivi(lauseke);
    // Without a stored caption the expression's readable text is used.
    QString otsikko = otsikkoRaw.isEmpty() ? kone.HakuriviAsText() : RawToStr(otsikkoRaw);
    // A function whose argument is a course takes the book's course.
    if (kone.SisFunktio() && !lauseke.contains(QLatin1Char('&')) && !lauseke.contains(QLatin1Char('+'))) {
      TTilakonepala* funktio = nullptr;
      // The first piece of type 3 or 4 is taken as the function.
      for (int32_t i = 0; i < kone.Count() && !funktio; ++i)
        if (kone.Pala(i)->Tyyppi() == 3 || kone.Pala(i)->Tyyppi() == 4) funktio = kone.Pala(i);
      const int32_t n = funktio ? funktio->KenttaNumero() : 0;
      const qsizetype sulku = lauseke.indexOf(QLatin1Char(')'));
      if (funktio && ((n >= 1 && n <= 11) || n == 84) && sulku >= 0) {
        // Everything up to the first closing bracket is replaced by the function's code and the
        // argument -1, and the rest is kept. With the code X, "X(45)Y" becomes "X(-1)Y".
        lauseke = funktio->Koodi() + QStringLiteral("(-1)") + lauseke.mid(sulku + 1);
        kone.SetHakurivi(lauseke);
        // This compares with the text of the rewritten expression, so a caption worded differently
        // is left alone. When they agree, the bracketed argument is cut out: "Name(arg) end"
        // becomes "Name end".
        if (otsikko == kone.HakuriviAsText()) {
          const qsizetype a = otsikko.indexOf(QLatin1Char('('));
          const qsizetype b = otsikko.indexOf(QLatin1Char(')'));
          if (a >= 0 && b >= a) otsikko.remove(a, b - a + 1);
        }
      }
    }
    // The separator precedes each expression, the first one included.
    FFixedAakk += PkInfoErotin + lauseke;
    auto info = std::make_unique<TPkInfoSarake>();
    info->SetPohja(this);
    info->SetSarake(-r);
    info->SetCaption(otsikko);
    info->SetWidth(ScaleByDpi(150));
    info->SetTxtSyottoKielletty(true);
    info->SetReadOnly(true);
    info->SetValLista(std::make_unique<TRawStringList>());
    info->SetValListaCaption(QStringLiteral("-"));
    FFixedSarakkeet.push_back(std::move(info));
  }
  // One column beyond the fixed ones is kept, so that the first data column's index is within the
  // grid.
  if (FGrid) FGrid->SetColCount(static_cast<int>(FFixedSarakkeet.size()) + 1);
}

// ---------------------------------------------------------------------------
// Columns

int TPkPohja::SarakkeidenLkm() const { return static_cast<int>(FFixedSarakkeet.size() + FSarakkeet.size()); }

// Grid columns count the fixed ones first and then the data columns: with 3 fixed and 5 data
// columns, index 4 is the second data column and 8 gives null. SiirraEteenpain relies on that null
// when it looks past either end. The pointer stays owned by the page and dies when the columns are
// rebuilt.
TCustomPkSarake* TPkPohja::GetSarake(int Sar) const {
  if (Sar < 0 || Sar >= SarakkeidenLkm()) return nullptr;
  const size_t s = static_cast<size_t>(Sar);
  return s < FFixedSarakkeet.size() ? FFixedSarakkeet[s].get() : FSarakkeet[s - FFixedSarakkeet.size()].get();
}

// The current column wins if it is a grade column; otherwise the first grade column from the left
// is used, and null means that the user sees none.
TPkCustomArvSarake* TPkPohja::ArvSarake() const {
  if (auto* a = dynamic_cast<TPkCustomArvSarake*>(FNykSarake)) return a;
  for (const auto& s : FSarakkeet)
    if (auto* a = dynamic_cast<TPkCustomArvSarake*>(s.get())) return a;
  return nullptr;
}

int TPkPohja::SarakeLeveys(int32_t Id, int Default) const {
  TClientOikeudet* o = PkOikeudet();
  if (!o) return Default;
  const int32_t w = VarRawToInt(o->Asetus(Id, false));
  // A stored width outside 10 to 10000 is taken as unusable, so 9 gives the default while 10 is
  // kept. The result is unscaled, and callers apply ScaleByDpi themselves.
  return w < 10 || w > 10000 ? Default : w;
}

// Takes ownership of the column and appends it, so the order of the calls is the order on the
// screen. Id serves both as the column's number and as the key of its stored width.
void TPkPohja::LisaaSarake(std::unique_ptr<TCustomPkSarake> Sarake, int Oletusleveys, const QString& Caption,
                           bool Editable, int32_t Id) {
  Sarake->SetPohja(this);
  // The user's stored width, else the default: a width the page did not
  // choose itself is never stored as the user's.
  Sarake->SetWidth(ScaleByDpi(SarakeLeveys(Id, Oletusleveys)));
  Sarake->SetCaption(Caption);
  Sarake->SetSarake(Id);
  Sarake->SetReadOnly(!Editable);
  FSarakkeet.push_back(std::move(Sarake));
}

TPikaHakuOsumat TPkPohja::VisibleSarakkeetAsNimiLista() const {
  TPikaHakuOsumat l;
  for (const auto& s : FSarakkeet) {
    // Other-grade columns all carry the id 590 and stand side by side, so comparing with the last
    // entry is enough to list them once under a common name.
    if (s->Sarake() != 590)
      l.push_back({s->Sarake(), s->Caption()});
    else if (l.empty() || l.back().Numero != 590)
      l.push_back({590, LocText(5499, QStringLiteral("Muut arvosanat"))});
  }
  // The verbal assessment is a memo and not a grid column, so it is added separately, and only
  // while it shows.
  if (FSanlaMemo && FSanlaMemo->Visible()) l.push_back({567, LocText(5501, QStringLiteral("Sanallinen arviointi"))});
  return l;
}

void TPkPohja::EnabloiOikeudet() {
  // Nothing to set up before the page has any columns.
  if (FFixedSarakkeet.empty() && FSarakkeet.empty()) return;
  // The buttons are made once, and only for a page whose owner handles OnMinMax; later calls find
  // FMaxButton set.
  if (!FMaxButton && OnMinMax) {
    auto nappi = [this](TBitmap* Kuva, int Oikealta) {
      auto* b = new TBitBtn(this);
      b->SetParent(this);
      b->SetBounds(Width() - ScaleByDpi(Oikealta), 0, ScaleByDpi(20), ScaleByDpi(20));
      b->SetAnchors(TAnchors{akTop, akRight});
      b->SetTabStop(false);
      b->Glyph()->Assign(*Kuva);
      return b;
    };
    FMaxButton = nappi(FUpRight.get(), 20);
    FMaxButton->OnClick = [this](TObject* s) { MaxButtonClick(s); };
    FMinButton = nappi(FDownLeft.get(), 40);
    FMinButton->OnClick = [this](TObject* s) { MinButtonClick(s); };
  }
  // An edit in progress is completed before the columns go.
  if (Enabled() && FLisaaHakijalla && FLisaaHakijalla->Enabled() && FTaulukkoEnabled) {
    if (FLisaaHakijalla->CanFocus()) FLisaaHakijalla->SetFocus();
    // Selecting the first data cell and then no cell makes the page leave the cell being edited
    // while its column still exists.
    if (FOppLkm > 0 && !FSarakkeet.empty()) ValitseSolu(static_cast<int>(FFixedSarakkeet.size()), 1);
    ValitseSolu(-1, -1);
  }
  // FNykSarake points into the columns destroyed next, so it has to be cleared first.
  FNykSarake = nullptr;
  while (!FSarakkeet.empty()) FSarakkeet.pop_back();
  PiilotaValintaLista();

  TClientOikeudet* o = PkOikeudet();
  // The settings get their name before the first SarakeLeveys call below reads a stored width.
  if (o && o->Asetukset()) o->Asetukset()->SetKantaNimi(QStringLiteral("PkPohja"));
  if (!FFixedSarakkeet.empty()) FFixedSarakkeet.front()->SetWidth(ScaleByDpi(SarakeLeveys(0, 150)));

  auto lista = [](TCustomPkSarake* S, TKanta* Kanta, const QString& Aakkostus, const QString& Otsikko) {
    // The cast is unchecked, so this may be called only for columns derived from TPkLinkSarake. An
    // empty ordering leaves the column's own in place.
    auto* l = static_cast<TPkLinkSarake*>(S);
    l->SetKanta(Kanta);
    if (!Aakkostus.isEmpty()) l->SetAakkostus(Aakkostus);
    l->SetValLista(std::make_unique<TRawStringList>());
    l->SetValListaCaption(Otsikko);
  };
  // Each column with its edit and view right.
  auto lisaa = [&](std::unique_ptr<TCustomPkSarake> S, int32_t Id, int Teksti, const QString& Oletus, int Leveys,
                   int32_t Muokkaus, int32_t Katselu) -> TCustomPkSarake* {
    // The edit right gives an editable column and the view right alone a read-only one. With
    // neither, the column is dropped and null returned, which is why callers do their further
    // setup inside an if.
    const bool muokkaa = PkOikeus(Muokkaus);
    if (!muokkaa && !PkOikeus(Katselu)) return nullptr;
    // The plain pointer is taken before the move; the object itself stays where it is, so the
    // pointer remains valid once FSarakkeet owns it.
    TCustomPkSarake* p = S.get();
    LisaaSarake(std::move(S), Leveys, LocText(Teksti, Oletus), muokkaa, Id);
    return p;
  };
  TKanta* arvosana = PkKanta(QStringLiteral("Arvosana"));
  if (TCustomPkSarake* s = lisaa(std::make_unique<TPkArvSarake>(), 560, 5496, QStringLiteral("Arv."), 40, 48, 148)) {
    lista(s, arvosana, QStringLiteral("L2"), LocText(6197, QStringLiteral("Arvosanat")));
    s->SetTxtSyottoKielletty(true);
    // Grade changes in this column go through TarkistaArvosananMuutos, which may refuse them. The
    // other columns that use the grade list get no such check.
    s->SetOnTallenna([this](int32_t R, int32_t U, int32_t V) { return TarkistaArvosananMuutos(R, U, V); });
  }
  if (TCustomPkSarake* s =
          lisaa(std::make_unique<TPkKaytosSarake>(), 562, 5485, QStringLiteral("Käytös"), 40, 50, 145)) {
    lista(s, arvosana, QStringLiteral("L2"), LocText(5485, QStringLiteral("Käytös")));
    s->SetTxtSyottoKielletty(true);
  }
  lisaa(std::make_unique<TPkPoissaSarake>(), 561, 237, QStringLiteral("Poissa"), 40, 49, 149);
  // The number of these columns depends on the names defined for the book's course. They share
  // rights 78 and 178 and, through the id 590, one stored width.
  if (FNykPkKurssi > 0 && (PkOikeus(78) || PkOikeus(178))) {
    TCustomMulti nimet;
    nimet.SetData(MuutArvosanaNimet(1));
    for (int32_t r = 1; r <= nimet.Count(); ++r) {
      auto m = std::make_unique<TPkMuuArvSarake>();
      // Names are numbered from 1, and this number, not the grid position, tells which other grade
      // the column stands for.
      m->SetMuuSarNum(r);
      TCustomPkSarake* s = m.get();
      LisaaSarake(std::move(m), 40, nimet.GetRiviText(r), PkOikeus(78), 590);
      lista(s, arvosana, QStringLiteral("L2"), LocText(5499, QStringLiteral("Muut arvosanat")));
      s->SetTxtSyottoKielletty(true);
    }
  }
  if (TCustomPkSarake* s = lisaa(std::make_unique<TPkTyyppiSarake>(), 563, 51, QStringLiteral("Tyyppi"), 60, 51, 146)) {
    lista(s, PkKanta(QStringLiteral("KurType")), QStringLiteral("L2"), LocText(5461, QStringLiteral("Tyypit")));
    s->SetTxtSyottoKielletty(true);
  }
  lisaa(std::make_unique<TPkOvSarake>(), 564, 101, QStringLiteral("Ov"), 40, 52, 147);
  lisaa(std::make_unique<TPkOPisteSarake>(), 572, 68, QStringLiteral("ECTS"), 40, 60, 160);
  lisaa(std::make_unique<TPkTKIPisteSarake>(), 574, 9228, QStringLiteral("TKI"), 50, 84, 162);
  lisaa(std::make_unique<TPkOsaamispisteSarake>(), 575, 9929, QStringLiteral("Osp"), 50, 85, 163);
  lisaa(std::make_unique<TPkTuntiSarake>(), 565, 64, QStringLiteral("Tunteja"), 50, 53, 153);
  lisaa(std::make_unique<TPkSuorPvmSarake>(), 571, 140, QStringLiteral("Päivämäärä"), 60, 59, 159);
  // Typing is not forbidden here as it is in the other list columns: the list only offers ready
  // remarks.
  if (TCustomPkSarake* s = lisaa(std::make_unique<TPkLisatiedSarake>(), 566, 7628, QStringLiteral("Lisätietoja"), 120,
                                 54, 154))
    lista(s, PkKanta(QStringLiteral("lisatiedot")), QString(),
          LocText(5462, QStringLiteral("Arvioinnin lisätiedot")));
  if (TCustomPkSarake* s = lisaa(std::make_unique<TPkKouluSarake>(), 568, 99, QStringLiteral("Oppilaitos"), 120, 56,
                                 156)) {
    lista(s, PkKanta(QStringLiteral("Koulut")), QStringLiteral("K2"), LocText(5473, QStringLiteral("Oppilaitokset")));
    s->SetTxtSyottoKielletty(true);
  }
  if (TCustomPkSarake* s = lisaa(std::make_unique<TPkTyossaOppSarake>(), 569, 38,
                                 QStringLiteral("Työssäoppiminen"), 120, 57, 157)) {
    lista(s, PkKanta(QStringLiteral("TyossaOpp")), QStringLiteral("K2"), LocText(5472, QStringLiteral("Työpaikat")));
    s->SetTxtSyottoKielletty(true);
    // The details column appears only beside the workplace column, even if the user holds its own
    // rights.
    lisaa(std::make_unique<TPkTyossaOppLisatiedSarake>(), 570, 5493, QStringLiteral("Työssäoppimisen lisätietoja"),
          120, 58, 158);
  }
  // The course name is typed freely.
  lisaa(std::make_unique<TPkKurssinNimiSarake>(), 573, 44, QStringLiteral("Kurssin nimi"), 120, 61, 161);

  // The roster of a kind-11 book is not changed here.
  const bool lukittu = PkKirjanTyyppi(LadattuKentta(30)) == 11;
  // The view right shows the memo but leaves it disabled. In the small layout it is hidden
  // whatever the rights.
  if (FSanlaMemo) {
    const bool nakyy = !Small() && (PkOikeus(55) || PkOikeus(155));
    FSanlaMemo->SetVisible(nakyy);
    if (nakyy) FSanlaMemo->EnableControl(PkOikeus(55) && FTaulukkoEnabled);
    if (FSanlaPankki) {
      FSanlaPankki->SetVisible(nakyy);
      FSanlaPankki->SetEnabled(nakyy && FTaulukkoEnabled && FOppLkm > 0 && PkOikeus(55));
    }
  }
  if (FPopLisaaOppilas) {
    const bool lisays = PkOikeus(245) && FTaulukkoEnabled && !lukittu;
    for (TMenuItem* m : {FPopLisaaOppilas, FPopLisaaNumerolla, FPopLisaaHakijalla, FPopPoistaOppilas, FPopLisaaRyhma})
      m->SetEnabled(lisays);
    // Adding by this button also needs an open card: either its number is above zero or the
    // editor's index is not 0.
    if (FLisaaHakijalla)
      FLisaaHakijalla->SetEnabled(lisays && ((FHenkEdit && FHenkEdit->kortti() && FHenkEdit->kortti()->kortti() > 0) ||
                                             (FHenkEdit && FHenkEdit->Index() != 0)));
    FPopMuutaOppLuettJarj->SetEnabled(PkOikeus(20) && !lukittu);
    FPopKurssinTiedot->SetVisible(PkOikeus(79));
    FPopKurssinTiedot->SetEnabled(FPopKurssinTiedot->Visible());
    const std::pair<TMenuItem*, std::pair<const char*, int32_t>> linkit[] = {
        {FPopNaytto, {"suornaytot", 80}}, {FPopTOP, {"suortopit", 81}}, {FPopHyvLuku, {"suorhyvluvut", 83}}};
    bool muokattavia = FPopKurssinTiedot->Visible();
    for (const auto& [m, r] : linkit) {
      // A link item shows only when its register is found and the user has the right to it. It is
      // enabled for a book with a positive index, and GridMouseDown later refines that for the
      // clicked student.
      m->SetVisible(PkKanta(QString::fromLatin1(r.first)) && PkOikeus(r.second));
      if (m->Visible()) m->SetEnabled(FIndex > 0);
      muokattavia = muokattavia || m->Visible();
    }
    // The parent item is useful only when at least one of the items tested above is visible.
    FPopMuokkaaOpp->SetEnabled(muokattavia && !lukittu);
  }
  if (FValintaLista) FValintaLista->SetEnabled(FTaulukkoEnabled);
  if (FGrid) FGrid->Font()->SetColor(FTaulukkoEnabled ? clBtnText : clGrayText);
  if (FScrll) {
    // The scroll range is the number of data columns, and with none the bar is hidden.
    if (!FSarakkeet.empty())
      FScrll->SetMax(std::max<int>(1, static_cast<int>(FSarakkeet.size())));
    else
      FScrll->SetVisible(false);
  }
  // The columns are new objects by now, so the layout is redone and the grid filled again from
  // them.
  ResizeControls();
  TaytaGridi();
}

// ---------------------------------------------------------------------------
// An executed book's grade

bool TPkPohja::TarkistaArvosananMuutos(int32_t Row, int32_t NewValue, int32_t OldValue) {
  // The page is held while the dialogs below are open, and the destructor lets go on each way out.
  struct TLukko {
    TPkPohja* P;
    explicit TLukko(TPkPohja* Pohja) : P(Pohja) { P->SetEstaVapautus(true); }
    ~TLukko() { P->SetEstaVapautus(false); }
  } lukko(this);
  (void)NewValue;
  TClientKoulunTiedot* koulu = KoulunTiedot();
  // The change passes without questions when the school's field 953 or the book's field 1001 is
  // empty, or when there was no earlier grade to replace.
  if (koulu->GetKentta(953).isEmpty() || KenttaData(1001).isEmpty() || OldValue == 0) return true;
  QStringList syyt;
  const QByteArray siirrettavat = koulu->GetKentta(949);
  // The twelfth character of field 949 must be '1' for the date to count as transferred. An empty
  // field passes, but one of 11 characters or fewer does not.
  if (!siirrettavat.isEmpty() && (siirrettavat.size() < 12 || siirrettavat.at(11) != '1'))
    syyt << QStringLiteral("- ") +
                LocText(7376, QStringLiteral("Poikkeava suorituspäivä täytyy olla toimeenpanossa siirrettävänä tietona"));
  if (!PkOikeus(59))
    syyt << QStringLiteral("- ") + LocText(7377, QStringLiteral("Suorituspäivä-sarakkeeseen täytyy olla kirjoitusoikeus"));
  // Both reasons are gathered before the message, so the user sees at once everything that
  // prevents the change.
  if (!syyt.isEmpty()) {
    ShowOptionMessage(LocText(7378, QStringLiteral("Arvosanan muuttaminen samalla suorituspäivällä toimeenpantuun "
                                                   "arviointikirjaan on estetty")) +
                          QStringLiteral(":\r\n") + syyt.join(QStringLiteral("\r\n")),
                      LocText(7379, QStringLiteral("Arvosanan muuttaaminen estetty")), nullptr, 0, false, IDI_ERROR,
                      RekIkkuna());
    return false;
  }
  TPkOppTieto* opp = OppTieto(Row);
  if (!opp) return true;
  // The question starts from the performance's own date, or from today when it has none.
  QString pvm = opp->Suoritus()->Pvm() > 0 ? DateToPvmText(opp->Suoritus()->Pvm()) : DateToPvmText(Trunc(Now()));
  const TDateTime loppu = PvmRawToDate(KenttaData(4), true);
  // Asked again until the date is acceptable or the user cancels, which refuses the grade change.
  // The last entry stays in pvm as the next suggestion.
  for (;;) {
    if (!AskDate(LocText(7380, QStringLiteral("Toimeenpannun arvioinnin muuttaminen")), pvm, RekIkkuna(),
                 LocText(7381, QStringLiteral("Olet muuttamassa arviointia toimeenpantuun arviointikirjaan.")) +
                     QStringLiteral("\r\n") +
                     LocText(7501, QStringLiteral("Anna poikkeava päivä arvioinnille"))))
      return false;
    TDateTime paiva = 0;
    try {
      paiva = PvmTextToDate(pvm);
    } catch (const Exception&) {
      // Text that is not a date is treated like an empty one and leads to the same message.
      paiva = 0;
    }
    if (paiva > 0 && paiva != loppu) {
      // The new date is put into the performance before the change is approved, and the row is
      // redrawn to show it. A date equal to the book's end date never gets here.
      opp->Suoritus()->SetPvm(paiva);
      TaytaRivi(Row, false);
      return true;
    }
    ShowOptionMessage(
        LocText(7382, QStringLiteral("Päivämäärä ei saa olla tyhjä tai sama kuin arviointikirjan päättymispäivämäärä")),
        LocText(7383, QStringLiteral("Virheellinen päivämäärä")), nullptr, 0, false, IDI_ERROR, RekIkkuna());
  }
}
