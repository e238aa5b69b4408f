/*
 * Gathers student cards into groups that share a qualification, a graduation date and an end date,
 * and turns each group into a pair of fixed-width data files and a printed confirmation form.
 * Siirra takes the dialog's options and has the rows built; RakennaRivi handles one card, finds or
 * opens its group in FSiirtoListaLuokat and appends the student to FOpiskelijat. Save and Tulosta
 * work from those two lists and do nothing while there are no groups, so Siirra has to come first.
 * Group numbers run on from the identifier given in the dialog and tie the rows, the file names
 * and the printed forms together.
 */
#include "registry/national/TerhikkiSiirto.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/DirDialog.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsCombo.h"
#include "platform/CodePages.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/Streams.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPicture.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtPrinter.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/national/CustomSiirtoFrm.h"
#include "session/GetWithParseriCache.h"

namespace {

// The default texts are UTF-8 literals, so they are decoded as such before they go to LocText; a
// Latin-1 conversion would spoil the Finnish letters.
QString TerhikkiTeksti(int32_t Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

// The height of the cell's row; a text that needs more still grows it.
void RivinKorkeus(TTulostusCell* Solu, int Korkeus) {
  // A missing cell or a cell without a row is passed over, so callers can wrap LisaaSolu directly.
  if (TTulostusRow* r = Solu ? Solu->Row() : nullptr) r->SetHeight(Korkeus);
}

// A packed date as "dd.mm.yyyy"; '' for none (or no date).
QString TerhikkiPvm(const QByteArray& Raw) {
  // Zero stands for "no date" here and in TerhikkiPaiva, which is why the results are tested with
  // > 0 before they are formatted.
  const TDateTime d = Raw.isEmpty() ? 0 : PvmRawToDate(Raw, true);
  return d > 0 ? FormatDateTime(QStringLiteral("dd.mm.yyyy"), d) : QString();
}

// A "d.m.yyyy" text as a date; 0 for '' or a text that is no date (not
// today, as the packing of a date text would make it).
TDateTime TerhikkiPaiva(const QString& Pvm) {
  const QDate d = QDate::fromString(Pvm.trimmed(), QStringLiteral("d.M.yyyy"));
  return d.isValid() ? EncodeDate(d.year(), d.month(), d.day()) : 0;
}

// One record: the code and its value cut or padded with blanks to Leveys.
QString Tietue(const char* Koodi, const QString& Arvo, int Leveys) {
  // The code stands directly before the value with no separator: code "45" with the value "00100"
  // and width 5 gives "4500100". An empty value still gives a full record of blanks.
  return QLatin1String(Koodi) + PadStr(Arvo, Leveys, QLatin1Char(' '), false);
}

// Joins the records, each ended by CR LF. Windows-1252 has one byte for a character, so the widths
// that Tietue counted in characters are also the widths in bytes.
QByteArray TerhikkiRivit(const QStringList& Tietueet) {
  QByteArray r;
  for (const QString& t : Tietueet) r += UnicodeToCodePage(CP_WINDOWS1252, t) + "\r\n";
  return r;
}

// The sort order and the search order of a graduation-date field.
QString ValmPvmAakkostus(int32_t Kentta) {
  // The qualification (226) leads each order. Fields 203 and 1760 follow it with the date itself
  // and the end date (260), so the cards of one group arrive one after another. For 580 the date
  // is worked out from several rows of the card and is not in the order, so EtsiRyhma has to look
  // through all the groups instead.
  switch (Kentta) {
    case 580:
      return QStringLiteral("K226^V1&K2&K3");
    case 1760:
      return QStringLiteral("K226^V1&K1760&K260&K2&K3");
    default:
      return QStringLiteral("K226^V1&K203&K260&K2&K3");
  }
}


// An older file moved out of its replacement's way until the replacement's
// pair is in place too: then it goes, else it comes back.
class TVanhaSivussa {
 public:
  // Nothing happens when there is no older file; FSivussa then stays empty and both Palauta and
  // Pois know there is nothing to bring back or delete. After construction one of the two must be
  // called, since the class has no destructor that would do it.
  explicit TVanhaSivussa(const QString& Tiedosto) : FTiedosto(Tiedosto) {
    if (!QFileInfo(Tiedosto).isFile()) return;
    QString sivuun;
    // Takes the first free name: OPPI005.DAT goes to OPPI005.DAT.0.vanha, or to .1.vanha if that
    // is taken. After .999.vanha it gives up with an exception, with the older file still in its
    // place.
    for (int i = 0; sivuun.isEmpty() || QFileInfo::exists(sivuun); ++i) {
      if (i == 1000) throw TQuorFileException(QStringLiteral("Cannot move file %1").arg(Tiedosto));
      sivuun = Tiedosto + QStringLiteral(".%1.vanha").arg(i);
    }
    if (!QFile::rename(Tiedosto, sivuun))
      throw TQuorFileException(QStringLiteral("Cannot move file %1").arg(Tiedosto));
    // Set only once the rename has succeeded, so a non-empty FSivussa means that the older file
    // really is under that name.
    FSivussa = sivuun;
  }
  void Palauta() {
    // The replacement has to go first, because QFile::rename does not overwrite an existing file.
    // Without an older file this leaves the folder with no file of that name, as it was before.
    QFile::remove(FTiedosto);
    if (!FSivussa.isEmpty()) QFile::rename(FSivussa, FTiedosto);
  }
  void Pois() {
    if (!FSivussa.isEmpty()) QFile::remove(FSivussa);
  }

 private:
  QString FTiedosto;
  QString FSivussa;
};

}  // namespace

TTerhikkiSiirto::TTerhikkiSiirto() {
  SetCharSet(csAnsi);
  SetKanta(OppHenkKanta());
  SetAakkostus(ValmPvmAakkostus(203));
  // Without a card base FRekKortti stays null; RakennaRivi and ValmistumisPvm test for that and
  // return an empty text.
  if (Kanta()) FRekKortti = Kanta()->RekKorttiCreate();
}

TTerhikkiSiirto::~TTerhikkiSiirto() = default;

QString TTerhikkiSiirto::GetOhje() {
  return TerhikkiTeksti(7061, "Tämä toiminto muodostaa haetuista opiskelijoista tiedonsiirron Terhikkiin.");
}

// Adds this transfer's own controls to the common dialog, each placed from the position and height
// of the ones before it, so the order of the blocks matters. The members stay null when there is
// no dialog, and the other methods therefore test them before use.
void TTerhikkiSiirto::AlustaForm() {
  TCustomSiirtoForm* f = SiirtoForm();
  if (!f) return;
  f->SetHeight(ScaleByDpi(240));
  TMemo* ohje = f->OhjeMemo;
  ohje->SetHeight(ScaleByDpi(27));
  const int ohjeAla = ohje->Top() + ohje->Height();

  FTiedostoTunnisteLbl = new TLabel(f);
  FTiedostoTunnisteLbl->SetName(QStringLiteral("TiedostoTunnisteLbl"));
  FTiedostoTunnisteLbl->SetCaption(TerhikkiTeksti(7076, "Tiedostotunniste"));
  FTiedostoTunnisteLbl->SetLeft(ohje->Left());
  FTiedostoTunnisteLbl->SetTop(ohjeAla + ScaleByDpi(2));
  FTiedostoTunnisteLbl->SetParent(f);
  FTiedostoTunnisteEdit = new TEdit(f);
  FTiedostoTunnisteEdit->SetName(QStringLiteral("TiedostoTunnisteEdit"));
  // The label's height is read after its caption is set, and the edit keeps its own height; only
  // its place and width are given here.
  FTiedostoTunnisteEdit->SetBounds(ohje->Left(), FTiedostoTunnisteLbl->Top() + FTiedostoTunnisteLbl->Height(),
                                   ScaleByDpi(50), FTiedostoTunnisteEdit->Height());
  FTiedostoTunnisteEdit->SetText(QStringLiteral("1"));
  FTiedostoTunnisteEdit->SetParent(f);

  FLisatKoulOhjelmaChk = new TCheckBox(f);
  FLisatKoulOhjelmaChk->SetName(QStringLiteral("LisatKoulOhjelmaChk"));
  FLisatKoulOhjelmaChk->SetCaption(TerhikkiTeksti(7078, "Koulutusohjelma lisätiedoksi"));
  FLisatKoulOhjelmaChk->SetBounds(ScaleByDpi(120), ohjeAla + ScaleByDpi(5), ohje->Width(),
                                  FLisatKoulOhjelmaChk->Height());
  FLisatKoulOhjelmaChk->SetParent(f);

  FLisatLbl = new TLabel(f);
  FLisatLbl->SetName(QStringLiteral("LisatLbl"));
  FLisatLbl->SetCaption(TerhikkiTeksti(4279, "Lisätiedot"));
  FLisatLbl->SetLeft(FTiedostoTunnisteLbl->Left());
  FLisatLbl->SetTop(FTiedostoTunnisteEdit->Top() + FTiedostoTunnisteEdit->Height() + ScaleByDpi(19));
  FLisatLbl->SetParent(f);
  FLisatMemo = new TMemo(f);
  FLisatMemo->SetName(QStringLiteral("LisatMemo"));
  FLisatMemo->SetBounds(FLisatLbl->Left(), FLisatLbl->Top() + FLisatLbl->Height(), ohje->Width(), ScaleByDpi(35));
  FLisatMemo->SetParent(f);

  FValmPvmKentasta = new TQuorValintaBox(f);
  FValmPvmKentasta->SetName(QStringLiteral("ValmPvmKentasta"));
  FValmPvmKentasta->SetParent(f);
  FValmPvmKentasta->SetCaption(TerhikkiTeksti(9242, "Valmistumispäivä kentästä"));
  const int vasen = FLisatKoulOhjelmaChk->Left();
  FValmPvmKentasta->SetBounds(vasen, FLisatKoulOhjelmaChk->Top() + FLisatKoulOhjelmaChk->Height() + ScaleByDpi(2),
                              FLisatMemo->Left() + FLisatMemo->Width() - vasen, FValmPvmKentasta->Height());
  FValmPvmKentasta->SetComboStyle(csDropDownList);
  // Has to come after the box is created: without the box the method only fills FValmPvmKentat and
  // returns.
  TaytaValmPvmKentat();
}

// Offers those of the three graduation-date fields that the card base defines. FValmPvmKentat and
// the box's rows are filled from the same loop result, so row i of the box is element i - 1 of the
// vector, which ValittuKentta relies on.
void TTerhikkiSiirto::TaytaValmPvmKentat() {
  FValmPvmKentat.clear();
  TSelkarKentat* kentat = SelkarKentat();
  for (const int32_t n : {203, 580, 1760}) {
    const TKenttaMaaritys* m = kentat && Kanta() ? kentat->Kentta(Kanta(), n) : nullptr;
    if (m) FValmPvmKentat.push_back({n, m->Nimi()});
  }
  if (!FValmPvmKentasta) return;
  // The box takes its rows as one byte string: the number of rows, then for each row the length of
  // the name and the name. The length is that of the encoded bytes, not of the characters.
  QByteArray rollit = SmallIntToRaw(static_cast<int32_t>(FValmPvmKentat.size()));
  for (const TPikaHakuOsuma& o : FValmPvmKentat) {
    const QByteArray nimi = StrToRaw(o.Nimi);
    rollit += SmallIntToRaw(static_cast<int32_t>(nimi.size())) + nimi;
  }
  // In the table's order, not sorted by name.
  FValmPvmKentasta->SetSortList(false);
  // Sorting is turned off before the rows are given. A box sorted by name would no longer match
  // the vector's order.
  FValmPvmKentasta->SetRolString(rollit, QString());
  // Preselects the first row. Rows count from 1, and 0 is left to mean that nothing is chosen.
  if (!FValmPvmKentat.empty()) FValmPvmKentasta->SetData(IntToVarRaw(1));
}

// Turns the chosen row into a field number. If field 203 were not defined, the vector would hold
// 580 and 1760, and row 1 would mean 580. No box, no choice or a row outside the vector gives 203,
// the same field the constructor sets the order by.
int32_t TTerhikkiSiirto::ValittuKentta() {
  const int32_t i = FValmPvmKentasta ? FValmPvmKentasta->GetDataLink() : 0;
  if (i >= 1 && i <= static_cast<int32_t>(FValmPvmKentat.size()))
    return FValmPvmKentat[static_cast<size_t>(i - 1)].Numero;
  return 203;
}

void TTerhikkiSiirto::Hae() {
  // The order is set again just before the search because the user may have changed the field
  // since. Except with 580, EtsiRyhma compares a card with the last group only, so cards searched
  // in another field's order would split one group into several.
  SetAakkostus(ValmPvmAakkostus(ValittuKentta()));
  TCustomSiirto::Hae();
}

QString TTerhikkiSiirto::Linkki(const QString& Kanta, const QString& Muoto, int32_t Kortti) {
  // Link 0 means an unset link; it gives an empty text without asking the cache, as does a missing
  // cache. Callers can thus pass a link straight from the card.
  return Kortti > 0 && Cache() ? Cache()->Get(Kanta, Muoto, Kortti, 0) : QString();
}

// Reads from the card that RakennaRivi has just loaded into FRekKortti, so it is valid only after
// a successful Read.
QString TTerhikkiSiirto::ValmistumisPvm(int32_t Kentta) {
  TRekKortti* k = FRekKortti.get();
  if (!k) return QString();
  if (Kentta != 580) return TerhikkiPvm(k->Get(Kentta));
  // The latest certificate date among the rows of kind 1.
  const QByteArray lajit = k->Get(581);
  // Fields 581 and 580 are parallel: row r of one belongs to row r of the other. With kinds 1, 2,
  // 1 and dates 1.6.2020, 1.6.2022 and 1.6.2021 the result is 01.06.2021, as the row of kind 2 is
  // not counted.
  const QByteArray pvmt = k->Get(580);
  TDateTime viimeisin = 0;
  for (int32_t r = 1; r <= MultiRivienLkm(lajit); ++r)
    if (VarRawToInt(MultiRivi(lajit, r)) == 1) {
      const QByteArray raw = MultiRivi(pvmt, r);
      // A row without a date counts as 0 and so cannot displace a real date; if no row gives one,
      // the result is empty.
      viimeisin = std::max(viimeisin, raw.isEmpty() ? 0.0 : PvmRawToDate(raw, true));
    }
  return viimeisin > 0 ? FormatDateTime(QStringLiteral("dd.mm.yyyy"), viimeisin) : QString();
}

int32_t TTerhikkiSiirto::EtsiRyhma(const QString& Tutkinto, const QString& ValmPvm, const QString& PaattymisPvm,
                                   int32_t Kentta) const {
  // With the certificate dates the groups stay sorted and any may match;
  // otherwise the search order keeps a group's cards together.
  const int32_t viimeinen = static_cast<int32_t>(FSiirtoListaLuokat.size()) - 1;
  // Except with field 580 the first index equals the last, so just the newest group is compared.
  // On an empty list the last index is -1 and the first 0, so the loop does not run and the result
  // is -1.
  const int32_t ensimmainen = Kentta == 580 ? 0 : std::max(viimeinen, 0);
  for (int32_t i = viimeinen; i >= ensimmainen; --i) {
    const TTerhikkiRyhma& r = FSiirtoListaLuokat[static_cast<size_t>(i)];
    // The comparison is between finished texts, so two cards share a group only when the
    // qualification with its title and both dates read exactly alike. A missing date is an empty
    // text and matches another missing date.
    if (r.Tutkinto == Tutkinto && r.ValmPvm == ValmPvm && r.PaattymisPvm == PaattymisPvm) return i;
  }
  return -1;
}

// The order of the groups with field 580: qualification in Finnish collation, then graduation
// date, then end date.
int32_t TTerhikkiSiirto::VertaaRyhmat(const TTerhikkiRyhma& Ryhma1, const TTerhikkiRyhma& Ryhma2) {
  if (const int32_t c = CompareTextFi(Ryhma1.Tutkinto, Ryhma2.Tutkinto)) return c;
  auto vertaa = [](const QString& A, const QString& B) {
    // The dates are compared packed. As dd.mm.yyyy texts they would go by the day first, and
    // 02.01.2021 would come before 31.12.2020.
    const QByteArray a = PvmTextToRaw(A);
    const QByteArray b = PvmTextToRaw(B);
    return a < b ? -1 : a > b ? 1 : 0;
  };
  if (const int32_t c = vertaa(Ryhma1.ValmPvm, Ryhma2.ValmPvm)) return c;
  return vertaa(Ryhma1.PaattymisPvm, Ryhma2.PaattymisPvm);
}

// Gives the form of date used in the files: 05.03.2021 becomes 2021-03-05. An empty or unreadable
// date gives an empty text, which Tietue then fills with blanks.
QString TTerhikkiSiirto::IsoPvm(const QString& Pvm) {
  const TDateTime d = TerhikkiPaiva(Pvm);
  return d > 0 ? FormatDateTime(QStringLiteral("yyyy-mm-dd"), d) : QString();
}

// Checks the identifier, fixes the options, builds the rows and shows them. Both lists are emptied
// first, so a rejected identifier leaves nothing for Save or Tulosta to use.
void TTerhikkiSiirto::Siirra() {
  FSiirtoListaLuokat.clear();
  FOpiskelijat.clear();
  bool ok = false;
  const int32_t nro = FTiedostoTunnisteEdit ? FTiedostoTunnisteEdit->Text().trimmed().toInt(&ok) : 0;
  FTiedotOk = ok && nro > 0;
  // This return comes before the controls are disabled, so the user can correct the number and try
  // again.
  if (!FTiedotOk) {
    ShowIconMessage(TerhikkiTeksti(7079, "Tiedostotunnisteen on oltava numeerinen"),
                    TerhikkiTeksti(7080, "Virheellinen tiedostotunniste"), IDI_ERROR, SiirtoForm());
    return;
  }
  // RakennaRivi raises the number before it uses it, so the count starts one below the identifier:
  // with 5 the first group becomes 5.
  FMaxLkIdx = nro - 1;
  FExLkNro = 0;
  FKoulOhjLisat = FLisatKoulOhjelmaChk && FLisatKoulOhjelmaChk->Checked();
  if (FLisatMemo) {
    // Place 0 is kept for the education programme when that option is on; RakennaRivi fills it for
    // each new group. The memo's lines then start from place 1, and lines that do not fit in the
    // remaining places are left out.
    size_t paikka = FKoulOhjLisat ? 1 : 0;
    for (int i = 0; i < FLisatMemo->Lines()->Count() && paikka < FArrLisatiedot.size(); ++i) {
      const QString rivi = FLisatMemo->Lines()->Get(i).trimmed();
      if (rivi.isEmpty()) continue;
      // The limits follow the records in OppilaitosTiedosto: 90 characters for the first two
      // places and 60 for the third. Blank lines take no place.
      FArrLisatiedot[paikka] = rivi.left(paikka == 2 ? 60 : 90);
      ++paikka;
    }
  }
  // The options of the first run hold for the dialog.
  for (TControl* c : std::initializer_list<TControl*>{FLisatKoulOhjelmaChk, FTiedostoTunnisteEdit, FLisatMemo})
    if (c) c->SetEnabled(false);
  RakennaRivit();
  // The number of groups is known only after the rows are built, so the limit is checked here.
  // Starting from 998, three groups would take 998, 999 and 1000, and the last would not fit.
  if (FMaxLkIdx > MaxRyhmaNro) {
    // The names hold three digits: nothing of such a run is written.
    const int32_t ryhmia = static_cast<int32_t>(FSiirtoListaLuokat.size());
    // Emptying the groups also stops a later Save or Tulosta, as both return at once when there
    // are none.
    FSiirtoListaLuokat.clear();
    FOpiskelijat.clear();
    SiirtoLista()->Clear();
    ShowIconMessage(Format(LocText(0, QStringLiteral("Ryhmiä on %d: tiedostotunnisteesta %d alkaen niiden numerot "
                                                     "ylittäisivät %d. Anna pienempi tiedostotunniste.")),
                           {ryhmia, nro, MaxRyhmaNro}),
                    TerhikkiTeksti(7080, "Virheellinen tiedostotunniste"), IDI_ERROR, SiirtoForm());
    return;
  }
  NaytaTulos();
}

// Turns one card into a preview row and, as a side effect, into an entry of FOpiskelijat and
// perhaps a new group. Missing data is reported through AddError but the row is still made, so the
// user sees it and Save can ask whether to go on. Only a card that cannot be read gives an empty
// text and adds nothing.
QString TTerhikkiSiirto::RakennaRivi(int32_t kortti) {
  TRekKortti* k = FRekKortti.get();
  FVirhe = false;
  if (!k || !k->Read(kortti)) return QString();
  const int32_t kentta = ValittuKentta();
  const int32_t luokka = k->GetLink(8);
  const int32_t tutkinto = k->GetLink(226);
  const int32_t nimike = k->GetLink(225);
  const QString valmPvm = ValmistumisPvm(kentta);
  if (valmPvm.isEmpty()) AddError(TerhikkiTeksti(5078, "Valmistumispäivä puuttuu."));
  const QString paattymisPvm = TerhikkiPvm(k->Get(260));
  if (paattymisPvm.isEmpty()) AddError(TerhikkiTeksti(4645, "Koulutuksen/tutkinnon päättymispvm puuttuu"));
  QString luokkaTeksti;
  // The class name is looked up only when the class differs from that of the latest opened group;
  // it is needed just for the message about a missing start date, which has the same condition.
  if (luokka != FExLkNro)
    luokkaTeksti =
        Format(QStringLiteral("%s (%d)"), {Linkki(QStringLiteral("lk"), QStringLiteral("K2"), luokka), luokka});
  QString tutkintoTeksti;
  if (tutkinto < 1) {
    AddError(TerhikkiTeksti(5056, "Tutkinto puuttuu."));
  } else {
    tutkintoTeksti = Linkki(QStringLiteral("tutkinnot"), QStringLiteral("K2"), tutkinto);
    const QString nimikeTeksti =
        nimike > 0 ? Linkki(QStringLiteral("tutknimike"), QStringLiteral("K2"), nimike) : QString();
    if (!nimikeTeksti.isEmpty()) tutkintoTeksti += QStringLiteral(", ") + nimikeTeksti;
  }
  // FIdx is first a position in the vector, or -1; both branches below turn it into the group's
  // number, which is what the row and the student carry.
  FIdx = EtsiRyhma(tutkintoTeksti, valmPvm, paattymisPvm, kentta);
  if (FIdx < 0) {
    ++FMaxLkIdx;
    // The programme is not part of what identifies a group, so the group carries the programme of
    // the card that opened it. The same goes for the class's start date and the school below.
    if (FKoulOhjLisat)
      FArrLisatiedot[0] = Linkki(QStringLiteral("koulohjelmat"), QStringLiteral("K2"), k->GetLink(228));
    FLkAloitusPvm = Linkki(QStringLiteral("lk"), QStringLiteral("K10"), luokka);
    // A run of groups from one class gives this message once. FExLkNro starts from 0, so a first
    // card with no class is not reported here but only as lacking a class further down.
    if (FLkAloitusPvm.isEmpty() && luokka != FExLkNro)
      AddError(Format(TerhikkiTeksti(7066, "Ryhmä/Luokka %s puuttuu aloituspäivä"), {luokkaTeksti}));
    TTerhikkiRyhma r;
    r.Nro = FMaxLkIdx;
    r.Tutkinto = tutkintoTeksti;
    r.Lisatiedot = FArrLisatiedot;
    r.AloitusPvm = FLkAloitusPvm;
    r.PaattymisPvm = paattymisPvm;
    r.ValmPvm = valmPvm;
    const int32_t koulu = MultiEkaLinkki(k->Get(15));
    r.KouluNimi = Linkki(QStringLiteral("kouluntiedot"), QStringLiteral("K2"), koulu);
    r.KouluOsoite = Linkki(QStringLiteral("kouluntiedot"), QStringLiteral("K20+\",\"+K21+\",\"+K60+\",\"+K62"), koulu);
    // Updated only when a group is opened, after the checks above have compared the old value.
    FExLkNro = luokka;
    auto paikka = FSiirtoListaLuokat.end();
    // With field 580 the cards come in no date order, so the new group is put in its sorted place:
    // one for 01.06.2021 goes between 01.06.2020 and 01.06.2022 of the same qualification.
    // Otherwise it goes last, where EtsiRyhma looks for it.
    if (kentta == 580)
      paikka =
          std::upper_bound(FSiirtoListaLuokat.begin(), FSiirtoListaLuokat.end(), r,
                           [](const TTerhikkiRyhma& a, const TTerhikkiRyhma& b) { return VertaaRyhmat(a, b) < 0; });
    FSiirtoListaLuokat.insert(paikka, r);
    // The number and not the position: a sorted insertion moves later groups along, while their
    // numbers stay as given. With field 580 the numbers therefore need not rise in list order.
    FIdx = FMaxLkIdx;
  } else {
    FIdx = FSiirtoListaLuokat[static_cast<size_t>(FIdx)].Nro;
  }

  TTerhikkiOpiskelija o;
  o.Ryhma = FIdx;
  o.Hetu = k->GetHetu(5);
  if (o.Hetu.isEmpty()) {
    AddError(TerhikkiTeksti(6280, "Henkilötunnus puuttuu."));
  } else if (!CheckHetu(o.Hetu, false, false)) {
    AddError(TerhikkiTeksti(5004, "vaillinainen henkilötunnus"));
    // A faulty identity number is dropped after it is reported, so neither the row nor the files
    // carry it; the student is still included with an empty field.
    o.Hetu.clear();
  }
  o.Sukunimi = k->GetText(2);
  o.Etunimet = k->GetText(3);
  o.Kutsumanimi = k->GetText(4);
  if (luokka == 0) AddError(TerhikkiTeksti(5085, "Luokka puuttuu"));
  QString postiRivi;
  // The street address decides which pair is used. Fields 30 and 31 go together, as do 20 and 21,
  // so that a street is not joined with the post office of another address.
  if (!k->GetText(30).isEmpty()) {
    o.Lahiosoite = k->GetText(30);
    postiRivi = k->GetText(31);
  } else {
    o.Lahiosoite = k->GetText(20);
    postiRivi = k->GetText(21);
  }
  QString postiToimipaikka;
  // Only the postal code goes on to the student; the name of the post office is split off and not
  // used.
  SplitCodeAndName(postiRivi, o.PostiNro, postiToimipaikka);
  if (o.Lahiosoite.isEmpty()) AddError(TerhikkiTeksti(5008, "lähiosoite puuttuu."));
  if (o.PostiNro.isEmpty()) AddError(TerhikkiTeksti(5007, "postiosoite puuttuu tai on virheellinen."));
  o.Kunta = Linkki(QStringLiteral("kunnat"), QStringLiteral("K3"), k->GetLink(62));
  o.AloitusPvm = TerhikkiPvm(k->Get(259));
  // Field 200 stands in when 259 is empty. If both are empty, the printed form falls back further
  // to the start date of the group.
  if (o.AloitusPvm.isEmpty()) o.AloitusPvm = TerhikkiPvm(k->Get(200));
  o.Kansalaisuus = Linkki(QStringLiteral("maat"), QStringLiteral("K3"), k->GetLink(50));
  FOpiskelijat.push_back(o);
  // After the group number the columns follow the records of OsallistujaTiedosto one for one. The
  // empty column after the surname and the single blank before the start date hold the places of
  // records 25 and 55, which carry no data.
  return QStringList({QString::number(o.Ryhma), o.Hetu, o.Sukunimi, QString(), o.Etunimet, o.Kutsumanimi, o.Lahiosoite,
                      o.PostiNro, o.Kunta, QStringLiteral(" "), o.AloitusPvm, o.Kansalaisuus})
      .join(QLatin1Char(';'));
}

// The institution file of one group: ten records in a fixed order. Records without data are
// written as blanks rather than left out, so the file has the same shape for each group.
QByteArray TTerhikkiSiirto::OppilaitosTiedosto(const TTerhikkiRyhma& Ryhma) const {
  return TerhikkiRivit({Tietue("15", Ryhma.Tutkinto, 80), Tietue("20", Ryhma.Lisatiedot[0], 90),
                        Tietue("21", Ryhma.Lisatiedot[1], 90), Tietue("22", Ryhma.Lisatiedot[2], 60),
                        Tietue("25", IsoPvm(Ryhma.AloitusPvm), 10), Tietue("30", IsoPvm(Ryhma.PaattymisPvm), 10),
                        Tietue("35", IsoPvm(Ryhma.ValmPvm), 10), Tietue("40", Ryhma.KouluNimi, 80),
                        Tietue("43", QStringLiteral(" "), 1), Tietue("45", Ryhma.KouluOsoite, 80)});
}

// The participant file of one group, eleven records for each student. List line i and student i
// are taken as the same card: the line tells the group and FOpiskelijat gives the data, so the two
// must stay in the same order.
QByteArray TTerhikkiSiirto::OsallistujaTiedosto(const TTerhikkiRyhma& Ryhma) const {
  QStringList t;
  // The smaller count keeps the index within both lists even when the shown list has more lines
  // than there are students.
  const int32_t n = std::min<int32_t>(SiirtoLista()->Count(), static_cast<int32_t>(FOpiskelijat.size()));
  for (int32_t i = 0; i < n; ++i) {
    int32_t nro = -1;
    QString loput;
    // The first line that does not begin with a group number and a semicolon ends the reading;
    // lines after it are not looked at.
    if (!ErotaRyhmaNro(SiirtoLista()->Get(i), nro, loput)) break;
    if (nro != Ryhma.Nro) continue;
    const TTerhikkiOpiskelija& o = FOpiskelijat[static_cast<size_t>(i)];
    t << Tietue("15", o.Hetu, 11) << Tietue("20", o.Sukunimi, 60) << Tietue("25", QString(), 20)
      << Tietue("30", o.Etunimet, 60) << Tietue("35", o.Kutsumanimi, 30) << Tietue("40", o.Lahiosoite, 100)
      << Tietue("45", o.PostiNro, 5) << Tietue("50", o.Kunta, 3) << Tietue("55", QStringLiteral(" "), 1)
      << Tietue("57", IsoPvm(o.AloitusPvm), 10) << Tietue("60", o.Kansalaisuus, 20);
  }
  return TerhikkiRivit(t);
}

// Splits at the first semicolon only: "12;a;b" gives 12 and "a;b", so semicolons inside later
// columns do no harm. A line without a semicolon is refused even if it is a number, and a start
// that is no number sets Nro to -1.
bool TTerhikkiSiirto::ErotaRyhmaNro(const QString& Rivi, int32_t& Nro, QString& Loput) {
  const qsizetype p = Rivi.indexOf(QLatin1Char(';'));
  bool ok = false;
  Nro = p >= 0 ? Rivi.left(p).toInt(&ok) : Rivi.toInt(&ok);
  if (!ok) Nro = -1;
  Loput = p >= 0 ? Rivi.mid(p + 1) : QString();
  return p >= 0 && Nro >= 0;
}

// Returns an opened writer, or null after telling the user of the failure, so the caller needs no
// message of its own. The caller must call Commit; until then the data is not under its final
// name.
std::unique_ptr<TQuorFileWriter> TTerhikkiSiirto::AvaaTiedosto(const QString& Tiedosto) {
  auto w = std::make_unique<TQuorFileWriter>(Tiedosto, CharSet());
  w->SetWriteThenRename(true);
  try {
    w->Open();
  } catch (const TQuorFileException&) {
    ShowIconMessage(TerhikkiTeksti(5111, "Siirtotiedostoa ei voi luoda."), TerhikkiTeksti(228, "Virhe tallennuksessa"),
                    IDI_ERROR, SiirtoForm());
    return nullptr;
  }
  return w;
}

// Writes OPPInnn.DAT and KURSnnn.DAT for each group into a folder the user picks. Declining the
// question about errors, cancelling the folder dialog or a folder that does not exist ends the
// method with nothing written.
void TTerhikkiSiirto::Save(const QString&, bool) {
  if (FSiirtoListaLuokat.empty()) return;
  if (const int32_t virheita = ErrorCount(); virheita > 0) {
    // One error reads in the singular where the text is the Finnish one.
    const QString monikko =
        QStringLiteral("Tiedonsiirrossa on %d virhettä. Haluatko tallentaa tiedoston siitä huolimatta?");
    QString muoto = LocText(7072, monikko);
    if (virheita == 1 && muoto == monikko)
      muoto = QStringLiteral("Tiedonsiirrossa on %d virhe. Haluatko tallentaa tiedoston siitä huolimatta?");
    if (OptionRequest(Format(muoto, {virheita}),
                      TerhikkiTeksti(7073, "Tiedonsiirrossa virheitä"), nullptr, 0, rqYesNo, false, IDI_WARNING,
                      SiirtoForm()) < 0)
      return;
  }
  TDirDialog d;
  d.SetCaption(TerhikkiTeksti(4740, "Tallennushakemisto"));
  d.SetSaveMode(true);
  if (!d.Execute(SiirtoForm())) return;
  // The file names are joined straight onto this path below, so it has to end with a separator.
  const QString kansio = ForceFullPath(d.Path(), false);
  if (!QDir(kansio).exists()) return;
  QStringList tiedostot;
  for (const TTerhikkiRyhma& r : FSiirtoListaLuokat) {
    // Padded to three digits: group 7 gives OPPI007.DAT and KURS007.DAT.
    const QString nnn = QStringLiteral("%1").arg(r.Nro, 3, 10, QLatin1Char('0'));
    const QString oppi = QStringLiteral("OPPI%1.DAT").arg(nnn);
    const QString kurs = QStringLiteral("KURS%1.DAT").arg(nnn);
    // Both of a group's files or neither: each is written under another
    // name and put in place only when both are whole.
    const std::unique_ptr<TQuorFileWriter> oppiW = AvaaTiedosto(kansio + oppi);
    // A failure concerns its own group only; the loop goes on, and the closing message names just
    // the pairs that were put in place.
    if (!oppiW) continue;
    const std::unique_ptr<TQuorFileWriter> kursW = AvaaTiedosto(kansio + kurs);
    if (!kursW) continue;
    try {
      // Both contents are written before the older file is moved, so a failed write leaves the
      // folder's existing files as they were.
      oppiW->WriteRaw(OppilaitosTiedosto(r));
      kursW->WriteRaw(OsallistujaTiedosto(r));
      // The institution file goes in place first; when the participant
      // file cannot follow, the older institution file comes back.
      TVanhaSivussa vanha(kansio + oppi);
      try {
        oppiW->Commit();
        kursW->Commit();
      } catch (const TQuorFileException&) {
        vanha.Palauta();
        // Thrown on to the outer handler, which shows the message and moves to the next group, so
        // that this pair is not listed as saved.
        throw;
      }
      vanha.Pois();
    } catch (const TQuorFileException&) {
      ShowIconMessage(TerhikkiTeksti(5111, "Siirtotiedostoa ei voi luoda."),
                      TerhikkiTeksti(228, "Virhe tallennuksessa"), IDI_ERROR, SiirtoForm());
      continue;
    }
    tiedostot << oppi << kurs;
  }
  if (tiedostot.isEmpty()) return;
  // The names sort by their beginning, so the message lists all the KURS files before the OPPI
  // files rather than pair by pair.
  tiedostot.sort();
  const QString viesti = TerhikkiTeksti(7074, "Tiedonsiirrossa muodostetut tiedostot") + QStringLiteral(":\r\n") +
                         TerhikkiTeksti(4740, "Tallennushakemisto") + QStringLiteral(": ") + kansio +
                         QStringLiteral("\r\n") + tiedostot.join(QStringLiteral("\r\n"));
  ShowOptionMessage(viesti, TerhikkiTeksti(7075, "Tiedostot tallennettu"), nullptr, 0, false, IDI_INFORMATION,
                    SiirtoForm());
}

// Adds a cell to the header, the body or the footer and returns it, so the caller can still set
// its row height or alignment. Reunat is a set of border bits, 0 for none.
TTulostusCell* TTerhikkiSiirto::LisaaSolu(TTulostusTauluSelkar* Taulu, TTerhikkiKohde Kohde, int Rivi, int Sarake,
                                          int Colspan, uint8_t Reunat, const QString& Teksti, bool Lihavoitu) {
  TTulostusCell* c = Kohde == TTerhikkiKohde::Otsikko ? Taulu->AddHeaderSolu(Rivi, Sarake, Teksti)
                     : Kohde == TTerhikkiKohde::Runko ? Taulu->AddSolu(Rivi, Sarake, Teksti)
                                                      : Taulu->AddFooterSolu(Rivi, Sarake, Teksti);
  c->SetBorderBits(Reunat);
  if (Colspan > 1) c->SetColspan(Colspan);
  c->SetBold(Lihavoitu);
  return c;
}

void TTerhikkiSiirto::TulostaOtsikko(TTulostusTauluSelkar* Taulu) {
  // While printing, FIdx is the group's place in the list counted from 1, not its number. Tulosta
  // sets it to 0 first, so this method must be called exactly once for each group, before
  // TulostaRivi and TulostaLoppu.
  ++FIdx;
  SetCaption(QString());
  // The base class's header comes first, since the grid that is changed below is taken from the
  // table after it.
  TCustomSiirto::TulostaOtsikko(Taulu);
  TTulostusGrid* h = Taulu->HeaderGrid();
  h->SetColCount(12);
  // Widths in hundredths of a millimetre. Eleven are given for twelve columns: the first is the
  // left margin, the form's cells use columns 1 to 10, and the last takes what remains of the
  // page.
  const int leveydet[] = {FLeftMargin, 800, 2500, 1000, 2000, 500, 2200, 500, 2500, 1700, 1900};
  for (int i = 0; i < 11; ++i) h->SetColWidth(i, leveydet[i]);
  h->SetLastColToGridWidth(true);
  if (!FValviraImg.isEmpty()) {
    auto kuva = std::make_unique<TTulostusPicture>();
    kuva->ImageName = QStringLiteral("Valvira-logo");
    kuva->Left = FLeftMargin;
    kuva->Top = 1000;
    const int leveys = 75, korkeus = 105;
    // Without a printer the size is that of the pixels at 96 dpi: 75 / 96 * 25.4 mm is 19.84 mm,
    // or 1984, and 105 pixels give 2778 in the same way.
    kuva->Width = GlobalPrinter ? GlobalPrinter->ConvertPrtPix2mm(GlobalPrinter->ConvertScrPix2PrtPix(leveys)) : 1984;
    kuva->Height = GlobalPrinter ? GlobalPrinter->ConvertPrtPix2mm(GlobalPrinter->ConvertScrPix2PrtPix(korkeus)) : 2778;
    kuva->PreserveAspectRatio = false;
    auto virta = std::make_unique<TMemoryStream>();
    virta->Write(FValviraImg.constData(), FValviraImg.size());
    kuva->SetImageStream(std::move(virta));
    h->Images()->Add(kuva.get());
    // The grid is given a bare pointer, so the picture must outlive it. FLogot owns the pictures
    // until Tulosta has destroyed the table.
    FLogot.push_back(std::move(kuva));
  }
  if (FIdx < 1 || FIdx > static_cast<int32_t>(FSiirtoListaLuokat.size())) return;
  const TTerhikkiRyhma& r = FSiirtoListaLuokat[static_cast<size_t>(FIdx - 1)];
  // The group's number for TulostaRivi and for the identifier at the foot of the form; it can
  // differ from FIdx, for instance when the numbering starts from 5.
  FLkIdx = r.Nro;
  using K = TTerhikkiKohde;
  RivinKorkeus(LisaaSolu(Taulu, K::Otsikko, 0, 1, 10, 0, QString(), false), 2000);
  LisaaSolu(Taulu, K::Otsikko, 1, 9, 2, 0,
            TerhikkiTeksti(62, "Sivu") + QStringLiteral(" ###PageNum###\r\n") +
                FormatDateTime(QStringLiteral("dd.mm.yyyy"), Date()),
            false);
  RivinKorkeus(
      LisaaSolu(Taulu, K::Otsikko, 2, 3, 8, 0,
                Format(TerhikkiTeksti(9201,
                                      "OPPILAITOKSEN VAHVISTUS TERVEYDENHUOLLON AMMATTIIN JOHTAVAN%sKOULUTUKSEN "
                                      "SUORITTANEIDEN TUTKINTOTIEDOISTA%sAMMATTIOIKEUDEN REKISTERÖINTIÄ VARTEN"),
                       {QStringLiteral("\r\n"), QStringLiteral("\r\n")}),
                true),
      1300);
  LisaaSolu(Taulu, K::Otsikko, 3, 1, 6, 11, TerhikkiTeksti(7082, "Suoritettu tutkinto"), true);
  LisaaSolu(Taulu, K::Otsikko, 3, 7, 2, 9, TerhikkiTeksti(9125, "Valmistumispäivä:"), false);
  LisaaSolu(Taulu, K::Otsikko, 3, 9, 2, 3, r.ValmPvm, false);
  LisaaSolu(Taulu, K::Otsikko, 4, 1, 6, 10, r.Tutkinto, false);
  LisaaSolu(Taulu, K::Otsikko, 4, 7, 4, 10,
            Format(TerhikkiTeksti(9202, "(samalla lomakkeella ilmoitetaan vain%ssamana päivänä valmistuneet)"),
                   {QStringLiteral("\r\n")}),
            false);
  LisaaSolu(Taulu, K::Otsikko, 6, 1, 10, 11, TerhikkiTeksti(9127, "Oppilaitoksen nimi, osoite ja yhteyshenkilö"), true);
  LisaaSolu(Taulu, K::Otsikko, 7, 1, 10, 10, r.KouluNimi, false);
  RivinKorkeus(LisaaSolu(Taulu, K::Otsikko, 8, 1, 10, 10, r.KouluOsoite, false), 1000);
  LisaaSolu(
      Taulu, K::Otsikko, 9, 1, 10, 11,
      TerhikkiTeksti(9128, "Päätös/todistus rekisteriin merkitsemisestä lähetetään opiskelijalle kotiosoitteella."),
      false);
  LisaaSolu(Taulu, K::Otsikko, 10, 1, 10, 14,
            TerhikkiTeksti(9129, "Laillistamisesta tai rekisteröinnistä annettavat todistukset ovat maksullisia."),
            false);
  LisaaSolu(Taulu, K::Otsikko, 11, 1, 1, 15, QString(), false);
  LisaaSolu(Taulu, K::Otsikko, 11, 2, 1, 15, TerhikkiTeksti(4528, "Henkilötunnus"), false);
  LisaaSolu(Taulu, K::Otsikko, 11, 3, 6, 15, TerhikkiTeksti(7091, "Sukunimi ja etunimi"), false);
  LisaaSolu(Taulu, K::Otsikko, 11, 9, 2, 15, TerhikkiTeksti(9130, "Aloituspäivä"), false);
  // Kept for TulostaRivi, which uses it for students without a start date of their own.
  FLkAloitusPvm = r.AloitusPvm;
}

// Prints the students of the group whose number is Index; this is the number from FLkIdx, not a
// place in the list. The header must exist already, as its columns are copied here.
void TTerhikkiSiirto::TulostaRivi(int32_t Index, TTulostusTauluSelkar* Taulu) {
  TTulostusGrid* h = Taulu->HeaderGrid();
  TTulostusGrid* m = Taulu->CreateGrid({tgAll});
  Taulu->SetMainGrid(m);
  m->SetLeft(0);
  m->SetSpecialRules({RelativeFromHeader});
  m->SetMarginFromHeader(200);
  m->SetWidth(GlobalPrinter ? GlobalPrinter->PageWidthmm() : 21000);
  m->SetHeight(GlobalPrinter ? GlobalPrinter->PageHeightmm() : 29700);
  m->SetColCount(h->ColCount());
  // The same widths as in the header keep the body's cells under the column titles of the header's
  // last row.
  for (int i = 0; i < h->ColCount(); ++i) m->SetColWidth(i, h->GetColWidth(i));
  m->SetLastColToGridWidth(true);
  m->SetHorizMargin(100);
  m->SetVertMargin(60);
  int n = 0;
  for (const TTerhikkiOpiskelija& o : FOpiskelijat) {
    if (o.Ryhma != Index) continue;
    using K = TTerhikkiKohde;
    // Students are numbered from 1 within each group, in the order in which their cards were read.
    LisaaSolu(Taulu, K::Runko, n, 1, 1, 15, QString::number(n + 1), false)->SetHorizAlign(haRight);
    LisaaSolu(Taulu, K::Runko, n, 2, 1, 15, o.Hetu, false);
    LisaaSolu(Taulu, K::Runko, n, 3, 6, 15, o.Sukunimi + QLatin1Char(' ') + o.Etunimet, false);
    LisaaSolu(Taulu, K::Runko, n, 9, 2, 15, o.AloitusPvm.isEmpty() ? FLkAloitusPvm : o.AloitusPvm, false);
    ++n;
  }
}

// Builds the foot of the form: the group's additional information if it has any, the statements,
// the signature places and the file identifier. It relies on FIdx and FLkIdx as TulostaOtsikko
// left them.
void TTerhikkiSiirto::TulostaLoppu(TTulostusTauluSelkar* Taulu) {
  TTulostusGrid* f = Taulu->CreateGrid({tgAll});
  Taulu->SetFooterGrid(f);
  f->SetLeft(0);
  f->SetWidth(Taulu->HeaderGrid() ? Taulu->HeaderGrid()->Width()
                                  : (GlobalPrinter ? GlobalPrinter->PageWidthmm() : 21000));
  f->SetHeight(0);
  f->SetAutoHeight(true);
  f->SetColCount(5);
  // Four widths for five columns; the fifth fills the rest of the grid.
  const int leveydet[] = {2500, 6000, 500, 8000};
  for (int i = 0; i < 4; ++i) f->SetColWidth(i, leveydet[i]);
  f->SetLastColToGridWidth(true);
  using K = TTerhikkiKohde;
  int r = 0;
  QStringList lisat;
  if (FIdx >= 1 && FIdx <= static_cast<int32_t>(FSiirtoListaLuokat.size()))
    for (const QString& l : FSiirtoListaLuokat[static_cast<size_t>(FIdx - 1)].Lisatiedot)
      if (!l.isEmpty()) lisat << l;
  if (!lisat.isEmpty()) {
    RivinKorkeus(LisaaSolu(Taulu, K::Loppu, 0, 1, 3, 15, lisat.join(QStringLiteral("\r\n")), false), 2000);
    // The additional information takes row 0 and row 1 stays empty, so the rest starts from row 2.
    // The signature place at r + 4 is then on row 6, or on row 4 without additional information.
    r = 2;
  }
  RivinKorkeus(LisaaSolu(Taulu, K::Loppu, r, 1, 1, 0, QString(), false), 1000);
  LisaaSolu(Taulu, K::Loppu, r + 1, 1, 3, 0,
            TerhikkiTeksti(9131, "Tutkinnon suorittaneiden henkilöllisyys on oppilaitoksessa varmistettu."), false);
  LisaaSolu(Taulu, K::Loppu, r + 2, 1, 3, 0, TerhikkiTeksti(9132, "Oppilaitos vastaa tietojen oikeellisuudesta."),
            false);
  RivinKorkeus(
      LisaaSolu(Taulu, K::Loppu, r + 3, 1, 3, 0,
                TerhikkiTeksti(9133, "Hakijoiden allekirjoituksella vahvistamat hakemukset ovat liitteenä."), false),
      1000);
  RivinKorkeus(
      LisaaSolu(Taulu, K::Loppu, r + 4, 1, 1, TulostusBorderBottom, TerhikkiTeksti(7094, "Paikka ja aika"), false),
      1500);
  LisaaSolu(Taulu, K::Loppu, r + 4, 3, 2, 0,
            TerhikkiTeksti(9203, "Oppilaitoksen rehtorin allekirjoitus, nimenselvennys ja oppilaitoksen leima"), false);
  RivinKorkeus(LisaaSolu(Taulu, K::Loppu, r + 5, 1, 1, TulostusBorderTop, QString(), false), 500);
  LisaaSolu(Taulu, K::Loppu, r + 5, 3, 1, TulostusBorderTop, QString(), false);
  RivinKorkeus(
      LisaaSolu(Taulu, K::Loppu, r + 6, 3, 2, 0,
                TerhikkiTeksti(9134, "Opintokokonaisuuden vastuuopettajan allekirjoitus ja nimenselvennys"), false),
      1500);
  LisaaSolu(Taulu, K::Loppu, r + 7, 3, 1, TulostusBorderTop, QString(), false);
  // The same number as in the names of the group's two files, so that paper and files can be
  // matched.
  RivinKorkeus(
      LisaaSolu(Taulu, K::Loppu, r + 8, 1, 3, 0,
                Format(QStringLiteral("%s : %d"), {TerhikkiTeksti(7096, "Tiedoston tunnistusnumero"), FLkIdx}), false),
      1500);
}

// Prints one form for each group through a single table, which is emptied and filled again between
// groups.
void TTerhikkiSiirto::Tulosta() {
  if (FSiirtoListaLuokat.empty()) return;
  TSiirtoSuuntaTalteen suunta;
  if (GlobalPrinter) GlobalPrinter->SetOrientation(vpoPortrait);
  auto t = std::make_unique<TTulostusTauluSelkar>(RekRuutuIkkuna());
  // The headers clear the caption (their title cell stays empty); the
  // dialog's lists keep it.
  const QString otsikko = Caption();
  t->SetTulosteNimi(otsikko);
  t->ShowForm();
  // A cancelled print returns before the caption or the logo has been touched, so there is nothing
  // to restore.
  if (t->TulostusKohde() == Hylkaa) return;
  // The logo of the program's resources as a JPEG, alive while printing.
  {
    TJPEGImage jpeg;
    std::unique_ptr<TBitmap> bmp = LoadBitmapResource(QStringLiteral("VALVIRA"));
    jpeg.Assign(*bmp);
    FValviraImg = jpeg.SaveToBytes();
  }
  t->SetTilasto(true);
  FIdx = 0;
  FLkIdx = 0;
  const size_t n = FSiirtoListaLuokat.size();
  for (size_t i = 0; i < n; ++i) {
    // The order is binding: the header moves FIdx on and sets FLkIdx, which is read only
    // afterwards as the argument of TulostaRivi, and the footer uses both.
    TulostaOtsikko(t.get());
    TulostaRivi(FLkIdx, t.get());
    TulostaLoppu(t.get());
    // True for each group but the last. Clear below follows the same condition, so the table still
    // holds the last group's form when the loop ends.
    t->SetVainSivutus(i + 1 < n);
    t->SetKetjuIdx(t->KetjuIdx() + 1);
    t->Print();
    if (i + 1 < n) t->Clear();
  }
  Screen->SetCursor(crDefault);
  // The table goes first, because its header grid points to pictures that FLogot owns; clearing
  // FLogot earlier would leave it with dangling pointers.
  t.reset();
  FLogot.clear();
  FValviraImg.clear();
  SetCaption(otsikko);
}
