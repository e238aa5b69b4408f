/*
 * Prints a teacher's work plan with the hours spread over the periods, each having a column for
 * teaching and one for other work between the descriptive and the closing columns. TulostaRunko
 * prints the sections of chains in order; TulostaJaksoKetjuRivi prints one chain and adds its
 * hours to the running sums per period. TulostaJaksoSummaRivi prints the difference between two
 * states of those sums, so a subtotal needs the state saved before its section.
 * AlustaJaksoSarakkeet and FEka must be set before the column of a period is asked for.
 */
#include "vakri/listreports/VakriPrintJaksoTyosuunnitelma.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/engines/VakriBaseTyomaaraRivit.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/views/VakriVarit.h"

namespace {

// The first two colours mark teaching and other work in headings, rows and sums. The last two are
// the base of shaded and plain rows; they must differ, as TulostaJaksoKetjuRivi recognises a plain
// row by comparing with JtsValkoinen.
constexpr TVirtualColor JtsOpetusVari = 0xFFFFDC;
constexpr TVirtualColor JtsMuuVari = 0xD2FFDC;
constexpr TVirtualColor JtsVarjo = 0xFFEBCC;
constexpr TVirtualColor JtsValkoinen = 0xFFFFFF;

// Position counts from 1 and must be at least that. A short buffer is padded with spaces: with 5
// characters and position 8, three spaces are added and the last of them is replaced.
void JtsKirjoitaOptioMerkki(QByteArray& Options, int Position, char Merkki) {
  if (Options.size() < Position) Options += QByteArray(Position - Options.size(), ' ');
  Options[Position - 1] = Merkki;
}

}  // namespace

TVakriJaksoTyosuunnitelmaTuloste::TVakriJaksoTyosuunnitelmaTuloste() {
  SetCaption(LocText(9608, QStringLiteral("Opettajan työsuunnitelma jaksottain")));
  SetTulosteTyyppi(ttVakriOpeJaksoTyomaarat);
  SetTunniste("jaksotyosuunnitelma");
  SetParentTunniste(QByteArray());
}

void TVakriJaksoTyosuunnitelmaTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriTyosuunnitelmaTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  TComboBox* c = s ? s->Combo(QStringLiteral("VakriTuntimaarat_Ryhmittele")) : nullptr;
  if (!c) return;
  // No item chosen has no character: the stored choice falls back to the
  // first item.
  const int i = c->ItemIndex();
  JtsKirjoitaOptioMerkki(Options, 131, OptioMerkki(i >= 0 && i <= 255 ? i : 0));
}

void TVakriJaksoTyosuunnitelmaTuloste::LueOptiot(const QByteArray& Options) {
  TVakriTyosuunnitelmaTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (TComboBox* c = s ? s->Combo(QStringLiteral("VakriTuntimaarat_Ryhmittele")) : nullptr)
    c->SetItemIndex(LueOptioNumero(Options, 131, 0));
}

// Without the combo the earlier setting stays. The first item, or no choice, groups the columns by
// the kind of work, and a later item by period.
void TVakriJaksoTyosuunnitelmaTuloste::LueValintaLomake() {
  TVakriTyosuunnitelmaTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (TComboBox* c = s ? s->Combo(QStringLiteral("VakriTuntimaarat_Ryhmittele")) : nullptr)
    FJarjestaJaksoittain = c->ItemIndex() > 0;
}

// With FEka = 4 and three periods, the columns of period 1 are 6 and 7 when grouped by period, and
// 5 and 8 when grouped by kind. Either way the periods fill the columns from FEka to FEka + 2n -
// 1.
int TVakriJaksoTyosuunnitelmaTuloste::JaksoSarake(int k, bool MuuTyo) const {
  const int n = JaksoLkm();
  if (FJarjestaJaksoittain) return FEka + 2 * k + (MuuTyo ? 1 : 0);
  return FEka + k + (MuuTyo ? n : 0);
}

// FKohdeSarake gives for each entry of FJaksot its index in FSarakeJaksot. With the entries none,
// A and B and the merging on, FSarakeJaksot holds A and B, and FKohdeSarake holds 0, 0 and 1.
void TVakriJaksoTyosuunnitelmaTuloste::AlustaJaksoSarakkeet() {
  FSarakeJaksot.clear();
  FKohdeSarake.assign(static_cast<size_t>(FJaksot.Count()), -1);
  // The no-period entry goes into the following period's column; when no
  // period follows it keeps a column of its own rather than lose its hours.
  for (int i = 0; i < FJaksot.Count(); ++i) {
    auto* j = static_cast<TJakso*>(FJaksot.Items(i));
    const bool seuraavalle = !j && FJaksottamattomatJaksolle && i + 1 < FJaksot.Count();
    if (seuraavalle) continue;
    FKohdeSarake[static_cast<size_t>(i)] = static_cast<int>(FSarakeJaksot.size());
    FSarakeJaksot.push_back(j);
  }
  // Goes backwards so that the next entry's column is already settled; several entries without a
  // period in a row then end up in the same column.
  for (int i = FJaksot.Count() - 1; i >= 0; --i)
    if (FKohdeSarake[static_cast<size_t>(i)] < 0 && i + 1 < FJaksot.Count())
      FKohdeSarake[static_cast<size_t>(i)] = FKohdeSarake[static_cast<size_t>(i) + 1];
  const size_t n = FSarakeJaksot.size();
  // The sums are sized by columns and not by FJaksot, since merged entries share one sum.
  FJaksoSummat.assign(n, TTuntimaaraJako());
  FJaksoVali.assign(n, TTuntimaaraJako());
  FEdJaksot.assign(n, TTuntimaaraJako());
}

QString TVakriJaksoTyosuunnitelmaTuloste::JaksonOtsikko(int k) const {
  TJakso* j = FSarakeJaksot[static_cast<size_t>(k)];
  if (!j) return QStringLiteral("-");
  return j->Caption().isEmpty() ? j->PvmCaption() : j->Caption();
}

// Finds or makes the cell and widens the grid when needed, without touching FRivi or FSarake. An
// existing cell comes back with its contents, which lets a merged row be written over. The main
// grid must exist, which TulostaRunko checks first.
TTulostusCell* TVakriJaksoTyosuunnitelmaTuloste::Solu(int Rivi, int Sarake) {
  TTulostusGrid* g = MainGrid();
  if (g->ColCount() < Sarake + 1) g->SetColCount(Sarake + 1);
  TTulostusCell* c = g->FindCell(Rivi, Sarake, 0);
  return c ? c : g->CreateCell(Rivi, Sarake, 0);
}

void TVakriJaksoTyosuunnitelmaTuloste::TulostaJaksoOtsikot() {
  using S = TTyosuunnitelmaSarake;
  const int r = FRivi;
  const int n = JaksoLkm();
  // The headings take two rows. The descriptive columns have theirs on the lower one, so FRivi is
  // moved there before TulostaOtsikkoSolu writes them.
  FRivi = r + 1;
  FSarake = 0;
  for (S s : KuvausSarakkeet()) TulostaOtsikkoSolu(s);
  const int koko = std::max(1, MainGrid()->DefaultFont()->Size() - 1);
  auto alaSolu = [&](int Sarake, const QString& Teksti, TVirtualColor Vari) {
    TTulostusCell* c = Solu(r + 1, Sarake);
    c->SetText(Teksti);
    c->SetHorizAlign(haCenter);
    c->SetBold(true);
    c->SetBorderBits(4);
    c->SetBackColor(Vari);
    c->Font()->SetSize(koko);
  };
  if (FJarjestaJaksoittain) {
    for (int k = 0; k < n; ++k) {
      TTulostusCell* c = Solu(r, JaksoSarake(k, false));
      c->SetText(JaksonOtsikko(k));
      c->SetColspan(2);
      c->SetHorizAlign(haCenter);
      c->SetBold(true);
      alaSolu(JaksoSarake(k, false), LocText(9987, QStringLiteral("Opetus")), JtsOpetusVari);
      alaSolu(JaksoSarake(k, true), LocText(9988, QStringLiteral("Muu")), JtsMuuVari);
    }
  } else if (n > 0) {
    // Each block starts at the first period's column of its kind and spans n columns, which fits
    // only the layout grouped by kind.
    const struct {
      int Sarake;
      QString Teksti;
      TVirtualColor Vari;
    } lohkot[] = {{FEka, LocText(2853, QStringLiteral("Opetustyö")), JtsOpetusVari},
                  {FEka + n, LocText(3454, QStringLiteral("Muu työ")), JtsMuuVari}};
    for (const auto& l : lohkot) {
      TTulostusCell* c = Solu(r, l.Sarake);
      c->SetText(l.Teksti);
      c->SetColspan(n);
      c->SetHorizAlign(haCenter);
      c->SetBold(true);
      c->SetBackColor(l.Vari);
    }
    for (int k = 0; k < n; ++k) {
      alaSolu(JaksoSarake(k, false), JaksonOtsikko(k), JtsOpetusVari);
      alaSolu(JaksoSarake(k, true), JaksonOtsikko(k), JtsMuuVari);
    }
  }
  // The period headings were placed by index and did not move FSarake, so it is set past them:
  // FEka = 4 and three periods give 10.
  FSarake = FEka + 2 * n;
  for (S s : LoppuSarakkeet()) TulostaOtsikkoSolu(s);
  FRivi = r + 2;
  FSarake = 0;
}

void TVakriJaksoTyosuunnitelmaTuloste::TulostaJaksoKetjut(const std::vector<TPalkkiKetju*>& Ketjut) {
  // Shading is counted from here, so each section begins with a shaded row.
  FOsionEkaRivi = FRivi;
  for (TPalkkiKetju* k : Ketjut) TulostaJaksoKetjuRivi(k);
}

// Prints the chain on a row of its own, or joins it to the last printed row when both have the
// same identifier. The sums per period are added to before the checks that can end the method
// without printing.
void TVakriJaksoTyosuunnitelmaTuloste::TulostaJaksoKetjuRivi(TPalkkiKetju* Ketju) {
  const int n = JaksoLkm();
  auto jaot = std::make_unique<TJaot>(static_cast<size_t>(n));
  auto koko = std::make_unique<TTuntimaaraJako>();
  for (int i = 0; i < FJaksot.Count(); ++i) {
    const int k = FKohdeSarake[static_cast<size_t>(i)];
    std::unique_ptr<TTuntimaaraJako> j = LaskeTuntimaara(Ketju, static_cast<TJakso*>(FJaksot.Items(i)));
    // A period without contact time adds nothing to the row or to the sums.
    if (k < 0 || !(j->Kontakti() > 0)) continue;
    (*jaot)[static_cast<size_t>(k)].Add(j.get());
    FJaksoSummat[static_cast<size_t>(k)].Add(j.get());
    koko->Add(j.get());
  }
  auto rivi = std::make_unique<TKetjuTulostusRivi>(FOpettaja, Ketju, &FJaksot, koko.get(), HakuPvm());
  TKetjuTulostusRivi* r = rivi.get();
  // The list takes over the pointer but the object stays where it is, so r remains usable after
  // the move.
  FRivit.push_back(std::move(rivi));
  if (!SyotaLaskijat(Ketju, r, koko.get())) return;
  if (Ketju->LasketaanTyomaariin() && koko->Yhteensa() == 0) return;
  const uint32_t tunniste = RivinTunniste(r);
  // The same row is printed again with the hours of both. As the previous figures already hold the
  // earlier merges, three alike chains of 60 minutes print 60, then 120, then 180 on one row.
  if (FEdRivi && tunniste == FEdTunniste) {
    --FRivi;
    r->Add(FEdRivi);
    koko->Add(FEdJako);
    for (int k = 0; k < n && FEdRivinJaot; ++k) (*jaot)[static_cast<size_t>(k)].Add(&(*FEdRivinJaot)[static_cast<size_t>(k)]);
  }
  // What the next chain is compared with. The objects stay alive because their owners are moved to
  // lists at the end of the method. A chain that returned above does not change these, so the
  // comparison is with the last row printed.
  FEdTunniste = tunniste;
  FEdRivi = r;
  FEdJako = koko.get();
  FEdRivinJaot = jaot.get();
  // Counted after the possible step back, so a merged row keeps its shade.
  const TVirtualColor tausta = Varjosta() && (FRivi - FOsionEkaRivi) % 2 == 0 ? JtsVarjo : JtsValkoinen;
  const TVirtualColor teksti = r->IsVoimassaoleva() ? 0x000000 : 0xA5A5A5;
  using S = TTyosuunnitelmaSarake;
  FSarake = 0;
  for (S s : KuvausSarakkeet()) TulostaKuvausSolu(s, r, koko.get(), tausta, teksti);
  for (int k = 0; k < n; ++k)
    for (bool muu : {false, true}) {
      const int sarake = JaksoSarake(k, muu);
      TTulostusCell* c = Solu(FRivi, sarake);
      const TTuntimaaraJako& j = (*jaot)[static_cast<size_t>(k)];
      const int m = muu ? j.MuuTyo() : j.Opetus();
      c->SetText(m > 0 ? MinuutitTekstina(m) : QString());
      c->SetHorizAlign(haRight);
      c->Font()->SetColor(teksti);
      TColor vari = tausta;
      // A row without any hours keeps the plain row background. Otherwise the colour of the kind
      // is scaled on shaded rows, and once more in every other column from FEka; when grouped by
      // period those are the columns of other work.
      if (koko->Yhteensa() != 0) {
        const TColor laji = muu ? JtsMuuVari : JtsOpetusVari;
        vari = tausta == JtsValkoinen ? laji : SkaalaaVari(laji, 90);
        if ((sarake - FEka) % 2 == 1) vari = SkaalaaVari(vari, 95);
      }
      c->SetBackColor(vari);
    }
  FSarake = FEka + 2 * n;
  for (S s : LoppuSarakkeet()) {
    if (s == S::Jaksotettu)
      TulostaMaaraSolu(koko->Jaksotettu(), tausta, teksti);
    else if (s == S::Sijoitettu)
      TulostaMaaraSolu(koko->Sijoitettu(), tausta, teksti);
    else if (s == S::Kontakti)
      TulostaMaaraSolu(koko->Kontakti(), tausta, teksti);
    else
      TulostaKuvausSolu(s, r, koko.get(), tausta, teksti);
  }
  // Ownership is handed over last, since koko and jaot are null after the move and are read up to
  // here.
  FJaot.push_back(std::move(koko));
  FRivienJaot.push_back(std::move(jaot));
  ++FRivi;
}

// Prints Nyt minus Ennen: 900 minutes now and 600 before give 300. NytJ and EnnenJ do the same for
// each period. A text makes the line a bold total with a breakdown below it; without one it is a
// subtotal followed by a spacer.
void TVakriJaksoTyosuunnitelmaTuloste::TulostaJaksoSummaRivi(double Arvo, const TTuntimaaraJako* Nyt,
                                                             const TTuntimaaraJako* Ennen, const TJaot& NytJ,
                                                             const TJaot& EnnenJ, const QString& Teksti) {
  // With nothing positive to show, no row is used and FRivi stays.
  if (!(Arvo + (Nyt->Yhteensa() - Ennen->Yhteensa()) > 0)) return;
  const bool lihava = !Teksti.isEmpty();
  const int n = JaksoLkm();
  FSarake = 0;
  auto solu = [&](TTulostusCell* c, const QString& t, bool Oikea) {
    c->SetBorderBits(1);
    c->SetVertAlign(vaTop);
    c->SetText(t);
    if (Oikea) c->SetHorizAlign(haRight);
    if (lihava && !t.isEmpty()) c->SetBold(true);
    return c;
  };
  using S = TTyosuunnitelmaSarake;
  solu(SeuraavaSolu(), Teksti, false);
  // The text has taken the first cell. With TALaji, TAMoodi, Ryhma and Kesto the cells are the
  // text, two empty ones and the value, so Kesto lands in its own column. This holds as long as
  // only TALaji and TAMoodi can come before Ryhma, as the second loop skips just those three.
  for (S s : KuvausSarakkeet()) {
    if (s == S::Ryhma) break;
    solu(SeuraavaSolu(), QString(), false);
  }
  for (S s : KuvausSarakkeet()) {
    if (s == S::TALaji || s == S::TAMoodi || s == S::Ryhma) continue;
    if (s == S::Kesto)
      solu(SeuraavaSolu(), Arvo > 0 ? FormatFloat(QStringLiteral("0.##"), Arvo) : QString(), true);
    else
      solu(SeuraavaSolu(), QString(), false);
  }
  // Decided for the whole line: if it has any teaching, the teaching column is coloured in every
  // period, also where the period's own figure is blank. Other work follows the same rule.
  const bool opetusta = Nyt->Opetus() - Ennen->Opetus() >= 1;
  const bool muuta = Nyt->MuuTyo() - Ennen->MuuTyo() >= 1;
  for (int k = 0; k < n; ++k) {
    const TTuntimaaraJako& a = NytJ[static_cast<size_t>(k)];
    const TTuntimaaraJako& b = EnnenJ[static_cast<size_t>(k)];
    TTulostusCell* c = solu(Solu(FRivi, JaksoSarake(k, false)), QString(), true);
    if (opetusta) {
      const int m = a.Opetus() - b.Opetus();
      solu(c, m > 0 ? MinuutitTekstina(m) : QString(), true)->SetBackColor(JtsOpetusVari);
    }
    c = solu(Solu(FRivi, JaksoSarake(k, true)), QString(), true);
    if (muuta) {
      const int m = a.MuuTyo() - b.MuuTyo();
      solu(c, m > 0 ? MinuutitTekstina(m) : QString(), true)->SetBackColor(JtsMuuVari);
    }
  }
  FSarake = FEka + 2 * n;
  for (S s : LoppuSarakkeet()) {
    // -1 stays for a closing column that has no sum here. Its cell is empty and not right-aligned,
    // while a difference of 0 is empty but right-aligned.
    int m = -1;
    if (s == S::Jaksotettu) m = Nyt->Jaksotettu() - Ennen->Jaksotettu();
    if (s == S::Sijoitettu) m = Nyt->Sijoitettu() - Ennen->Sijoitettu();
    if (s == S::Kontakti) m = Nyt->Kontakti() - Ennen->Kontakti();
    solu(SeuraavaSolu(), m > 0 ? MinuutitTekstina(m) : QString(), m >= 0);
  }
  ++FRivi;
  if (!lihava) {
    LisaaRivi(FRivi, 500);
    return;
  }
  // The total line's per-period breakdown: two rows, kept even when empty.
  const int r1 = FRivi, r2 = FRivi + 1;
  FRivi += 2;
  // Sets a fixed height for the caption row, so automatic height is turned off first. It is called
  // only after a caption has been written, so a breakdown without hours leaves the height alone.
  auto korkeus = [&](double Kerroin) {
    if (!MainGrid()->FindCell(r1, 0, 0)) MainGrid()->CreateCell(r1, 0, 0);
    TTulostusRow* rivi = MainGrid()->FindRow(r1);
    rivi->SetAutoHeight(false);
    rivi->SetHeight(TekstinKorkeusMm(Kerroin));
  };
  // Each period with hours gets its caption above and its teaching and other work together below,
  // over both of its columns.
  if (FJarjestaJaksoittain) {
    for (int k = 0; k < n; ++k) {
      const int ero = NytJ[static_cast<size_t>(k)].Yhteensa() - EnnenJ[static_cast<size_t>(k)].Yhteensa();
      if (ero <= 0) continue;
      TTulostusCell* c = Solu(r1, JaksoSarake(k, false));
      c->SetText(JaksonOtsikko(k));
      c->SetColspan(2);
      c->SetBold(true);
      c->SetHorizAlign(haRight);
      c->SetVertAlign(vaBottom);
      korkeus(2.0);
      c = Solu(r2, JaksoSarake(k, false));
      c->SetText(MinuutitToStr(ero, false));
      c->SetColspan(2);
      c->SetBold(true);
      c->SetHorizAlign(haRight);
    }
  } else if (n >= 2) {
    // Needs at least two periods, because with one these sums would repeat the figures of the
    // total line above.
    const struct {
      bool Muu;
      int Ero;
      QString Teksti;
      TVirtualColor Vari;
    } lohkot[] = {{false, Nyt->Opetus() - Ennen->Opetus(), LocText(2853, QStringLiteral("Opetustyö")), JtsOpetusVari},
                  {true, Nyt->MuuTyo() - Ennen->MuuTyo(), LocText(3454, QStringLiteral("Muu työ")), JtsMuuVari}};
    for (const auto& l : lohkot) {
      if (l.Ero <= 0) continue;
      TTulostusCell* c = Solu(r1, JaksoSarake(0, l.Muu));
      c->SetText(l.Teksti);
      c->SetColspan(n);
      c->SetBackColor(l.Vari);
      c->SetBold(true);
      c->SetHorizAlign(haRight);
      c->SetVertAlign(vaBottom);
      korkeus(1.5);
      c = Solu(r2, JaksoSarake(0, l.Muu));
      c->SetText(MinuutitToStr(l.Ero, false));
      c->SetColspan(n);
      c->SetBackColor(l.Vari);
      c->SetBold(true);
      c->SetHorizAlign(haRight);
    }
  }
}

void TVakriJaksoTyosuunnitelmaTuloste::VapautaRunko(TSafeTList* Ketjut) {
  TVakriTyosuunnitelmaTuloste::VapautaRunko(Ketjut);
  FRivienJaot.clear();
  // This points to an object owned by the list just cleared, so it must not be left set.
  FEdRivinJaot = nullptr;
}

void TVakriJaksoTyosuunnitelmaTuloste::TulostaRunko() {
  AloitaRunko();
  FEdRivinJaot = nullptr;
  TTuntimaaraJako valiSumma;
  double valiVvt = 0;
  // Must come before n is used, as the column indices below refer to the lists built here. It also
  // sets the saved and running period sums to zero.
  AlustaJaksoSarakkeet();
  const int n = JaksoLkm();
  TTulostusGrid* g = MainGrid();
  if (!g || !Koulu() || !FOpettaja) return;
  g->SetColCount(2 * n + 14);
  g->SetHorizMargin(125);
  std::unique_ptr<TSafeTList> ketjut = KeraaSivunKetjut();
  // The periods start right after the descriptive columns. JaksoSarake reads FEka, so it is set
  // before any heading is printed.
  FEka = static_cast<int>(KuvausSarakkeet().size());
  // Releases the chains on every return after this point. It is declared after ketjut, so the list
  // still exists when it runs.
  struct Vapauta {
    TSafeTList* Lista;
    TVakriJaksoTyosuunnitelmaTuloste* R;
    ~Vapauta() { R->VapautaRunko(Lista); }
  } vapauta{ketjut.get(), this};
  if (ketjut->Count() == 0) return;
  TulostaJaksoOtsikot();
  std::vector<TPalkkiKetju*> osiot[4];
  JaaOsioihin(*ketjut, osiot);
  if (!osiot[0].empty()) TulostaJaksoKetjut(osiot[0]);
  const QString muut = LocText(194, QStringLiteral("Muut tehtävät"));
  if (!osiot[1].empty()) {
    // FRivi is still 2, the first row below the headings, when the first section printed no rows.
    // Then the heading of the group column gets this text and no title row or subtotal is needed.
    if (FRivi == 2) {
      if (TTulostusCell* c = g->FindCell(1, RyhmaSarake(), 0)) c->SetText(muut);
    } else {
      // The saved sums are still zero here, so this is the whole sum of the first section.
      TulostaJaksoSummaRivi(FSummaVvt, Yhteensa(), &valiSumma, FJaksoSummat, FJaksoVali, QString());
      // Saved only after the subtotal above, so that the next subtotal holds just the second
      // section. If that one stands alone, the saved values stay zero and its subtotal is its full
      // sum.
      valiSumma.Kloonaa(Yhteensa());
      valiVvt = FSummaVvt;
      FJaksoVali = FJaksoSummat;
      TTulostusCell* c = Solu(FRivi, RyhmaSarake());
      c->SetColspan(std::max(1, FEka));
      c->SetBold(true);
      c->SetText(muut);
      ++FRivi;
    }
    TulostaJaksoKetjut(osiot[1]);
    TulostaJaksoSummaRivi(FSummaVvt - valiVvt, Yhteensa(), &valiSumma, FJaksoSummat, FJaksoVali, QString());
  }
  // Back to zero, so that the total line covers both sections instead of the last one.
  valiSumma.Clear();
  FJaksoVali.assign(static_cast<size_t>(n), TTuntimaaraJako());
  // Printed before the remaining sections, so their hours are not part of this total even though
  // printing them still adds to the same sums.
  TulostaJaksoSummaRivi(FSummaVvt, Yhteensa(), &valiSumma, FJaksoSummat, FJaksoVali,
                        LocText(24, QStringLiteral("Yhteensä")));
  if (!osiot[2].empty()) {
    LisaaRivi(FRivi, 500);
    TTulostusCell* c = Solu(FRivi, RyhmaSarake());
    c->SetColspan(5);
    c->SetBold(true);
    c->SetText(LocText(11806, QStringLiteral("Muut tunnit")));
    ++FRivi;
    TulostaJaksoKetjut(osiot[2]);
  }
  if (!osiot[3].empty()) TulostaJaksoKetjut(osiot[3]);
}
