/*
 * Prints a report definition for a list of cards. SetTulosteKortti loads the definition and the
 * parts chained to it, the card list comes from SetTulostettavatKortit or HaeEsiHaku, and Tulosta
 * then drives the work. TulostaMaaritys sends the grids to the server and passes the values that
 * come back to RakennaGrid, which lays them out on FTaulu. FTuloste points to the definition in
 * hand and is moved to the chained parts and back while a chain is printed. The column and shading
 * fields belong to the grid being built, so RakennaGrid sets them afresh.
 */
#include "registry/reporteditor/TulostusTulostusEditorista.h"

#include <QtEndian>
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/Juppari.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Imaging.h"
#include "platform/Streams.h"
#include "print/TulostusPicture.h"
#include "print/TulostusTauluCanvas.h"
#include "print/VirtualFont.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/search/HakuriviParser.h"
#include "session/CliTul.h"
#include "session/Hakukutsu.h"
#include "session/SelkarRequests.h"
#include "session/SkCliTalk.h"

namespace {

// EsiHakuRivi puts this between the split value and the sort value, and HaeEsiHaku cuts the names
// of the hits at it, so both must use the same mark.
const QString kErotin = QStringLiteral("<-!->");
constexpr TVirtualColor kVarjostusVari = 16772044;

int16_t Sana(const QByteArray& D, int Pos) { return qFromLittleEndian<int16_t>(D.constData() + Pos); }

// Restores the printer's definition and card list on every way out.
class TKetjunPalautus {
 public:
  // Holds references to the printer's members and copies of their old values. Guards may be
  // nested: the inner one in TulostaKetju puts back a one-card list, the outer one in
  // TulostaKetjuKorteittain the whole list.
  TKetjunPalautus(TTulosteFile*& Tuloste, TIntegerArray& Kortit)
      : FTuloste(Tuloste), FKortit(Kortit), FVanhaTuloste(Tuloste), FVanhatKortit(Kortit) {}
  ~TKetjunPalautus() {
    FTuloste = FVanhaTuloste;
    FKortit = FVanhatKortit;
  }
  TKetjunPalautus(const TKetjunPalautus&) = delete;
  TKetjunPalautus& operator=(const TKetjunPalautus&) = delete;

 private:
  TTulosteFile*& FTuloste;
  TIntegerArray& FKortit;
  TTulosteFile* FVanhaTuloste;
  TIntegerArray FVanhatKortit;
};

// Name, kind, number and the definition of a definition card.
void LataaKortista(TRekKortti& Kortti, TTulosteFile& Tuloste) {
  Tuloste.SetTulosteNimi(Kortti.GetText(2));
  Tuloste.SetLaji(Kortti.GetText(3).toLower());
  Tuloste.SetTulosteNumero(Kortti.kortti());
  Tuloste.LoadTuloste(Kortti.GetText(100));
}

}  // namespace

// Gives nullptr for a null TulKanta, a number below 1, and a card that cannot be read or is empty,
// so callers have one test to make.
std::unique_ptr<TRekKortti> HaeTulosteKortti(TKanta* TulKanta, int32_t Numero) {
  if (!TulKanta || Numero <= 0) return nullptr;
  std::unique_ptr<TRekKortti> kortti = TulKanta->RekKorttiCreate();
  if (!kortti || !kortti->Read(Numero) || kortti->Empty()) return nullptr;
  return kortti;
}

bool LueTulosteKortti(TKanta* TulKanta, int32_t Numero, TTulosteFile& Tuloste) {
  std::unique_ptr<TRekKortti> kortti = HaeTulosteKortti(TulKanta, Numero);
  if (!kortti) return false;
  LataaKortista(*kortti, Tuloste);
  return true;
}

TTulostusEditoriTulostaja::TTulostusEditoriTulostaja(TKanta* Kanta, TTulostusTauluCanvas* Taulu)
    : FOmaTuloste(std::make_unique<TTulosteFile>()), FTuloste(FOmaTuloste.get()), FKanta(Kanta), FTaulu(Taulu) {
  if (FTaulu) {
    FTaulu->SetKanta(Kanta);
    FTaulu->SetSkaalaa(EiSkaalausta);
  }
}

TTulostusEditoriTulostaja::~TTulostusEditoriTulostaja() {
  // The printout's grids point to pictures that the definitions own, so they are freed here,
  // before the members that hold the definitions go.
  if (FTaulu) {
    FTaulu->Clear();
    FTaulu->FreeTulostusGrids();
  }
}

void TTulostusEditoriTulostaja::Clear() {
  if (FTaulu) FTaulu->Clear();
  FOverrideKurssi = 0;
}

void TTulostusEditoriTulostaja::SetTulosteKortti(TRekKortti* Kortti) {
  FKetjut.clear();
  if (!Kortti) return;
  TTulosteFile& t = *FTuloste;
  LataaKortista(*Kortti, t);
  // From here on the order matters: loading the definition has replaced the link list and reset
  // these settings, so values set earlier would be lost.
  t.KetjuTulosteet()->SetData(Kortti->Get(25));
  t.SetOikeusVainRyhma(Kortti->GetLink(21));
  t.SetEiRyhmaaTulArk(Kortti->GetBoolean(22));
  t.SetOikeusKaikkiKoulut(Kortti->GetBoolean(20));
  t.SetSalliAllekirjoitus(Kortti->GetBoolean(26));
  t.SetSalliSuomiFiViesti(Kortti->GetBoolean(27) && Kortti->kortti() > 0);
  t.SetTulKouluIdx(Kortti->Get(15).isEmpty() ? -1 : Kortti->GetLink(15));
  if (FTaulu) {
    FTaulu->SetTulosteNumero(t.TulosteNumero());
    FTaulu->SetTulosteNimi(t.TulosteNimi());
    if (!t.EiRyhmaaTulArk()) FTaulu->SetTulosteRyhma(t.OikeusVainRyhma());
  }
  auto* tulKanta = dynamic_cast<TKanta*>(Kortti->Kanta());
  const TLinkMulti* ketju = t.KetjuTulosteet();
  // Rows count from 1. Links to cards that cannot be read are skipped and the rest keep their
  // order. The parts' own chains are not followed, since LataaKortista does not read field 25.
  for (int32_t r = 1; r <= ketju->Count(); ++r) {
    std::unique_ptr<TRekKortti> k = HaeTulosteKortti(tulKanta, ketju->GetRivi(r));
    if (!k) continue;
    auto osa = std::make_unique<TTulosteFile>();
    LataaKortista(*k, *osa);
    FKetjut.push_back(std::move(osa));
  }
}

void TTulostusEditoriTulostaja::SetTulostettavatKortit(const TIntegerArray& Kortit) {
  FKorttiLista = Kortit;
  FTuloste->SetEsiHakuOn(true);
}

// Builds the search line and the sort order. With kind 1 and the condition X the line is K1=%B0%
// AND (X). With split value S and order -N the order becomes -S&"<-!->"&N: a leading minus moves
// to the front, a leading star is dropped.
void TTulostusEditoriTulostaja::EsiHakuRivi(QString& HakuRivi, QString& Jarjestys) const {
  const TTulosteFile& t = *FTuloste;
  HakuRivi.clear();
  if (t.EsiHakuArk() == 1) HakuRivi = QStringLiteral("K1=%B0%");
  if (t.EsiHakuArk() == 2) HakuRivi = QStringLiteral("K1=%B1%");
  if (!t.EsiHakuMaar().isEmpty())
    HakuRivi = HakuRivi.isEmpty() ? t.EsiHakuMaar() : HakuRivi + QStringLiteral(" AND (") + t.EsiHakuMaar() + u')';
  Jarjestys = t.EsiHakuJarj();
  if (t.EsiHakuKatko().isEmpty()) return;
  if (Jarjestys.isEmpty()) {
    Jarjestys = t.EsiHakuKatko();
    return;
  }
  QString miinus;
  if (Jarjestys.startsWith(u'*')) {
    Jarjestys.remove(0, 1);
  } else if (Jarjestys.startsWith(u'-')) {
    Jarjestys.remove(0, 1);
    miinus = QStringLiteral("-");
  }
  Jarjestys = miinus + t.EsiHakuKatko() + QStringLiteral("&\"") + kErotin + QStringLiteral("\"&") + Jarjestys;
}

void TTulostusEditoriTulostaja::HaeEsiHaku() {
  if (!FTuloste->EsiHakuOn()) return;
  QString rivi;
  QString jarjestys;
  EsiHakuRivi(rivi, jarjestys);
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) throw EInvalidOperation(QStringLiteral("HaeEsiHaku: no registry session"));
  TPikaHakuOsumat osumat;
  talk->HaeHaku(FKanta ? FKanta->Nimi() : QString(), rivi, jarjestys, osumat);
  FKorttiLista.clear();
  QString ryhma;
  for (size_t i = 0; i < osumat.size(); ++i) {
    const qsizetype p = osumat[i].Nimi.indexOf(kErotin);
    const QString r = p < 0 ? QString() : osumat[i].Nimi.left(p);
    // A -1 parts neighbouring cards whose split values differ: hits 5, 7 and 9 named A<-!->x,
    // A<-!->y and B<-!->z give 5, 7, -1, 9. This relies on the hits coming in the order of the
    // split value.
    if (i > 0 && r != ryhma) FKorttiLista.push_back(-1);
    ryhma = r;
    FKorttiLista.push_back(osumat[i].Numero);
  }
}

QByteArray TTulostusEditoriTulostaja::GridServerille(TTulostusSelkarGrid* Grid) const {
  Grid->PoistaTyhjatSolut();
  TRekKortti kortti;
  TCliTulGrid tulGrid;
  QString tyypit;
  int32_t saanto = 0;
  bool historia = false;
  for (int i = 0; i < Grid->Cells()->Count(); ++i) {
    auto* c = dynamic_cast<TTulostusSelkarCell*>(Grid->CellItem(i));
    if (!c) continue;
    if (c->Index() == 0) {
      // Types, rule and history are taken from the cell with index 0 and sent with its variants
      // too, so a cell must come before its variants in the list.
      tyypit = c->TyypitAsText();
      saanto = c->SuorKasittely();
      historia = c->TulostaHistoria();
    }
    const bool mukaan =
        !c->IsEmpty() || c->Index() > 0 || Grid->FindCell(c->RowNumber(), c->ColNumber(), 1) != nullptr;
    if (!mukaan) continue;
    TCliTulCell solu;
    solu.SetRow(c->RowNumber());
    solu.SetCol(c->ColNumber());
    solu.SetEhto(c->EhtoMaaritys());
    solu.SetTeksti(c->Text());
    solu.SetTieto(c->MaaritysServerille());
    solu.SetKurssityypit(tyypit);
    solu.SetSuorKasittely(saanto);
    solu.SetTulostaHistoria(historia);
    kortti.AddNew(tulGrid.MakeCellMaaritys(&solu));
  }
  return kortti.Data();
}

// Returns false when the parser was cancelled; the request has then not been sent and nothing has
// been built.
bool TTulostusEditoriTulostaja::TulostaMaaritys() {
  TTulosteFile& t = *FTuloste;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) throw EInvalidOperation(QStringLiteral("TulostaMaaritys: no registry session"));
  const QString kantaNimi = FKanta ? FKanta->Nimi() : QString();
  const bool luettelo = t.LuetteloTuloste();
  TTulostusRequest req(kantaNimi);
  req.SetLuettelomuotoinen(luettelo);
  req.SetOverrideKurssi(FOverrideKurssi);
  req.SetTulostusehto(t.TulostusEhto());
  req.SetTulosteKorttiNum(t.TulosteNumero());
  req.SetTulosteNimi(t.TulosteNimi());

  // The number tells which grid an answer belongs to: headers are 1..3, footers 4..6 and body
  // grids 7 and up by their place in Grids(), so the third body grid is 9 even if the second is
  // left out. The loop over the results below turns the numbers back in the same way.
  std::vector<std::pair<int, TTulostusSelkarGrid*>> gridit;
  for (int i = 0; i < 3; ++i)
    if (TTulostusSelkarGrid* h = t.GetHeader(i); h && (luettelo || h->InUse())) gridit.push_back({i + 1, h});
  for (size_t i = 0; i < t.Grids().size(); ++i) {
    TTulostusSelkarGrid* g = t.Grids()[i];
    if (luettelo ? g->Luettelo() : g->InUse()) gridit.push_back({7 + static_cast<int>(i), g});
  }
  for (int i = 0; i < 3; ++i)
    if (TTulostusSelkarGrid* f = t.GetFooter(i); f && (luettelo || f->InUse())) gridit.push_back({i + 4, f});

  TCustomHakuriviParser* parser = talk->HakuriviParser();
  for (const auto& [idx, g] : gridit) {
    QByteArray data = GridServerille(g);
    if (parser) {
      data = parser->ParseTulHakurivi(kantaNimi, data, false, g->TulostusTyyppi());
      if (parser->Cancelled()) {
        parser->Clear();
        return false;
      }
    }
    req.AddGrid(idx, g->TulostusTyyppi(), data);
  }
  if (parser) parser->Clear();
  req.SetTulostettavatKortit(FKorttiLista);
  talk->Request(&req);

  for (int32_t i = 0; i < req.TulosCount(); ++i) {
    TTulostusRequestTulos* tulos = req.GetTulosIdx(i);
    FTaulu->SetTulostusTyoIdx(i);
    // Set before the grids are built, because HenkiloKuva reads the card from here.
    FTaulu->SetTunnistusIdx(tulos->Kortti());
    for (int32_t j = 0; j < tulos->Count(); ++j) {
      const int32_t idx = tulos->GetGridIdx(j);
      TTulostusSelkarGrid* maaritys = nullptr;
      if (idx >= 1 && idx <= 3)
        maaritys = t.GetHeader(idx - 1);
      else if (idx >= 4 && idx <= 6)
        maaritys = t.GetFooter(idx - 4);
      else if (idx >= 7 && idx - 7 < static_cast<int32_t>(t.Grids().size()))
        maaritys = t.Grids()[static_cast<size_t>(idx - 7)];
      if (maaritys) RakennaGrid(idx, maaritys, tulos->GetGridData(j));
    }
    // Closes a part between results and not after the last one, which the caller closes: three
    // results give two calls here. List parts of a chain are not closed in between.
    if (i < req.TulosCount() - 1 && !(luettelo && FTuloste != FOmaTuloste.get())) OsaValmis();
  }
  return true;
}

void TTulostusEditoriTulostaja::Tulosta() {
  if (!FTaulu) return;
  AlustaTulostus();
  FTaulu->SetLuettelo(FTuloste->LuetteloTuloste());
  FTaulu->ShowForm();
  const TTulostusKohde kohde = FTaulu->TulostusKohde();
  if (kohde == Hylkaa) return;
  // The wait indicator goes also when building or printing raises.
  if (TVuzir* v = VuzirJuppari()) v->SetCaption(LocText(3951, QStringLiteral("Tulostetaan...")));
  TVuzirNaytto odotusVuzir;
  TCursorScope odotus;
  // With a chain, its parts are printed and the grids of the head definition are not. The two PDF
  // targets get the chain card by card, the others get a part for the whole card list at a time.
  if (FKetjut.empty()) {
    if (TulostaMaaritys()) TulostusValmis(true);
  } else if (kohde == SMTPPdf || kohde == SuomiFiPdf) {
    TulostaKetjuKorteittain();
  } else {
    TulostaKetju(true);
  }
}

// Prints the parts in order; the guard puts FTuloste back also on cancelling or an exception.
// Lopeta is passed on after the last part. An empty chain returns true without doing anything.
bool TTulostusEditoriTulostaja::TulostaKetju(bool Lopeta) {
  TKetjunPalautus palautus(FTuloste, FKorttiLista);
  int osat = 0;
  for (size_t i = 0; i < FKetjut.size(); ++i) {
    FTuloste = FKetjut[i].get();
    FTaulu->SetAllEmpty(true);
    FTaulu->SetKetjuIdx(osat);
    if (!TulostaMaaritys()) return false;
    // A part that printed nothing does not use up a number: with the second of three parts empty,
    // the indexes are 0, 1 and 1.
    if (!FTaulu->AllEmpty()) ++osat;
    if (i + 1 == FKetjut.size())
      TulostusValmis(Lopeta);
    else
      OsaValmis();
  }
  return true;
}

void TTulostusEditoriTulostaja::TulostaKetjuKorteittain() {
  FTaulu->SetSplitFiles(false);
  TKetjunPalautus palautus(FTuloste, FKorttiLista);
  // A copy, because the loop overwrites FKorttiLista with one card at a time.
  const TIntegerArray kortit = FKorttiLista;
  for (int32_t k : kortit) {
    FKorttiLista = {k};
    Clear();
    if (!TulostaKetju(false)) return;
  }
  LahetysValmis();
}

// Screen pixels to hundredths of a millimetre: 96 pixels give 2540 at 96 per inch and 2032 at 120.
// A resolution that is not set counts as 96.
int TTulostusEditoriTulostaja::Mm(int V) const {
  const int dpi = FScreenResolution > 0 ? FScreenResolution : 96;
  return static_cast<int>(Round(static_cast<double>(V) * 2540.0 / dpi));
}

// Keeps FSarakkeet sorted by Left and free of duplicates, which the binary searches here and in
// SarakeNumero need. The number stays 0 until RakennaGrid numbers the finished list.
void TTulostusEditoriTulostaja::LisaaSarake(int Left) {
  auto it = std::lower_bound(FSarakkeet.begin(), FSarakkeet.end(), Left,
                             [](const TSarake& s, int l) { return s.Left < l; });
  if (it != FSarakkeet.end() && it->Left == Left) return;
  FSarakkeet.insert(it, TSarake{Left, 0});
}

int TTulostusEditoriTulostaja::SarakeNumero(int Left) const {
  auto it = std::lower_bound(FSarakkeet.begin(), FSarakkeet.end(), Left,
                             [](const TSarake& s, int l) { return s.Left < l; });
  return it != FSarakkeet.end() && it->Left == Left ? it->Numero : 0;
}

// Reads the server's records into cells sorted by printed row and column, and on the way gathers
// in FSarakkeet the edges that become the printout's columns. FRelativeRow must already be set for
// this grid.
std::vector<std::unique_ptr<TServerTulCell>> TTulostusEditoriTulostaja::LueServeriSolut(TTulostusSelkarGrid* Grid,
                                                                                      const QByteArray& Data) {
  FSarakkeet.clear();
  for (int c = 0; c < Grid->ColCount(); ++c) {
    const TTulostusCol* col = Grid->Column(c);
    LisaaSarake(col->Left());
    LisaaSarake(col->Left() + col->Width());
  }
  LisaaSarake(Grid->Width());

  std::vector<std::unique_ptr<TServerTulCell>> solut;
  if (Data.size() < TRekKorttiBase::HeaderSize) return solut;
  TRekKorttiBase kortti;
  kortti.SetData(Data);
  int ekaPaikka = -1;
  TTulostusCell* ekaSolu = nullptr;
  int rivi = -1;
  int siirto = 0;
  bool uusiRivi = false;
  TServerTulCell* edellinen = nullptr;
  const int viimeinenRivi = Grid->LastFilledRow();
  QByteArray d;
  for (int32_t n = kortti.GetFirst(d); n > 0; n = kortti.GetNext(d)) {
    if (d.size() < 4) continue;
    // A record starts with the source row; -1 there marks a control record whose text starts at
    // byte 4. CARD ends a card: its last cell is marked and a new row begins. CRLF moves the rows
    // after it down by one.
    const int lahde = Sana(d, 0);
    if (lahde == -1) {
      const QByteArray merkki = d.mid(4);
      if (merkki.contains("CARD")) {
        if (!solut.empty()) solut.back()->Viimeinen = true;
        uusiRivi = true;
      }
      if (merkki.contains("CRLF")) ++siirto;
      continue;
    }
    if (d.size() < 6) continue;
    auto s = std::make_unique<TServerTulCell>();
    s->SourceRow = lahde;
    s->Col = Sana(d, 2);
    s->Index = static_cast<uint8_t>(d[4]);
    s->Tyyppi = static_cast<uint8_t>(d[5]);
    s->SetTeksti(RawToStr(d.constData() + 6, d.size() - 6));
    // Here rows are counted from the values as they come. A new row starts when the source row
    // changes or when the column of its first cell comes round again: columns 0, 1, 0, 1 on one
    // source row give rows 0, 0, 1, 1.
    if (FRelativeRow) {
      if (ekaPaikka < 0 || (edellinen && edellinen->SourceRow != s->SourceRow)) {
        uusiRivi = ekaPaikka >= 0;
        ekaPaikka = Grid->FirstCell(s->SourceRow);
        ekaSolu = ekaPaikka >= 0 ? static_cast<TTulostusCell*>(Grid->CellItem(ekaPaikka)) : nullptr;
      }
      if (rivi == -1 || (ekaSolu && s->Col == ekaSolu->ColNumber())) uusiRivi = true;
      if (uusiRivi) ++rivi;
      s->Row = rivi + siirto;
    } else {
      // A source row smaller than the previous one means that the definition starts over: with
      // last filled row 2, source rows 0, 2, 0 become 0, 2, 3.
      if (edellinen && s->SourceRow < edellinen->SourceRow) siirto += viimeinenRivi + 1;
      s->Row = s->SourceRow + siirto;
    }
    const int row = s->Row;
    const int col = s->Col;
    auto it = std::upper_bound(solut.begin(), solut.end(), std::make_pair(row, col),
                               [](const std::pair<int, int>& k, const std::unique_ptr<TServerTulCell>& e) {
                                 return k.first < e->Row || (k.first == e->Row && k.second < e->Col);
                               });
    if (it != solut.begin() && (*(it - 1))->Row == row && (*(it - 1))->Col == col)
      s->Lkm = (*(it - 1))->Lkm + 1;
    const TTulostusCol* maarCol = Grid->FindCol(col);
    const int leveys = maarCol ? maarCol->Width() : 0;
    // Repeated values in one place go side by side: with left 50 and width 30 they start at 50, 80
    // and 110, and their starts and ends become column edges.
    s->Left = s->Lkm * leveys + (maarCol ? maarCol->Left() : 0);
    LisaaSarake(s->Left);
    LisaaSarake(s->Left + leveys);
    edellinen = s.get();
    uusiRivi = false;
    solut.insert(it, std::move(s));
  }
  if (!solut.empty()) solut.back()->Viimeinen = true;
  return solut;
}

// True when shading changes from card to card, false when it changes from row to row.
bool TTulostusEditoriTulostaja::VarjostusKorteittain(const TTulostusSelkarGrid* Grid) const {
  const bool useita = FKorttiLista.size() > 1;
  if (dynamic_cast<const TTulostusPkGrid*>(Grid)) return false;
  if (dynamic_cast<const TTulostusSuoritusGrid*>(Grid) || dynamic_cast<const TTulostusPoissaoloGrid*>(Grid) ||
      dynamic_cast<const TTulostusOpsiKurssiGrid*>(Grid))
    return useita;
  return true;
}

// Asking may change the state: in row mode the shade flips on the first call after FRiviSeuranta
// has changed, and further calls for the same row give the same answer. In card mode RakennaGrid
// does the flipping.
bool TTulostusEditoriTulostaja::Varjostus() {
  if (!FVarjostusKaytossa) return false;
  if (!FVarjostusKorteittain && FRiviSeuranta != FMuistettuRivi) {
    FVarjostusOn = !FVarjostusOn;
    FMuistettuRivi = FRiviSeuranta;
  }
  return FVarjostusOn;
}

void TTulostusEditoriTulostaja::KopioiTyyli(TTulostusCell* Solu, TTulostusSelkarCell* Maaritys) {
  bool omaTausta = false;
  if (Maaritys) {
    // Tells TaytaRivi that this place has been drawn, so that it does not draw an empty frame
    // there.
    Maaritys->SetTulostettu(true);
    if (Maaritys->CustomBackgroundColor()) {
      Solu->SetBackColor(Maaritys->BackgroundColor());
      omaTausta = true;
    }
    *Solu->Font() = *Maaritys->Font();
    Solu->SetBorderBits(Maaritys->BorderBits());
    Solu->SetPisteviiva(Maaritys->Pisteviiva());
    Solu->SetHorizAlign(Maaritys->HorizAlign());
    Solu->SetVertAlign(Maaritys->VertAlign());
    Solu->SetVertical(Maaritys->Vertical());
    TTulostusRow* r = Solu->Row();
    if (r->Height() == 0) {
      r->SetHeight(Mm(Maaritys->Row()->Height()));
      r->SetAutoHeight(false);
    }
    if (Maaritys->TarvMonirivi()) {
      r->SetAutoHeight(true);
      r->SetAutoHeightIncByRivi(true);
    }
    if (Maaritys->SuggestPageBreak()) r->SetSuggestPageBreak(true);
  }
  // A background of the definition's own wins over the shading. SetVarjostus must be called on the
  // cell before this method.
  if (Solu->Varjostus() && !omaTausta) Solu->SetBackColor(kVarjostusVari);
}

QString TTulostusEditoriTulostaja::MuotoileTeksti(const QString& Teksti, int Tyyppi,
                                                  const TTulostusSelkarCell* Solu) const {
  QString s = Teksti;
  // The printout's own name: inside a chain the part being printed is
  // another definition, but the printout is still the chain's.
  s.replace(QStringLiteral("###PrintoutName###"), FTaulu ? FTaulu->TulosteNimi() : FTuloste->TulosteNimi());
  s.replace(QStringLiteral("#13#10"), QStringLiteral("\r\n"));
  qsizetype loppu = s.size();
  while (loppu > 0 && (s[loppu - 1] == u'\r' || s[loppu - 1] == u'\n')) --loppu;
  s.truncate(loppu);
  if (!Solu) return s;
  // For these value types the length is a number of decimals, and text that is not a number counts
  // as 0. For others it cuts the text: start 3 and length 4 make CDEF of ABCDEFGH.
  if ((Tyyppi == 1 || Tyyppi == 11) && Solu->MidPituus() > 0) {
    s = FloatToStrF(StrToFloatDefAny(s, 0), ffFixed, 18, Solu->MidPituus());
  } else {
    const int alku = std::max(1, Solu->MidAlku());
    s = Solu->MidPituus() < 1 ? s.mid(alku - 1) : s.mid(alku - 1, Solu->MidPituus());
  }
  switch (Solu->KirjoitusAsu()) {
    case 1: s = s.toUpper(); break;
    case 2: s = s.toLower(); break;
    case 3: s = s.left(1).toUpper() + s.mid(1).toLower(); break;
    case 4: {
      s = s.toLower();
      for (qsizetype i = 0; i < s.size(); ++i)
        if (i == 0 || s[i - 1] == u' ' || s[i - 1] == u'-') s[i] = s[i].toUpper();
      break;
    }
    default: break;
  }
  return s;
}

void TTulostusEditoriTulostaja::RajaaColspanit(TTulostusGrid* Grid) {
  int raja = 0;
  int rivi = -1;
  // Goes from the last cell to the first, so the cells to the right have already set raja, the
  // column where a text must stop. With text in columns 1 and 4, the text in column 1 is cut to 3
  // columns, unless the cell itself spans more.
  for (int i = Grid->Cells()->Count() - 1; i >= 0; --i) {
    TCustomTulostusCell* item = Grid->CellItem(i);
    if (!item->IsCell()) continue;
    auto* c = static_cast<TTulostusCell*>(item);
    if (c->RowNumber() != rivi) {
      rivi = c->RowNumber();
      raja = Grid->VisibleColCount();
    }
    const int col = c->ColNumber();
    const int tilaa = raja - col;
    if (tilaa < c->ColspanText() && tilaa >= c->ColspanSolu()) c->SetColspanText(tilaa);
    // Text or a left border stops the neighbour's text at this column; a right border alone lets
    // it into this cell but not past it.
    if (!c->Text().isEmpty() || (c->BorderBits() & TulostusBorderLeft))
      raja = col;
    else if (c->BorderBits() & TulostusBorderRight)
      raja = col + 1;
  }
}

// Makes the picture of the card in FTaulu->TunnistusIdx(), in the frame of the placeholder.
// Nullptr when there is no card or no picture, and the place then stays empty.
TTulostusPicture* TTulostusEditoriTulostaja::HenkiloKuva(const TTulostusImage* Paikka) const {
  const int kortti = FTaulu ? FTaulu->TunnistusIdx() : 0;
  if (kortti <= 0 || !Paikka) return nullptr;
  const QByteArray tavut = HaeKortinKuva(FKanta, kortti);
  if (tavut.isEmpty()) return nullptr;
  auto* p = new TTulostusPicture();
  p->Left = Paikka->Left;
  p->Top = Paikka->Top;
  p->Width = Paikka->Width;
  p->Height = Paikka->Height;
  p->PreserveAspectRatio = false;
  p->IsPersonPicture = true;
  p->ImageName = (FKanta ? FKanta->Nimi() : QString()) + u'_' + QString::number(kortti);
  auto virta = std::make_unique<TMemoryStream>();
  virta->Write(tavut.constData(), tavut.size());
  p->SetImageStream(std::move(virta));
  auto jpeg = std::make_unique<TJPEGImage>();
  try {
    jpeg->LoadFromBytes(tavut);
    p->ImageData = jpeg.release();
  } catch (const std::exception&) {
    // Not a JPEG: the bytes stay, without an image.
  }
  return p;
}

// Draws the definition rows Eka..Vika and moves Rivi past them, so afterwards Rivi is the next
// free printed row. An empty range draws nothing but still calls ResetTemp on the definition's
// cells.
void TTulostusEditoriTulostaja::TaytaRivit(TTulostusSelkarGrid* Maaritys, TTulostusGrid* Grid, int Eka, int Vika,
                                           int& Rivi) {
  if (Eka == -1) Eka = 0;
  for (int r = Eka; r <= Vika; ++r) {
    TaytaRivi(Maaritys, Grid, Rivi, r);
    ++Rivi;
  }
  for (int i = 0; i < Maaritys->Cells()->Count(); ++i)
    if (auto* c = dynamic_cast<TTulostusSelkarCell*>(Maaritys->CellItem(i))) c->ResetTemp();
}

// Completes one printed row with what the values did not draw: the borders and shading of places
// without a value. Columns where a cell already stands are skipped.
void TTulostusEditoriTulostaja::TaytaRivi(TTulostusSelkarGrid* Maaritys, TTulostusGrid* Grid, int Rivi,
                                          int MaaritysRivi) {
  if (Rivi == -1 || MaaritysRivi < 0 || MaaritysRivi >= Maaritys->RowCount()) return;
  struct TPaikka {
    TTulostusSelkarCell* Valittu = nullptr;
    bool Ehdollinen = false;
    bool Piirretaan = false;
  };
  const bool varjo = Varjostus();
  std::vector<TPaikka> paikat;
  const int alku = Maaritys->FindCellIndex(MaaritysRivi, -1, 0);
  bool solujaRivilla = false;
  for (int i = alku + 1; alku >= 0 && i < Maaritys->Cells()->Count();) {
    TCustomTulostusCell* item = Maaritys->CellItem(i);
    if (!item->IsCell() || item->RowNumber() != MaaritysRivi) break;
    solujaRivilla = true;
    const int col = item->ColNumber();
    TTulostusSelkarCell* eka = nullptr;
    TTulostusSelkarCell* ehdoton = nullptr;
    bool ehdotonLoytyi = false;
    bool ehdollinen = false;
    bool kehys = false;
    bool tulostettu = false;
    // Runs through the variants of one place. Its style comes from the last variant without a
    // condition, or from the first variant when they all have one.
    for (; i < Maaritys->Cells()->Count(); ++i) {
      auto* c = dynamic_cast<TTulostusSelkarCell*>(Maaritys->CellItem(i));
      if (!c || c->RowNumber() != MaaritysRivi || c->ColNumber() != col) break;
      if (!eka) eka = c;
      if (c->EhtoMaaritys().isEmpty()) {
        ehdoton = c;
        ehdotonLoytyi = true;
      } else if (!ehdotonLoytyi) {
        ehdollinen = true;
      }
      if (c->BorderBits() != 0 || c->Pisteviiva() != 0) kehys = true;
      if (c->Tulostettu()) tulostettu = true;
    }
    if (!eka) {
      ++i;
      continue;
    }
    TPaikka p;
    p.Valittu = ehdoton ? ehdoton : eka;
    p.Ehdollinen = ehdollinen;
    p.Piirretaan = (kehys || varjo) && !tulostettu;
    paikat.push_back(p);
  }
  const bool riviOn = Grid->RowCount() > Rivi;
  if (!solujaRivilla && !riviOn) Grid->FindRow(Rivi)->SetHeight(Mm(Maaritys->FindRow(MaaritysRivi)->Height()));
  bool ehdotonPiirto = false;
  for (const TPaikka& p : paikat)
    if (p.Piirretaan && !p.Ehdollinen) ehdotonPiirto = true;
  // A row that no value has opened gets its frames only if a place without a preceding condition
  // needs drawing, so a row of unmet conditions leaves no empty frames.
  if (riviOn || ehdotonPiirto) {
    for (const TPaikka& p : paikat) {
      if (!p.Piirretaan) continue;
      const int col = SarakeNumero(p.Valittu->Col()->Left());
      if (Grid->FindCell(Rivi, col, 0)) continue;
      TTulostusCell* c = Grid->CreateCell(Rivi, col, 0);
      c->SetVarjostus(varjo);
      KopioiTyyli(c, p.Valittu);
      c->SetColspanSolu(c->CountColspan(Mm(p.Valittu->Col()->Width())));
    }
  }
  if (varjo) {
    for (int col = 0; col < Grid->ColCount(); ++col) {
      if (Grid->FindCell(Rivi, col, 0)) continue;
      TTulostusCell* c = Grid->CreateCell(Rivi, col, 0);
      c->SetVarjostus(true);
      c->SetBackColor(kVarjostusVari);
    }
  }
}

void TTulostusEditoriTulostaja::RakennaGrid(int GridIdx, TTulostusSelkarGrid* Grid, const QByteArray& Data) {
  if (!Grid || Data.isEmpty() || !FTaulu) return;
  // Set before LueServeriSolut, which counts rows by FRelativeRow.
  FSuorGrid = dynamic_cast<TTulostusSuoritusGrid*>(Grid) || dynamic_cast<TTulostusPkGrid*>(Grid);
  FPoissaoloGrid = dynamic_cast<TTulostusPoissaoloGrid*>(Grid) != nullptr;
  FOpsiKurssiGrid = dynamic_cast<TTulostusOpsiKurssiGrid*>(Grid) != nullptr;
  FRelativeRow = FSuorGrid || Grid->Luettelo();
  std::vector<std::unique_ptr<TServerTulCell>> arvot = LueServeriSolut(Grid, Data);

  TTulostusGridSivu sivu = tgAll;
  if (GridIdx == 1 || GridIdx == 4) sivu = tgFirstPage;
  if (GridIdx == 2 || GridIdx == 5) sivu = tgMiddlePage;
  if (GridIdx == 3 || GridIdx == 6) sivu = tgLastPage;
  TTulostusGrid* g = FTaulu->CreateGrid({sivu});
  // The definition keeps its pictures; the printout only shows them.
  g->SetFreeImages(false);
  const bool header = GridIdx >= 1 && GridIdx <= 3;
  const bool footer = GridIdx >= 4 && GridIdx <= 6;
  if (header) {
    FTaulu->SetHeaderGrid(g);
  } else if (footer) {
    FTaulu->SetFooterGrid(g);
  } else {
    FTaulu->SetMainGrid(g);
    if (TTulostusSelkarHeader* h = FTuloste->GetHeader(0)) {
      TSpecialRules r = g->SpecialRules();
      r.Include(RelativeFromHeader);
      g->SetSpecialRules(r);
      // A grid top of 150 and a header height of 100 leave 50 pixels, 1323 at 96 per inch; a
      // negative gap counts as 0.
      g->SetMarginFromHeader(std::max(0, Mm(Grid->Top() - h->Height())));
    }
    if (TTulostusSelkarHeader* f = FTuloste->GetFooter(0); f && FRelativeRow) {
      TSpecialRules r = g->SpecialRules();
      r.Include(RelativeFromFooter);
      g->SetSpecialRules(r);
      g->SetMarginFromFooter(std::max(0, Mm(f->Top() - Grid->Top() - Grid->Height())));
    }
  }
  g->SetLeft(Mm(Grid->Left()));
  g->SetTop(Mm(Grid->Top()));
  g->SetWidth(Mm(Grid->Width()));
  g->SetHeight(Mm(Grid->Height()));
  if (footer && Grid->LastFilledRow() < 0) {
    g->SetTop(g->Top() + g->Height());
    g->SetHeight(0);
  }
  if (header || footer)
    g->SetAutoHeight(true);
  else
    g->SetHeight(g->Height() + 50);
  g->SetHorizMargin(Mm(Grid->HorizMargin()));
  g->SetVertMargin(Mm(Grid->VertMargin()));
  for (int i = 0; i < Grid->Images()->Count(); ++i) {
    TTulostusImage* img = Grid->ImageItem(i);
    if (img->IsPersonPicture) {
      if (TTulostusPicture* p = HenkiloKuva(img)) g->Images()->Add(p);
    } else {
      g->Images()->Add(img);
    }
  }
  for (int i = 0; i < Grid->Cells()->Count(); ++i)
    if (auto* c = dynamic_cast<TTulostusSelkarCell*>(Grid->CellItem(i))) c->ResetTemp();
  g->SetColCount(static_cast<int>(FSarakkeet.size()));
  for (size_t j = 0; j < FSarakkeet.size(); ++j) {
    FSarakkeet[j].Numero = static_cast<int>(j);
    TTulostusCol* col = g->Column(static_cast<int>(j));
    col->SetNumber(static_cast<int>(j));
    col->SetLeft(Mm(FSarakkeet[j].Left) + g->Left());
    // A width is the distance between converted edges, so rounding does not add up: edges 0, 50
    // and 80 become 0, 1323 and 2117, and the widths 1323 and 794.
    if (j > 0) g->Column(static_cast<int>(j) - 1)->SetWidth(col->Left() - g->Column(static_cast<int>(j) - 1)->Left());
  }

  FVarjostusKaytossa = Grid->Varjostus();
  FVarjostusKorteittain = VarjostusKorteittain(Grid);
  FVarjostusOn = false;
  FRiviSeuranta = 0;
  // With 0 and 1 here, a first value on row 0 raises FRiviSeuranta to 1 and nothing flips: in row
  // mode row 0 is plain, row 1 shaded and row 2 plain.
  FMuistettuRivi = 1;
  int edellinenLahde = -1;
  const TServerTulCell* edellinen = nullptr;
  int rivi = 0;
  bool kaanna = false;
  for (const auto& v : arvot) {
    const int col = SarakeNumero(v->Left);
    auto* maar = dynamic_cast<TTulostusSelkarCell*>(Grid->FindCell(v->SourceRow, v->Col, v->Index));
    if (!maar) continue;
    const QString teksti = MuotoileTeksti(v->Teksti(), v->Tyyppi, maar);
    if (teksti.isEmpty() && maar->BorderBits() == 0 && maar->Pisteviiva() == 0 && !FVarjostusKaytossa) {
      // Nothing to see, so no cell is made, but the place counts as drawn and TaytaRivi leaves it
      // alone.
      maar->SetTulostettu(true);
    } else {
      // Before the row changes, the row left behind is completed and the definition rows between
      // are drawn. From source row 0 to 3 with rivi 0: row 0 is completed, rows 1 and 2 follow,
      // and the value lands on printed row 3.
      if (v->SourceRow != edellinenLahde) {
        if (edellinenLahde >= 0) TaytaRivit(Grid, g, edellinenLahde, edellinenLahde, rivi);
        TaytaRivit(Grid, g, edellinenLahde + 1, v->SourceRow - 1, rivi);
      } else if (edellinen && edellinen->Row < v->Row) {
        TaytaRivit(Grid, g, edellinenLahde, edellinenLahde, rivi);
      }
      // The flip waits for the next drawn value, so the rows completed above keep the old shade.
      if (kaanna) {
        FVarjostusOn = !FVarjostusOn;
        kaanna = false;
      }
      if ((FSuorGrid || FPoissaoloGrid || FOpsiKurssiGrid) && v->Row >= FRiviSeuranta) FRiviSeuranta = v->Row + 1;
      TTulostusCell* c = g->CreateCell(rivi, col, -1);
      c->SetColspan(0);
      c->SetText(teksti);
      c->SetVarjostus(Varjostus());
      KopioiTyyli(c, maar);
      c->SetColspanSolu(c->CountColspan(Mm(maar->Col()->Width())));
      // A first value's text may spread over free space to its right; a repeated value stays
      // within its own width, as the next one may stand beside it.
      if (v->Lkm == 0)
        c->SetColspanText(
            c->CountColspan(Mm(Grid->MaxColspanWidthFrom(Grid->FindCellIndex(v->SourceRow, v->Col, v->Index)))));
      else
        c->SetColspanText(c->ColspanSolu());
      edellinen = v.get();
      edellinenLahde = v->SourceRow;
      if (v->Viimeinen) {
        // The card's last value draws the rest of the definition: from source row 2 with last
        // filled row 4, rows 2, 3 and 4 are done and rivi grows by 3. The next card starts from
        // the top.
        TaytaRivit(Grid, g, v->SourceRow, Grid->LastFilledRow(), rivi);
        edellinenLahde = -1;
        edellinen = nullptr;
      }
    }
    if (v->Viimeinen && FVarjostusKaytossa && FVarjostusKorteittain) kaanna = true;
  }
  arvot.clear();
  RajaaColspanit(g);
}
