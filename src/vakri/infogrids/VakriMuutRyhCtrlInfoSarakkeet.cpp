/*
 * Supplies the cell texts, sort values, colours, hints and sum-row texts of grid columns for
 * groups, projects, course trays and bars. The grid hands each method a row as a plain TObject,
 * which is cast to the expected type; a row of another type gives an empty or neutral value.
 * Derived columns mostly replace one virtual value method, such as GetMurSisalto, Tunnit or Paiva,
 * and inherit the text and sum built on it. Some state outlives a single call: cached sum texts
 * are rebuilt when they hold "###", and the student column keeps two lists while it paints a cell
 * or builds its hint or print text.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"

#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cmath>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriVarit.h"

namespace {

const QString IsMaroon = QStringLiteral("<color=clMaroon> </color>");
const QString IsHarmaa = QStringLiteral("<color=clGray> </color>");
const QString IsRivinvaihto = QStringLiteral("\r\n");

QString IsTuntiPaate() { return LocText(3487, QStringLiteral(" h")); }

// Zero and negative day numbers count as not set and give an empty text.
QString IsPvmTeksti(int32_t Paiva) {
  return Paiva > 0 ? FormatDateTime(QStringLiteral("dd.mm.yyyy"), static_cast<TDateTime>(Paiva)) : QString();
}

// The school's string compare, or a plain one without a school.
int IsVertaa(const TVakriKoulu* Koulu, const QString& A, const QString& B) {
  // QString::compare goes by character code, so without a school "Ä" sorts after "Z".
  return Koulu ? Koulu->CompareString(A, B) : QString::compare(A, B);
}

// The cast is unchecked: the list must hold TObject pointers. The real type is tested later by a
// dynamic_cast on the row.
TObject* IsRivi(TSafeTList* Lista, int I) { return static_cast<TObject*>(Lista->Items(I)); }

}  // namespace

// ---- projects

QString TRyhmaProjektiSarake::GetInfo(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r && r->Projekti() ? r->Projekti()->Nimi() : QString();
}
QString TRyhmaProjektiSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

// Starts the edit with the highlighted row's project name, or with nothing when no editor is open.
QString TRyhmaProjektiSarake::GetEditTieto() {
  return FParent && FParent->Edit() ? GetInfo(FParent->KorostettuOlio()) : QString();
}

// Returns a newly allocated list that the column keeps no pointer to. Without a school the list is
// empty, not null.
TSafeStringList* TRyhmaProjektiSarake::GetVaihtoehdot() {
  auto* l = new TSafeStringList();
  const TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
  if (!k) return l;
  QStringList nimet;
  for (int i = 0; i < k->Projektit()->Count(); ++i)
    if (auto* p = dynamic_cast<TProjekti*>(VakriOlio(k->Projektit()->Items(i)))) nimet << p->Nimi();
  // Sorted with the school's own comparison; equal names are all kept, in their original order.
  std::stable_sort(nimet.begin(), nimet.end(),
                   [k](const QString& a, const QString& b) { return k->CompareString(a, b) < 0; });
  for (const QString& n : nimet) l->Add(n);
  return l;
}

TProjektinKestoSarake::TProjektinKestoSarake() {
  SetSummaHint(LocText(11000, QStringLiteral("Projektien kesto yhteensä")));
}
TMurtoLuku TProjektinKestoSarake::GetMurSisalto(TObject* Olio) {
  auto* p = dynamic_cast<TProjekti*>(Olio);
  return p ? p->Kesto() : MurtoZero();
}
// Reads the value through the virtual GetMurSisalto, so the workload column gets its text and its
// sum by overriding that method alone. Zero hours leave the cell empty.
QString TProjektinKestoSarake::GetInfo(TObject* Olio) {
  const TMurtoLuku m = GetMurSisalto(Olio);
  return MurtoIsPositive(m) ? MurtoToStr(m) + IsTuntiPaate() : QString();
}
// Adds the rows as TMurtoLuku and makes the text only once at the end, so no row is rounded on its
// own. Unlike a cell, a zero sum still shows its unit. Nothing is cached: each painting goes
// through all rows again.
QString TProjektinKestoSarake::SummaTeksti() {
  if (!FParent) return QString();
  TMurtoLuku summa = MurtoZero();
  for (int i = 0; i < FParent->Oliot()->Count(); ++i) summa = MurtoAdd(summa, GetMurSisalto(IsRivi(FParent->Oliot(), i)));
  return MurtoToFloatText(summa, 1) + IsTuntiPaate();
}
void TProjektinKestoSarake::PaintSumma() { PaintSummaText(SummaTeksti(), 0); }

TProjektinTyomaaraSarake::TProjektinTyomaaraSarake() {
  SetSummaHint(LocText(11001, QStringLiteral("Opettajien työmäärä yhteensä")));
}
TMurtoLuku TProjektinTyomaaraSarake::GetMurSisalto(TObject* Olio) {
  auto* p = dynamic_cast<TProjekti*>(Olio);
  return p ? p->Tyomaara() : MurtoZero();
}

// ---- groups: periods, hours, workload

QString TRyhmaPaattyyJaksossaSarake::GetInfo(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  const TJakso* j = r ? r->ViimeinenJakso(rjmJaksoJarj) : nullptr;
  return j ? j->Caption() : QString();
}

TRyhmanTuntimaaraSarake::TRyhmanTuntimaaraSarake() {
  SetSummaHint(LocText(8868, QStringLiteral("Ryhmien tuntimäärä yhteensä")));
}
// The one step that TRyhmanTyomaaraSarake replaces; sorting and summing then follow its value.
// Ryhma must not be null, which GetIntSisalto checks.
TMurtoLuku TRyhmanTuntimaaraSarake::Tunnit(const TRyhma* Ryhma) const { return Ryhma->RyhmanTuntiMaara(); }

int TRyhmanTuntimaaraSarake::GetIntSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  // Hours become whole minutes: 1.5 gives 90. Rounding is needed because a product such as 19.999
  // would otherwise be cut to 19.
  return r ? static_cast<int>(std::lround(MurtoToFloat(Tunnit(r)) * 60.0)) : 0;
}

const QString& TRyhmanTuntimaaraSarake::LaskeSumma() {
  // "###" marks a text that must be worked out again. Any other value, an empty one included, is
  // returned as it stands, so rows of 90 and 45 minutes are added to 135 once and not at every
  // painting.
  if (FSummaRiviText == QLatin1String("###")) {
    int64_t summa = 0;
    if (FParent)
      for (int i = 0; i < FParent->Oliot()->Count(); ++i) summa += GetIntSisalto(IsRivi(FParent->Oliot(), i));
    FSummaRiviText = summa > 0 ? MinuutitToStr(static_cast<double>(summa), false) + IsTuntiPaate() : QString();
  }
  return FSummaRiviText;
}
void TRyhmanTuntimaaraSarake::PaintSumma() {
  // LaskeSumma must run first, since it is what refreshes FSummaRiviText.
  if (!LaskeSumma().isEmpty()) PaintSummaText(FSummaRiviText, 0);
}

TRyhmanTyomaaraSarake::TRyhmanTyomaaraSarake() {
  SetSummaHint(LocText(11001, QStringLiteral("Opettajien työmäärä yhteensä")));
}
TMurtoLuku TRyhmanTyomaaraSarake::Tunnit(const TRyhma* Ryhma) const { return Ryhma->RyhmanTyomaara(); }

// ---- periods and trays

QString TTarjotinJaksoSarake::GetInfo(TObject* Olio) {
  auto* t = dynamic_cast<TTarjotin*>(Olio);
  if (!t) return QString();
  // A tray without a period says so in words; the empty text is kept for rows that are not trays.
  return t->Jakso() ? t->Jakso()->Caption() : LocText(80, QStringLiteral("Jaksottamatta"));
}

QString TTarjotinNimiSarake::GetInfo(TObject* Olio) {
  auto* t = dynamic_cast<TTarjotin*>(Olio);
  return t ? t->Nimi() : QString();
}

// ---- tray bars and students

QString TRyhmaJohtonumerotSarake::GetStrSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  if (!r) return QString();
  QStringList numerot;
  for (int i = 0; i < r->Palkit()->Count(); ++i) {
    auto* p = dynamic_cast<TPalkki*>(VakriOlio(r->Palkit()->Items(i)));
    TPalkki* t = p ? p->FirstTarjotinPalkinPalkki() : nullptr;
    // A bar counts only through its first tray bar, and is passed over when it has none or when
    // that bar is a course in a tray.
    if (!t || t->IsOpintojaksoTarjottimessa(false)) continue;
    // Each number is listed once, in the order of the bars: 3, 5, 3 gives "3, 5".
    if (!numerot.contains(t->JohtoNumero())) numerot << t->JohtoNumero();
  }
  return numerot.join(QStringLiteral(", "));
}

// Loads the students, sorted by short name, and the list of those present. For a row that is not a
// group both lists are created empty, so they can be used without null checks until VapautaListat
// is called.
void TRyhmaOppilaatSarake::LuoListat(TObject* Olio) {
  FOppilaat = std::make_unique<TSafeTList>();
  auto* r = dynamic_cast<TRyhma*>(Olio);
  if (r) {
    std::vector<TVakriBaseClass*> v;
    for (int i = 0; i < r->OppCount(false); ++i)
      if (TOppilas* o = r->GetOppilas(i)) v.push_back(o);
    const TVakriKoulu* k = r->Koulu();
    // A stable sort keeps students with equal short names in the group's order.
    std::stable_sort(v.begin(), v.end(), [k](const TVakriBaseClass* a, const TVakriBaseClass* b) {
      return IsVertaa(k, a->LyhCaption(), b->LyhCaption()) < 0;
    });
    for (TVakriBaseClass* o : v) FOppilaat->Add(o);
  }
  // The column takes ownership of the list GetLasnaolijat returns and frees it in VapautaListat.
  FLasnaolijat.reset(r ? r->GetLasnaolijat() : new TSafeTList());
}

void TRyhmaOppilaatSarake::VapautaListat() {
  FOppilaat.reset();
  FLasnaolijat.reset();
}

// Also false when the lists are not loaded, so it tells something only between LuoListat and
// VapautaListat.
bool TRyhmaOppilaatSarake::Lasna(TObject* Opp) const { return FLasnaolijat && FLasnaolijat->IndexOf(Opp) >= 0; }

// Collects and sorts the students by itself instead of calling LuoListat, so it leaves the lists
// of an operation under way untouched.
QString TRyhmaOppilaatSarake::GetStrSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  if (!r) return QString();
  std::vector<TVakriBaseClass*> v;
  for (int i = 0; i < r->OppCount(false); ++i)
    if (TOppilas* o = r->GetOppilas(i)) v.push_back(o);
  const TVakriKoulu* k = r->Koulu();
  std::stable_sort(v.begin(), v.end(), [k](const TVakriBaseClass* a, const TVakriBaseClass* b) {
    return IsVertaa(k, a->LyhCaption(), b->LyhCaption()) < 0;
  });
  QStringList s;
  for (const TVakriBaseClass* o : v) s << o->LyhCaption();
  return s.join(QStringLiteral(", "));
}

TColor TRyhmaOppilaatSarake::TekstiVari(TObject* Olio) {
  // Works only while the lists are loaded, as in PaintOlio; at other times the inherited colour is
  // used. An empty list means that no student is marked present, and the whole text is then
  // dimmed.
  if (FLasnaolijat && FLasnaolijat->Count() == 0) return DisabledTextColor(Olio, 80);
  return TInfoSarake::TekstiVari(Olio);
}

void TRyhmaOppilaatSarake::PaintOlio(TObject* Olio) {
  // Must come before TekstiVari and Lasna, which read the lists.
  LuoListat(Olio);
  // The destructor frees the lists on every way out of the method, an exception included.
  struct Vapauta {
    TRyhmaOppilaatSarake* S;
    ~Vapauta() { S->VapautaListat(); }
  } vapauta{this};
  TCanvas* c = RiviCanvas();
  const TColor tausta = TaustaVari(Olio);
  const TColor teksti = TekstiVari(Olio);
  const TColor poissa = SkaalaaVari(tausta, 80);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(tausta);
  c->FillRect(SoluRect());
  c->Font()->SetSize(ScaleByDpi90(8));
  const int oikea = FLeft + FWidth;
  int x = FLeft + MarginLeft(Olio);
  const int y = MarginTop();
  QString piirretty;
  // With a clear brush the names are drawn straight onto the background filled above.
  c->Brush()->SetStyle(bsClear);
  // Stops at the first name that would start beyond the cell's right edge.
  for (int i = 0; i < FOppilaat->Count() && x < oikea; ++i) {
    auto* o = static_cast<TVakriBaseClass*>(FOppilaat->Items(i));
    QString s = o->LyhCaption();
    // The comma belongs to the name before it and takes that name's colour.
    if (i < FOppilaat->Count() - 1) s += QStringLiteral(", ");
    c->Font()->SetColor(Lasna(o) ? teksti : poissa);
    c->TextRect(TRect(x, 0, oikea, RiviKorkeus()), x, y, s);
    piirretty += s;
    x += c->TextWidth(s);
  }
  c->Brush()->SetStyle(bsSolid);
  // Gets only the text that was drawn, not the names left out at the right edge.
  PaintHuomiomerkki(Olio, FLeft + MarginLeft(Olio), oikea - 2, y, piirretty, teksti);
}

QString TRyhmaOppilaatSarake::HintText(TObject* Olio) {
  LuoListat(Olio);
  struct Vapauta {
    TRyhmaOppilaatSarake* S;
    ~Vapauta() { S->VapautaListat(); }
  } vapauta{this};
  QString s;
  const TRyhma* ryhma = nullptr;
  bool eka = true;
  int lkm = 0;
  // Ends a run of students with the same main group, adding the count only when there are at least
  // two.
  auto sulje = [&]() {
    if (lkm > 1)
      s += FormatMarkup(IsHarmaa, Format(QStringLiteral("  (%d %s)"), {lkm, LocText(4568, QStringLiteral("kpl"))}));
    lkm = 0;
  };
  const int n = FOppilaat->Count();
  for (int i = 0; i < n; ++i) {
    auto* o = static_cast<TResurssi*>(FOppilaat->Items(i));
    // A new line starts whenever the main group differs from the previous student's. As the order
    // is by short name, a group can come up again: main groups A, A, B, A give three lines, and
    // only the first has a count, 2.
    if (eka || o->MainRyhma() != ryhma) {
      if (!eka) sulje();
      eka = false;
      ryhma = o->MainRyhma();
      if (!s.isEmpty()) s += IsRivinvaihto;
      if (ryhma) s += FormatMarkup(QStringLiteral("<b> </b>"), ryhma->Caption()) + QLatin1Char(' ');
    }
    QString t = o->Caption();
    if (i < n - 1) t += QStringLiteral(", ");
    s += Lasna(o) ? t : FormatMarkup(IsHarmaa, t);
    ++lkm;
  }
  // The loop closes a run only when the next one begins, so the last is closed here.
  sulje();
  if (FLasnaolijat->Count() == 0)
    AddInfoItem(s, LocText(10506, QStringLiteral("Opiskelijoita ei ole merkitty läsnäoleviksi yhdellekään tunnille")),
                QString(), IsMaroon);
  return s;
}

// The same division into lines as in HintText, but as plain text without markup, counts or marks
// of presence.
QString TRyhmaOppilaatSarake::GetPrintInfo(TObject* Olio) {
  LuoListat(Olio);
  struct Vapauta {
    TRyhmaOppilaatSarake* S;
    ~Vapauta() { S->VapautaListat(); }
  } vapauta{this};
  QString s;
  const TRyhma* ryhma = nullptr;
  for (int i = 0; i < FOppilaat->Count(); ++i) {
    auto* o = static_cast<TResurssi*>(FOppilaat->Items(i));
    // The test for the first student keeps a comma from opening the text when that student has no
    // main group.
    if (i == 0 || o->MainRyhma() != ryhma) {
      ryhma = o->MainRyhma();
      if (!s.isEmpty()) s += IsRivinvaihto;
      if (ryhma) s += ryhma->Caption() + QLatin1Char(' ');
    } else {
      // The comma goes before a name and not after it, so no line ends in one.
      s += QStringLiteral(", ");
    }
    s += o->Caption();
  }
  return s;
}

QString TRyhmaOppKouluNimiSarake::GetStrSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  if (!r) return QString();
  QStringList nimet;
  for (int i = 0; i < r->OppCount(false); ++i) {
    TOppilas* o = r->GetOppilas(i);
    const QString n = o ? o->KouluNimi().trimmed() : QString();
    // Names are trimmed before the comparison, so the same name with a stray space is listed once;
    // blank names are left out.
    if (!n.isEmpty() && !nimet.contains(n)) nimet << n;
  }
  const TVakriKoulu* k = r->Koulu();
  std::stable_sort(nimet.begin(), nimet.end(), [k](const QString& a, const QString& b) { return IsVertaa(k, a, b) < 0; });
  return nimet.join(QStringLiteral(", "));
}

// ---- workload validity

bool VoimassaoloRistiin(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  // Both days must be set, so an open-ended validity is never crossed. Start 100 with end 99 is
  // crossed; end 100 or end 0 is not.
  return r && r->VoimassaoloAlk() > 0 && r->VoimassaoloLop() > 0 && r->VoimassaoloLop() < r->VoimassaoloAlk();
}

// Groups and bars each carry their own validity; a row of another type counts as not set.
int32_t TVoimassaoloAlkSarake::Paiva(TObject* Olio) {
  if (auto* r = dynamic_cast<TRyhma*>(Olio)) return r->VoimassaoloAlk();
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) return p->VoimassaoloAlk();
  return 0;
}
int32_t TVoimassaoloLopSarake::Paiva(TObject* Olio) {
  if (auto* r = dynamic_cast<TRyhma*>(Olio)) return r->VoimassaoloLop();
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) return p->VoimassaoloLop();
  return 0;
}
// Paiva is virtual, so the end column shows its own day through this same method.
QString TVoimassaoloAlkSarake::GetStrSisalto(TObject* Olio) { return IsPvmTeksti(Paiva(Olio)); }

// A default day exists only for groups; bars get an empty text.
QString TVoimassaoloAlkSarake::GetOletusPvm(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r ? IsPvmTeksti(r->RyhmaAlkaa(true, nullptr)) : QString();
}
QString TVoimassaoloLopSarake::GetOletusPvm(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r ? IsPvmTeksti(r->RyhmaLoppuu(true, nullptr)) : QString();
}
TColor TVoimassaoloAlkSarake::TekstiVari(TObject* Olio) {
  // TColor holds blue, green and red from the highest byte down, so 0x0000FF is red. The end
  // column inherits this, so both days of a crossed group turn red, while bars keep the usual
  // colour.
  return VoimassaoloRistiin(Olio) ? TColor(0x0000FF) : TPvmInfoSarake::TekstiVari(Olio);
}

// ---- edge lessons

namespace {
// Being an edge lesson comes first: an other-work bar gives -1 only when it is not one. The bar
// must not be null.
int IsReunaArvo(TPalkki* p) {
  if (p->IsReunatunti()) return 1;
  return p->Tyyppi() == vakrityyppi::MuuTyoPalkki ? -1 : 0;
}
}  // namespace

int TReunatuntiSarake::GetIntSisalto(TObject* Olio) {
  if (auto* r = dynamic_cast<TRyhma*>(Olio)) {
    if (r->IsReunatunti()) return 1;
    return r->Tyyppi() == vakrityyppi::MuuTehtava ? -1 : 0;
  }
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) return IsReunaArvo(p);
  // A chain is judged by its original bar and gives 0 without one.
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) return k->OrigPalkki() ? IsReunaArvo(k->OrigPalkki()) : 0;
  return 0;
}

void TReunatuntiSarake::PaintOlio(TObject* Olio) {
  // The tick is painted first, because the shading for other work has to lie over the finished
  // cell.
  TRastiSarake::PaintOlio(Olio);
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio); k && k->IsMuutaTyota())
    VarjostaAlue(RiviCanvas(), FLeft, 0, FLeft + FWidth, RiviKorkeus(), VakriVarit().clRyhMuuTyoTausta);
}

// ---- registry grade book

bool LueArvKirjaSiirto(const QByteArray& Params, QString& Moodi, int32_t& JaksoIdx) {
  // Cleared first, so a failed read leaves an empty mode and index 0.
  Moodi.clear();
  JaksoIdx = 0;
  if (Params.size() < 2) return false;
  const int pituus = qFromLittleEndian<int16_t>(Params.constData());
  // The buffer holds a two-byte length, that many Latin-1 characters and a four-byte index, both
  // numbers little-endian. A length of 1 needs at least 2 + 1 + 4 = 7 bytes, with the index
  // starting at byte 3. The sign is checked because the length is read as a signed number; bytes
  // after the index are ignored.
  if (pituus < 0 || Params.size() < 2 + pituus + 4) return false;
  Moodi = QString::fromLatin1(Params.constData() + 2, pituus);
  JaksoIdx = qFromLittleEndian<int32_t>(Params.constData() + 2 + pituus);
  return true;
}

TRyhmaArvKirjaSarake::TRyhmaArvKirjaSarake() {
  // Sorting goes by the numbers of GetIntSisalto and not by the cell text.
  SetSortMuoto(srtInteger);
  // Unlike the other colour columns, the card numbers can be filtered.
  SetNoFilter(false);
  SetSummaHint(LocText(8869, QStringLiteral("Arviointikirjoja")) + QLatin1Char(' ') +
               FormatMarkup(QStringLiteral("<color=clRed> </color>"),
                            QLatin1Char('(') + LocText(8870, QStringLiteral("muuttuneita")) + QLatin1Char(')')));
}

// The book may belong to another group than the row's own, and one without a card number counts as
// no book. Kirja is written in every case and is null exactly when the result is 0, which the
// callers rely on. The state comes from comparing two checksums of the book's group.
int TRyhmaArvKirjaSarake::Tila(TObject* Olio, TRyhma** Kirja) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  TRyhma* k = r ? r->GuessArvKirjaRyhma() : nullptr;
  if (k && k->ArvKirjaKortti() == 0) k = nullptr;
  if (Kirja) *Kirja = k;
  if (!k) return 0;
  return k->ArvKirjaCrc() != k->SelkarTarkistusCrc() ? 1 : -1;
}

QString TRyhmaArvKirjaSarake::GetStrSisalto(TObject* Olio) {
  TRyhma* k = nullptr;
  const int t = Tila(Olio, &k);
  if (!k) return QStringLiteral("-");
  QString s = QString::number(k->ArvKirjaKortti());
  if (t == 1) {
    s += QStringLiteral(" !");
    SetShowHuomioiMerkki(true);
  }
  return s;
}

int TRyhmaArvKirjaSarake::GetIntSisalto(TObject* Olio) {
  TRyhma* k = nullptr;
  const int t = Tila(Olio, &k);
  if (!k) return -1000000;
  // Puts changed books after all unchanged ones as long as card numbers stay below a million: card
  // 1234 sorts as 1234, or as 1001234 when changed, and a row without a book as -1000000.
  return k->ArvKirjaKortti() + (t == 1 ? 1000000 : 0);
}

TColor TRyhmaArvKirjaSarake::TaustaVari(TObject* Olio) {
  TRyhma* k = nullptr;
  const int t = Tila(Olio, &k);
  TColor c = t == 0 ? clWhite : (t == 1 ? VakriVarit().clArvKirjaProblem : VakriVarit().clArvKirjaUpdated);
  // A book shared from another group gets an adjusted shade of the state's colour.
  if (k && k != Olio) c = AdjustColorHSL(c, 92, -1, -1);
  return c;
}

TColor TRyhmaArvKirjaSarake::TekstiVari(TObject* Olio) {
  TRyhma* k = nullptr;
  const int t = Tila(Olio, &k);
  // Tested before the shared book, so a row that is both changed and shared gets this shade.
  if (t == 1) return SkaalaaVari(TaustaVari(Olio), 40);
  if (k && k != Olio) return SkaalaaVari(TaustaVari(Olio), 70);
  return VakriVarit().clRyhText;
}

bool TRyhmaArvKirjaSarake::AlwaysShowHint(TObject* Olio) {
  TRyhma* k = nullptr;
  const int t = Tila(Olio, &k);
  // The hint is forced in the cases where HintText may have more to say than the cell itself.
  return t == 1 || (k && k != Olio) || (k && !k->ArvKirjaSiirtoParams().isEmpty());
}

// Starts from the cell text and adds up to three notes: how the dates were transferred, that the
// book is another group's, and that the data differ.
QString TRyhmaArvKirjaSarake::HintText(TObject* Olio) {
  QString s = GetInfo(Olio);
  TRyhma* k = nullptr;
  const int t = Tila(Olio, &k);
  if (k && !k->ArvKirjaSiirtoParams().isEmpty()) {
    QString moodi;
    int32_t idx = 0;
    if (LueArvKirjaSiirto(k->ArvKirjaSiirtoParams(), moodi, idx) && !moodi.isEmpty()) {
      QString rivi;
      // Only the first letter of the mode counts; an unknown one adds no note.
      switch (moodi.at(0).unicode()) {
        case 'J':
          rivi = LocText(11203, QStringLiteral("Arviointikirjan alkamis- ja päättymispäivämäärät on siirretty "
                                               "valitulta jaksolta"));
          break;
        case 'R':
          rivi = LocText(11204, QStringLiteral("Arviointikirjan alkamis- ja päättymispäivämäärät on siirretty "
                                               "ryhmän jaksotuksen mukaan"));
          break;
        case 'S':
          rivi = LocText(11205, QStringLiteral("Arviointikirjan alkamis- ja päättymispäivämäärät on siirretty "
                                               "ryhmän opetuksen mukaan"));
          break;
        default:
          break;
      }
      if (!rivi.isEmpty()) {
        // Index 0 names no particular period. The addition is also left out when the index finds
        // no period in the school.
        if (idx != 0 && k->Koulu())
          if (TVakriBaseClass* j = k->Koulu()->FindOlio(static_cast<uint32_t>(idx), vakrityyppi::Jakso))
            rivi += Format(LocText(11202, QStringLiteral(" (vain jakso %s)")), {j->Caption()});
        AddInfoItem(s, rivi, QString(), IsMaroon);
      }
    }
  }
  if (k && k != Olio)
    AddInfoItem(s,
                LocText(8171, QStringLiteral("Ryhmästä ei ole muodostettu arviointikirjaa, mutta ryhmän opiskelijat "
                                             "ovat mukana samaan aikaan opetettavan rinnakkaisryhmän "
                                             "arviointikirjassa.")),
                QString(), IsMaroon);
  if (t == 1)
    AddInfoItem(s, LocText(8172, QStringLiteral("Ryhmän tiedot poikkeavat Selkarin arviointikirjan tiedoista.")),
                QString(), IsMaroon);
  return s;
}

const QString& TRyhmaArvKirjaSarake::LaskeSumma() {
  if (FSummaRiviText == QLatin1String("###")) {
    int kaikki = 0, muuttuneet = 0;
    if (FParent)
      for (int i = 0; i < FParent->Oliot()->Count(); ++i) {
        auto* r = dynamic_cast<TRyhma*>(IsRivi(FParent->Oliot(), i));
        // Counts only books the row itself holds, not those Tila finds through another group, so a
        // shared book is not counted once more for each row that shares it.
        if (!r || r->ArvKirjaKortti() == 0) continue;
        ++kaikki;
        if (r->ArvKirjaCrc() != r->SelkarTarkistusCrc()) ++muuttuneet;
      }
    if (kaikki == 0)
      FSummaRiviText.clear();
    else if (muuttuneet > 0)
      FSummaRiviText = QStringLiteral("%1 (%2)").arg(kaikki).arg(muuttuneet);
    else
      FSummaRiviText = QString::number(kaikki);
  }
  return FSummaRiviText;
}

void TRyhmaArvKirjaSarake::PaintSumma() {
  const QString s = LaskeSumma();
  if (s.isEmpty()) return;
  // Everything from the bracket on is painted red and the rest black; without a bracket the whole
  // text is black.
  const int sulku = s.indexOf(QLatin1Char('('));
  const QString musta = sulku < 0 ? s : s.left(sulku);
  const QString punainen = sulku < 0 ? QString() : s.mid(sulku, 100);
  TCanvas* c = RiviCanvas();
  TBitmap* b = FParent->TmpBitmap();
  int margin = 3;
  // The size is chosen for the whole text, so both parts share it. It must be set before TextWidth
  // below, which places the red part right after the black one.
  c->Font()->SetSize(FontSize(s, margin));
  const int x = FLeft + 3;
  c->Font()->SetColor(clBlack);
  // Clipped at the row's end like every sum text: it runs on over empty sum
  // cells to the right, and a neighbour's own sum, painted later over its
  // whole cell, covers the rest.
  c->TextRect(TRect(FLeft, 1, FLeft + b->Width() - 1, b->Height() - 1), x, MarginTop(), musta);
  if (!punainen.isEmpty()) {
    const int x2 = x + c->TextWidth(musta);
    c->Font()->SetColor(clRed);
    c->TextRect(TRect(x2, 1, FLeft + b->Width() - 1, b->Height() - 1), x2, MarginTop(), punainen);
  }
  // Puts the size back to the one used for cells, as the canvas is shared with whatever is painted
  // next.
  c->Font()->SetSize(ScaleByDpi90(8));
}
