// Assessment books: built from the timetable's groups and written to the
// registry, with the timetable told which book belongs to which group.
#include <QDate>
#include <algorithm>
#include <cmath>
#include <set>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "platform/Forms.h"
#include "platform/Format.h"
#include "print/VirtualFont.h"
#include "print/errorlog.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "session/CliTalk.h"
#include "session/ConnectionVariables.h"
#include "session/JuppariForm.h"
#include "session/MessageListService.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"
#include "vakri/exchange/VakriSelkarseenPk.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriPalvelut.h"

namespace {

constexpr int PkKysymys = 32514;
constexpr int PkVaroitus = 32515;
constexpr int PkInfo = 32516;

TCustomForm* PkAktiivinen() { return Screen ? Screen->ActiveForm() : nullptr; }

// Null when the client databases are not there or hold none by this name; PkLue turns that into a
// plain false.
TKanta* PkKanta(const char* Nimi) {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(QString::fromLatin1(Nimi)) : nullptr;
}

// Reads one card into K and reports whether it can be used. A card number below 1, a missing
// database, a failed read and a card that does not exist all give false. K is cleared first, so
// nothing of its earlier content can be taken for the new card, and again after an exception,
// which may have left it half filled.
bool PkLue(TRekKortti& K, const char* Kanta, int32_t Kortti) {
  K.Clear();
  K.SetKanta(PkKanta(Kanta));
  if (Kortti < 1 || !K.Kanta()) return false;
  try {
    return K.Read(Kortti) && K.Exists();
  } catch (const Exception&) {
    K.Clear();
    return false;
  }
}

// Zero or a negative day means no date and becomes an empty field value instead of a converted
// date.
QByteArray PkPvm(int32_t Pvm) { return Pvm > 0 ? DateToPvmRaw(Pvm) : QByteArray(); }

// Lowest byte first whatever the machine's own byte order: 0x01020304 becomes the bytes 04 03 02
// 01.
QByteArray PkLe32(uint32_t V) {
  QByteArray b;
  for (int i = 0; i < 4; ++i) b.append(static_cast<char>((V >> (8 * i)) & 0xFF));
  return b;
}

// Whether a registry record has an assessment of any kind.
bool PkArvioitu(TCustomSuoritus& S) { return S.GetArvosana() > 0 || S.GetKaytos() > 0 || S.GetPoissaolo() > 0; }

}  // namespace

// ---------------------------------------------------------------------------
// Message lists of the run.

void TVakriPkMaker::AlustaViestit(int Laji, bool Opetus) {
  Q_UNUSED(Opetus);
  // Shared maker of the lists below. The headings are packed one after another in column order, so
  // the rows added later have to pack their cells in that same order and number.
  auto uusi = [](TMessageOrientation o, const QString& Otsikko, const QStringList& Sarakkeet) {
    auto l = std::make_unique<TMessageList>();
    l->SetOrientation(o);
    l->SetMainHeader(Otsikko);
    QByteArray h;
    for (const QString& s : Sarakkeet) h += PackText16(s);
    l->SetMkiHeaders(h);
    return l;
  };
  // Kinds 1 to 4 all go into FViestiVirheLista, each replacing the list before it, so a list has
  // to be shown before the next kind is started. Kinds 10 and 11 belong together and use
  // FViestiArvKerratLista: 10 creates it without headings, 11 adds them once the rows are known.
  switch (Laji) {
    case 1:
      FViestiVirheLista = uusi(moNone, LocText(3877, QStringLiteral("Tunnistamattomat tiedot")),
                               {LocText(4738, QStringLiteral("Rekisteri")),
                                LocText(4737, QStringLiteral("Tuntematon tieto"))});
      // Emptied along with the list, so that what was noted as unrecognised in an earlier run does
      // not carry over to the new one.
      FTunnistamattomat.clear();
      break;
    case 2: {
      QStringList s{LocText(3875, QStringLiteral("Vakrin tunniste")), LocText(17, QStringLiteral("Kurssi")),
                    LocText(8, QStringLiteral("Opettaja")), LocText(31, QStringLiteral("Luokka"))};
      // The type column exists under the same condition as the type cell in TallennaArvKirjat; if
      // one changes without the other, the cells after it land under wrong headings.
      if (UpdateKurType >= 1) s << LocText(51, QStringLiteral("Tyyppi"));
      s << LocText(91, QStringLiteral("Opiskelijoita")) << LocText(3843, QStringLiteral("Päättymispäivä"))
        << LocText(46, QStringLiteral("Uusi"));
      FViestiVirheLista =
          uusi(moLandscape, LocText(3876, QStringLiteral("Tiedonsiirrossa muodostetut arviointikirjat")), s);
      FViestiVirheLista->HighLightFont()->SetSize(9);
      // The first book's rows start a shaded group.
      FViestiVirheLista->UpdateShadowRow();
      break;
    }
    case 3:
      FViestiVirheLista = uusi(moLandscape,
                               LocText(8388, QStringLiteral("Vakrista poistettavat opiskelijoiden valinnat")),
                               {LocText(17, QStringLiteral("Kurssi")), LocText(42, QStringLiteral("Ryhmä")),
                                LocText(33, QStringLiteral("Opiskelija")), LocText(2474, QStringLiteral("Syy"))});
      // The first choice's line is shaded.
      FViestiVirheLista->UpdateShadowRow();
      break;
    case 4:
      FViestiVirheLista = uusi(moNone, LocText(3876, QStringLiteral("Tiedonsiirrossa muodostetut arviointikirjat")),
                               {LocText(9312, QStringLiteral("Muun tehtävän nimi")),
                                LocText(8, QStringLiteral("Opettaja")),
                                LocText(3843, QStringLiteral("Päättymispäivä")), LocText(46, QStringLiteral("Uusi"))});
      FViestiVirheLista->HighLightFont()->SetSize(9);
      FViestiVirheLista->UpdateShadowRow();
      break;
    case 10:
      FViestiArvKerratLista = uusi(moAuto,
                                   LocText(9730, QStringLiteral("Aineittaisten ryhmien arviointikerrat.")) +
                                       QStringLiteral("\r\n") +
                                       LocText(9731, QStringLiteral("Tarkista, että arviointikertoja on oikea määrä "
                                                                    "ja päivämäärät täsmäävät.")),
                                   {});
      // The first group's two lines are shaded.
      FViestiArvKerratLista->UpdateShadowRow();
      // Starts from zero for each new list; kind 11 makes as many numbered columns as this has
      // reached by then.
      FEnitenArvKertoja = 0;
      break;
    case 11: {
      if (!FViestiArvKerratLista) break;
      QByteArray h = PackText16(LocText(42, QStringLiteral("Ryhmä"))) + PackText16(LocText(31, QStringLiteral("Luokka"))) +
                     PackText16(LocText(9732, QStringLiteral("Arviointeja")));
      // Three fixed headings, then one for each assessment round of the group that has most: with
      // FEnitenArvKertoja at 3 the list gets "1.", "2." and "3." after them.
      for (int i = 1; i <= FEnitenArvKertoja; ++i) h += PackText16(QStringLiteral("%1.").arg(i));
      FViestiArvKerratLista->SetMkiHeaders(h);
      break;
    }
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Writing.

QString TVakriPkMaker::OpiskelijanNimi(int32_t Kortti) {
  // The name is used just for a message line, so a missing connection or a failed query gives an
  // empty name and does not stop the book. EAbort is passed on, as it ends the whole run.
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return QString();
  try {
    return talk->GetWithParseri(QStringLiteral("OppHenk"), QStringLiteral("K2&K3"), Kortti, nullptr, 0);
  } catch (const EAbort&) {
    throw;
  } catch (const Exception&) {
    return QString();
  }
}

// Fits the students already in the registry's book together with those of the timetable's group,
// before the pieces are saved. SuorKortti holds the book as it is now, with the student's number
// as field number. The result is left in Kirja: Opiskelijat has the pieces to write, an empty
// piece meaning removal, and Messages tells of students who were kept although they are no longer
// in the group.
void TVakriPkMaker::YhdistaVanhatOpiskelijat(TRekKortti& SuorKortti, TSelkarPk& Kirja) {
  QByteArray tieto;
  std::vector<std::pair<int32_t, QByteArray>> vanhat;
  // The fields are copied out first, and the merging below works on the copy.
  for (int32_t n = SuorKortti.GetFirst(tieto); n > 0; n = SuorKortti.GetNext(tieto)) vanhat.push_back({n, tieto});
  for (const auto& [nro, pala] : vanhat) {
    TCustomSuoritus vanha;
    vanha.SetArvPala(pala);
    const bool arvioitu = PkArvioitu(vanha);
    // A piece of exactly these two bytes counts as unfilled and gives way to the new piece;
    // anything else in the registry is kept in place of it.
    const bool taytetty = pala != QByteArray("\x01\x01", 2);
    // Searched afresh for each student, because the push_back below can move the vector's contents
    // and make an older iterator invalid.
    auto uusi = std::find_if(Kirja.Opiskelijat.begin(), Kirja.Opiskelijat.end(),
                             [n = nro](const TRawNimi& r) { return r.Numero == n; });
    if (uusi != Kirja.Opiskelijat.end()) {
      // The type comes from the timetable even when the rest of the old piece is kept: with an old
      // grade of 8 and a new type, the saved piece has the grade 8 and the new type.
      if (UpdateKurType > 0) {
        TCustomSuoritus u;
        u.SetArvPala(uusi->Nimi);
        vanha.SetTyyppi(u.GetTyyppi());
      }
      if (taytetty) uusi->Nimi = vanha.ArvPala();
    } else if (arvioitu) {
      Kirja.Messages.push_back(PackText16(QStringLiteral("   ") +
                                          LocText(3869, QStringLiteral("* ei poistettu opiskelijaa")) +
                                          QStringLiteral(": ") + OpiskelijanNimi(nro)));
    } else {
      // The student left the group without any mark: the field goes.
      Kirja.Opiskelijat.push_back({nro, QByteArray()});
    }
  }
}

// Gives the current year as choice year to the book's students who have none yet. Kortti is the
// result of the save: a positive number is the book's card, while 0 or a negative one falls back
// on the card the book already had. A new book whose save failed has neither, and nothing is done.
void TVakriPkMaker::PaivitaValintavuodet(TSelkarPk& Kirja, int32_t Kortti, int32_t KurssiKortti) {
  const int32_t kirja = Kortti > 0 ? Kortti : Kirja.Kortti;
  if (kirja <= 0 || KurssiKortti <= 0) return;
  std::unique_ptr<TCustomSuoritusHelper> helper = VakriPalvelut().PkSuoritusHelper(gbOppSuor);
  if (!helper) return;
  helper->SetGradebook(kirja);
  helper->SetCourse(KurssiKortti);
  TMuutokset muutokset;
  for (const TRawNimi& o : Kirja.Opiskelijat) {
    // Empty pieces are students being removed from the book; they must not get a choice year.
    if (o.Nimi.isEmpty()) continue;
    helper->SetStudent(o.Numero);
    // The piece is taken from the helper for the book, course and student set above, not from
    // Kirja. An assessed piece or one with a choice year already is left as it is.
    TCustomSuoritus pala;
    pala.SetArvPala(helper->SuoritusPala());
    if (pala.Arvosteltu() || pala.GetValinta() != 0) continue;
    pala.SetValintaNykVuosi();
    muutokset.AddMuutosSuorPala(helper.get(), pala.ArvPala(), MuutosIgnore);
  }
  // Saved in one go for all the students, and not at all when nobody needed a year.
  if (muutokset.Count() > 0) muutokset.Save(false);
}

// Writes the books one at a time, then tells the timetable about them all in one save, and last
// starts the update of choices in the registry. Kirjat is used up: it is empty after a normal
// return, also when the user declines one of the questions. A book that cannot be saved is
// reported and the next one is tried; EAbort ends the run at once.
void TVakriPkMaker::TallennaArvKirjat(std::vector<std::unique_ptr<TSelkarPk>>& Kirjat, bool Opetus) {
  TCustomForm* aktiivinen = PkAktiivinen();
  // Shown and asked about here, because AlustaViestit below replaces this list with that of the
  // finished books.
  if (FViestiVirheLista && FViestiVirheLista->ErrorCount() > 0) {
    FViestiVirheLista->Nayta();
    // A negative answer means no: the books are dropped and nothing has been written yet.
    if (OptionRequest(LocText(3879, QStringLiteral("Muodostetaanko arviointikirjat virheistä huolimatta?")),
                      LocText(3878, QStringLiteral("Virheitä arviointikirjoissa")), nullptr, 0,
                      rqYesNo | rqNoDefault, false, PkKysymys, aktiivinen) < 0) {
      Kirjat.clear();
      return;
    }
  }
  if (FViestiArvKerratLista && FViestiArvKerratLista->ErrorCount() > 0) {
    FViestiArvKerratLista->Nayta();
    if (OptionRequest(LocText(9729, QStringLiteral("Ovatko aineittaisten ryhmien arviontikerrat ajantasalla?")),
                      LocText(3840, QStringLiteral("Siirto Selkariin")), nullptr, 0, rqYesNo, false, PkKysymys,
                      aktiivinen) < 0) {
      Kirjat.clear();
      return;
    }
  }
  TPkEdistyminen edistyminen;
  AlustaViestit(Opetus ? 2 : 4);
  TMuutokset muutokset;
  TVakriMuutos vakriMuutos;
  int32_t paivitetyt = 0;
  TIntegerArray paivitettavat;
  QStringList epaonnistuneet;
  TKanta* pkhenk = PkKanta("PkHenk");
  TKanta* pksuor = PkKanta("PkSuor");
  const TGradebookSuorKantaMode tila =
      ServerFacts().SrvArviointikirjaMode;
  // Kept separately, as the vector is already empty when the count is needed after the loop.
  const size_t kirjoja = Kirjat.size();
  for (size_t i = 0; i < Kirjat.size(); ++i) {
    TPkEdistyminen::Aseta(static_cast<int>(i), static_cast<int>(kirjoja));
    TSelkarPk& k = *Kirjat[i];
    // The same object serves every book. Without the clearing, the changes and error texts of the
    // book before would go along with this one.
    muutokset.Clear();
    muutokset.Viestit()->Clear();
    muutokset.SetKanta(pkhenk);
    muutokset.SetKortti(k.Kortti);
    // These are the values for a book without assessment rounds; with rounds, the first of them
    // takes their place below.
    QByteArray alku = k.AlkuPvm, loppu = k.LoppuPvm;
    int32_t kurssi = k.Kurssi.Kortti;
    if (Opetus && !k.ArviointiKerrat.empty()) {
      TPvmMulti alut, loput;
      TLinkMulti kurssit;
      for (size_t a = 0; a < k.ArviointiKerrat.size(); ++a) {
        const TArviointiKerta& ak = k.ArviointiKerrat[a];
        // The first round goes to the book's own course and dates, the later ones to the lists in
        // fields 117, 118 and 119. With three rounds each list gets two entries, and entries at
        // the same place belong to the same round, so all three must be added to together.
        if (a == 0) {
          kurssi = ak.Kurssi;
          alku = PkPvm(ak.Alkaa);
          loppu = PkPvm(ak.Loppuu);
        } else {
          alut.Add(ak.Alkaa);
          loput.Add(ak.Loppuu);
          kurssit.Add(ak.Kurssi);
        }
      }
      muutokset.AddMuutos(117, alut.Data(), MuutosIgnore);
      muutokset.AddMuutos(118, loput.Data(), MuutosIgnore);
      muutokset.AddMuutos(119, kurssit.Data(), MuutosIgnore);
    } else {
      // A book without rounds gets empty lists, so that later rounds from an earlier transfer do
      // not stay in it.
      for (int32_t f : {117, 118, 119}) muutokset.AddMuutos(f, QByteArray(), MuutosIgnore);
    }
    muutokset.AddMuutosLink(1000, kurssi);
    const bool uusi = k.Kortti < 1;
    // An existing book keeps its name, and below its dates, unless the settings ask for an update;
    // a new book always gets both.
    if (UpdateNimi || uusi) muutokset.AddMuutosText(2, k.Lyhenne(), QString::fromLatin1(MuutosIgnore));
    const bool pvmt = UpdatePvm || uusi;
    if (pvmt) {
      muutokset.AddMuutos(3, alku, MuutosIgnore);
      muutokset.AddMuutos(4, loppu, MuutosIgnore);
    }
    // The report must not show a date that was not written, so it says instead that the date is
    // not updated.
    const QString loppuTeksti = pvmt ? PvmRawToText(loppu) : LocText(11019, QStringLiteral("Ei päivitetä"));
    muutokset.AddMuutosText(5, k.Ryhma, QString::fromLatin1(MuutosIgnore));
    muutokset.AddMuutosLink(6, k.Ope.Kortti);
    TLinkMulti muutOpet;
    for (TSelkarOpe* o : k.MuutOpet) muutOpet.Add(o->Kortti);
    muutokset.AddMuutos(115, muutOpet.Data(), MuutosIgnore);
    muutokset.AddMuutosLink(7, k.Huone.Kortti);
    TLinkMulti muutHuoneet;
    for (TSelkarHuone* h : k.MuutHuoneet) muutHuoneet.Add(h->Kortti);
    muutokset.AddMuutos(116, muutHuoneet.Data(), MuutosIgnore);
    // Here a negative number means none and 0 is a real value. None is written as an empty field,
    // which takes away an old number.
    if (k.Jakso >= 0)
      muutokset.AddMuutosInt(25, k.Jakso);
    else
      muutokset.AddMuutos(25, QByteArray(), MuutosIgnore);
    if (k.RyhmaNro >= 0)
      muutokset.AddMuutosInt(103, k.RyhmaNro);
    else
      muutokset.AddMuutos(103, QByteArray(), MuutosIgnore);
    // Without a number the text form is written to the same field.
    if (k.PalkkiNro >= 0)
      muutokset.AddMuutosInt(107, k.PalkkiNro);
    else
      muutokset.AddMuutosText(107, k.PalkkiNroStr, QString::fromLatin1(MuutosIgnore));
    muutokset.AddMuutosLink(30, k.ArvTyyppi);
    muutokset.AddMuutos(75, k.OpetusAlkuPvm, MuutosIgnore);
    muutokset.AddMuutos(76, k.OpetusLoppuPvm, MuutosIgnore);
    muutokset.AddMuutosText(77, FKoulu ? FKoulu->Kuvaus() : QString(), QString::fromLatin1(MuutosIgnore));
    // From here on a missing value is not written at all, so what the registry already has stays;
    // the fields above are emptied in that case.
    if (k.Yksikko > 0) muutokset.AddMuutosLink(18, k.Yksikko);
    if (k.MaxKoko > 0) muutokset.AddMuutosInt(111, k.MaxKoko);
    if (k.IlmAlkaaEHOPS > 0) muutokset.AddMuutosPvm(200, k.IlmAlkaaEHOPS);
    if (k.IlmLoppuuEHOPS > 0) muutokset.AddMuutosPvm(201, k.IlmLoppuuEHOPS);
    if (!k.SelkarKoulut.isEmpty()) muutokset.AddMuutos(15, k.SelkarKoulut, MuutosIgnore);

    // The book's basic data and its students' pieces are in two databases but under the same card
    // number. The changes added from here on go to the second one, and one Save covers both.
    muutokset.SetKanta(pksuor);
    muutokset.SetKortti(k.Kortti);
    TRekKortti suor;
    if (k.Kortti >= 1) {
      PkLue(suor, "PkSuor", k.Kortti);
      // Has to come before the pieces are added, since it changes k.Opiskelijat and adds to
      // k.Messages. The card read here also gives the old values for the comparison.
      YhdistaVanhatOpiskelijat(suor, k);
    }
    // Each piece goes with the value it replaces, so that a record the
    // registry changed meanwhile is not overwritten unseen.
    for (const TRawNimi& o : k.Opiskelijat) muutokset.AddMuutos(o.Numero, o.Nimi, suor.Get(o.Numero));
    int32_t r = 0;
    try {
      r = muutokset.Save(false);
    } catch (const EAbort&) {
      throw;
    } catch (const Exception& e) {
      // Zero stands for a failed save from here on. The reason is put among the messages that are
      // printed under the book's line.
      r = 0;
      muutokset.Viestit()->Add(e.Message());
    }
    // A book that exists already gets its choice years even when this save
    // failed.
    if (tila == gbOppSuor) PaivitaValintavuodet(k, r, kurssi);
    if (r != 0) {
      // A book that was not written gets no entries: the group must not
      // look in step with it.
      vakriMuutos.SetMuutosIdx(static_cast<uint32_t>(k.VakriRyhma.Kortti));
      // The link from group to book is sent just when the book got a card number it did not have
      // before. The two values below go with every successful save.
      if (r > 0 && r != k.Kortti) vakriMuutos.AddMuutosLink(161, r);
      vakriMuutos.AddMuutos(103, PkLe32(k.SelkarCrc));
      vakriMuutos.AddMuutos(111, k.ArvKirjaSiirtoParams);
    }
    QString uusiMerkki;
    // A new book is marked in the last column; an existing one is counted as updated if its save
    // succeeded.
    if (uusi)
      uusiMerkki = QStringLiteral(" X ");
    else if (r != 0)
      ++paivitetyt;
    // The cells follow the headings of list 2 or 4 in AlustaViestit, so a change of columns has to
    // be made in both places.
    QByteArray rivi;
    if (Opetus) {
      rivi = PackText16(k.VakriRyhma.Nimi) + PackText16(k.Kurssi.Nimi) + PackText16(k.Ope.Nimi) + PackText16(k.Ryhma);
      if (UpdateKurType > 0) rivi += PackText16(k.KurType);
      // Pieces left empty for removal are not counted: 20 members and 2 who have left make 22
      // entries and the number 20.
      const auto oppilaita = std::count_if(k.Opiskelijat.begin(), k.Opiskelijat.end(),
                                           [](const TRawNimi& o) { return !o.Nimi.isEmpty(); });
      rivi += PackText16(QString::number(oppilaita)) + PackText16(loppuTeksti) + PackText16(uusiMerkki);
    } else {
      rivi = PackText16(k.VakriRyhma.Nimi) + PackText16(k.Ope.Nimi) + PackText16(loppuTeksti) + PackText16(uusiMerkki);
    }
    LisaaViesti(rivi, r == 0, false);
    if (r == 0) {
      QString virheet = LocText(5765, QStringLiteral("Virhe tallennuksen yhteydessä"));
      for (int v = 0; v < muutokset.Viestit()->Count(); ++v) virheet += QStringLiteral(": ") + muutokset.Viestit()->Strings(v);
      LisaaViesti(PackText16(QStringLiteral("   * ") + virheet), true, true);
      epaonnistuneet << k.VakriRyhma.Nimi;
    }
    for (const QByteArray& m : k.Messages) LisaaViesti(m, true, true);
    // Changed after all of the book's lines, so that its notes have the same shading as its main
    // line.
    FViestiVirheLista->UpdateShadowRow();
    // A save can succeed with -1 instead of a card number; the book's own card is used then.
    if (PaivitaVal && r != 0) paivitettavat.push_back(r == -1 ? k.Kortti : r);
    // Frees the book as soon as it is reported. The slot stays, so the indexes and the progress
    // still hold, but k must not be used after this.
    Kirjat[i].reset();
  }
  Kirjat.clear();
  bool muutosOk = true;
  QString muutosVirhe;
  // Entries exist if at least one book was saved. The notice in the other branch is for a run that
  // had no books to begin with, not for one where every save failed.
  if (!vakriMuutos.MuutosBuf().isEmpty()) {
    auto* vakri = VakriTalk();
    try {
      muutosOk = vakri && FKoulu && vakri->SaveMuutokset(FKoulu->KouluId(), vakriMuutos.MuutosBuf());
    } catch (const EAbort&) {
      throw;
    } catch (const Exception& e) {
      // The books are already in the registry at this point, so a failure here is not raised but
      // added to the list as a line of its own.
      muutosOk = false;
      muutosVirhe = e.Message();
    }
  } else if (kirjoja == 0) {
    ShowOptionMessage(Format(LocText(3873, QStringLiteral("Annetuilla tiedoilla ei muodostunut yhtään uutta "
                                                          "arviointipäiväkirjaa.#13#10Arviointipäiväkirjoja "
                                                          "päivitettiin %d kappaletta."))
                                 .replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")),
                             {paivitetyt}),
                      LocText(3878, QStringLiteral("Virheitä arviointikirjoissa")), nullptr, 0, false, PkInfo,
                      aktiivinen);
  }
  VakriUpdateNow();
  // The progress display is taken away before the message list comes up.
  edistyminen.Piilota();
  if (!muutosOk)
    LisaaViesti(PackText16(QStringLiteral("   * ") +
                           QStringLiteral("Ryhmien arviointikirjatietoja ei tallennettu Vakriin") +
                           (muutosVirhe.isEmpty() ? QString() : QStringLiteral(": ") + muutosVirhe)),
                true, true);
  if (FViestiVirheLista->ErrorCount() > 0) FViestiVirheLista->Nayta();
  if (!paivitettavat.empty() && SelkarTalk()) {
    const QString otsikko = LocText(5340, QStringLiteral("Valintojen päivitys opiskelijarekisteriin"));
    // The thread frees itself and the request once told to terminate.
    auto* thread = new TVuzirWorkThread();
    // The raw pointer is kept because the thread takes over the request, whose errors are read
    // after the work is done.
    auto owned = std::make_unique<TToimeenpanoRequest>(paivitettavat, 6, 0);
    TToimeenpanoRequest* req = owned.get();
    thread->SetSelkarRequest(std::move(owned));
    // Terminates the thread on every way out of this block, including the early return and an
    // exception. Until then the thread, and with it req, stays usable, so req must not be read
    // outside the block.
    struct TLoppu {
      TVuzirWorkThread* Thread;
      ~TLoppu() { Thread->Terminate(); }
    } loppu{thread};
    thread->Start();
    thread->ShowSleepForm(otsikko, aktiivinen);
    // When the program is closing, neither errors nor messages are shown any more.
    if (Application->Terminated()) return;
    thread->RaiseWorkError();
    if (req->Virheet()->Count() > 0) ShowMessageList(otsikko, req->Virheet(), 100, moAuto);
  }
}
