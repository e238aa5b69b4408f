// The prompts of the search-line builder: one per function parameter, as
// the function's parameter-type string says, and the row and
// reference-number choices of the field tree.

#include <algorithm>
#include <cstdlib>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/HakuriviAsText.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/Tilakone.h"
#include "controls/kysyrivi.h"
#include "platform/Buttons.h"
#include "platform/DateTime.h"
#include "platform/Interaction.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kouluntiedot.h"
#include "registry/search/hakuform.h"
#include "registry/search/ValKurssi.h"
#include "session/SkCliTalk.h"

namespace {

// One card picker: the parameter letter, the text number and default text of its title, the
// register to pick from, the display form, and the number of the user-defined constant that can
// stand in for a card. KysyLinkkiKirjaimella looks a row up by letter and offers the user-defined
// choice only if FVakiot contains Vakio.
struct TLinkKysely {
  QChar Kirjain;
  int32_t Otsikko;
  const char* OletusOtsikko;
  const char* Kanta;
  const char* Muoto;
  int32_t Vakio;
};

// The card pickers by parameter letter; K (the course) has its own picker.
const TLinkKysely kLinkit[] = {
    {u'T', 6063, "Valitse kurssityyppi", "Kurtype", "L2", 26},
    {u'O', 5976, "Valitse opiskelija", "OppHenk", "K2&K3", 25},
    {u'A', 5965, "Valitse arvosana", "Arvosana", "K7^L2&L2", 28},
    {u'M', 5979, "Valitse keskiarvo", "Keskiarvot", "L2", 27},
    {u'S', 5946, "Valitse opiskelijalaji", "opptyyppi", "L2", 29},
    {u'R', 5943, "Valitse poissaololuokitus", "polostatus", "L2&L3", 30},
    {u'F', 6467, "Valitse rahoitusmuoto", "rahoitus", "L2&L3", 31},
    {u'C', 6558, "Valitse koulu", "kouluntiedot", "K2&K4", 32},
};

struct TListaRivi {
  int32_t Teksti;
  const char* Oletus;
};

// The order of the rows in these lists is part of the result: KysyLista returns the position
// counted from 1, and KysyParametrit stores that number as the parameter. Here "Painotettu" is 3.
// Moving a row or inserting one in the middle changes what the later numbers mean.
const TListaRivi kKeskiarvoTavat[] = {{252, "Normaali"},
                                      {5951, "Geometrinen"},
                                      {251, "Painotettu"},
                                      {250, "Opintoviikoin painotettu"},
                                      {249, "Opintopistein painotettu"},
                                      {10142, "Osaamispistein painotettu"}};
const TListaRivi kLaajuusTyypit[] = {
    {224, "Opintoviikot"}, {9927, "Opintopisteet"}, {4586, "Tunnit"}, {9227, "TKI-pisteet"}, {9928, "Osaamispisteet"}};
const TListaRivi kPaluuarvot[] = {{11559, "Täytetyt paikat"}, {11560, "Vapaat paikat"},
                                  {11561, "Täyttöaste"},      {11562, "Täyttöasteprosentti"},
                                  {11570, "Pääluku"},         {11613, "Alustavasti täytetyt paikat"}};

// A card of a register: its number, -1 for the user-defined choice, 0 for
// none.
int32_t KysyLinkki(const QString& Otsikko, const QString& Kanta, const QString& Muoto, bool Kayttaja) {
  TLinkPicker p;
  p.Caption = Otsikko;
  p.KantaNimi = Kanta;
  p.HakuAakk = Muoto;
  if (p.PickForm()) p.PickForm()->KayttajanMaarittelemaBtn->SetVisible(Kayttaja);
  p.Pick();
  // A picked card wins over the user-defined flag; the flag is read only when no card was picked.
  if (p.PickIndex() > 0) return p.PickIndex();
  return p.KayttajanMaarittelema() ? -1 : 0;
}

// An item of a fixed list: its number from 1, -1 for the user-defined
// choice, 0 for none.
template <size_t N>
int32_t KysyLista(TCustomForm* Omistaja, int32_t Otsikko, const char* OletusOtsikko, const TListaRivi (&Rivit)[N],
                  bool Kayttaja) {
  auto f = std::make_unique<TPickOne>(Omistaja);
  f->SetCaption(LocText(Otsikko, QString::fromUtf8(OletusOtsikko)));
  f->SetCaller(PCLista);
  TStringList lista;
  for (const TListaRivi& r : Rivit) lista.Add(LocText(r.Teksti, QString::fromUtf8(r.Oletus)));
  f->SetLista(&lista);
  f->KayttajanMaarittelemaBtn->SetVisible(Kayttaja);
  f->ShowModal();
  // Tested before Result, so the user-defined choice gives -1 whatever the list selection is.
  // Otherwise the index from 0 is raised by one, which leaves 0 free to mean no choice.
  if (f->KayttajanMaar()) return -1;
  return f->Result() >= 0 ? f->Result() + 1 : 0;
}

// The current school year, the year it began: the school information's,
// or by the clock before that is read.
int32_t NykyinenLukuvuosi() {
  // A year of 0 or less from the school information counts as not known yet, and the clock decides
  // instead.
  if (const int32_t lv = KoulunLukuvuosi(); lv > 0) return lv;
  int v = 0, kk = 0, pv = 0;
  DecodeDate(Date(), v, kk, pv);
  // The school year turns in August: in July of year v the result is v - 1, in August it is v.
  return kk >= 8 ? v : v - 1;
}

}  // namespace

// Turns the Data of a choice in the field tree into a row number or a special code, asking the
// user where the choice needs it. A cancelled row prompt returns -1, so callers have to tell -1
// from a row.
int32_t TCustomHakuruutu::MaaritaMultiRivi(int32_t Data) {
  // When the window is set to ask for rows, the plain choice -1 is handled as -7 and prompts for a
  // row number.
  if (Data == -1 && FKysyMultiRivi) Data = -7;
  switch (Data) {
    case -11: {
      const QString sana = LocText(6932, QStringLiteral("viitenumero"));
      TStringList vaihtoehdot;
      vaihtoehdot.Add(sana);
      vaihtoehdot.Add(sana + QStringLiteral(")"));
      vaihtoehdot.Add(QStringLiteral("(") + sana);
      const int r = OptionRadioRequest(LocText(6933, QStringLiteral("Valitse viitenumeron tulostusasu")),
                                       LocText(6934, QStringLiteral("Viitenumeron tulostusasu")), &vaihtoehdot, 1,
                                       rqYesNo, IDI_QUESTION, this);
      // The checked choice as a bit.
      if (r == 2) return 20000;
      if (r == 4) return 20001;
      return -1;
    }
    case -10:
      return 10001;
    case -9:
      return 10002;
    case -8:
      return 10000;
    case -7: {
      QString teksti;
      for (;;) {
        // teksti lives outside the loop, so a refused entry is still there when the prompt
        // reopens. Only a whole number above 0 or a cancel ends the loop.
        if (!AskText(LocText(5993, QStringLiteral("Anna monirivisen kentän rivinumero")), teksti, this)) return -1;
        bool ok = false;
        const int32_t n = teksti.trimmed().toInt(&ok);
        if (ok && n > 0) return n;
      }
    }
    case -1:
      return 0;
    default:
      // Fixed rows are coded one step off as negatives: -2 gives 1 and -6 gives 5.
      return std::abs(Data) - 1;
  }
}

// Asks for a field or a constant to compare with. Arvo gets the value for the search line and
// Teksti the text to show. Tyyppi is the type wanted: by the handling below, 0 keeps a constant as
// text, 1 requires a whole number and 4 a date. Both strings are cleared first, so a cancel leaves
// them empty.
void TCustomHakuruutu::KysyKenttaParametriksi(QString& Arvo, QString& Teksti, int32_t Tyyppi) {
  Arvo.clear();
  Teksti.clear();
  // The helper window is made once and reused, which is why its register, type, line and row
  // setting are set again before each showing.
  if (!FKysyKntParamHakuRuutu) FKysyKntParamHakuRuutu = LuoApuRuutu();
  TCustomHakuruutu* r = FKysyKntParamHakuRuutu;
  r->SetCaption(LocText(7597, QStringLiteral("Valitse vertailutietona käytettävä kenttä")));
  r->SetKanta(FOrigKanta);
  r->SetRuutuTyyppi(rtFunktioMaar);
  r->SetHakuRivi(QString());
  r->SetKysyMultiRivi(true);
  r->ShowModal();
  if (!r->ClickedOk()) return;
  Arvo = r->HakuRivi();
  if (Arvo.isEmpty()) return;
  const QChar c = Arvo.at(0);
  if (c == u'"') {
    Arvo = Arvo.mid(1);
    if (Arvo.endsWith('"')) Arvo.chop(1);
    if (Tyyppi == 0) {
      Teksti = QStringLiteral("\"") + Arvo + QStringLiteral("\"");
    } else if (Tyyppi == 1) {
      bool ok = false;
      // Only the ok flag matters here; the digits stay as typed. Something like "12a" clears both
      // strings.
      Arvo.toInt(&ok);
      if (!ok) Arvo.clear();
      Teksti = Arvo;
    } else if (Tyyppi == 4) {
      Teksti = NormalizePvmText(Arvo);
      // The shown text is the normalised date while the value is its whole day number. Text that
      // is no date leaves both empty.
      Arvo = Teksti.isEmpty() ? QString() : QString::number(static_cast<int32_t>(PvmTextToDate(Teksti)));
    }
  } else if (c == u'F' || c == u'K' || c == u'L' || c == u'V') {
    // A separate state machine reads the chosen line to find its type, so FTilakone is not used
    // for it.
    TTilakone t;
    t.SetKanta(FOrigKanta);
    t.SetHakurivi(Arvo);
    int32_t tyyppi = t.GetKenttaTyyppi();
    if (tyyppi == -2) tyyppi = -1;
    // Types 10 to 19 count as 0 to 9 for the comparison: a field of type 14 is accepted where type
    // 4 is wanted. A field of another type is refused with a message and Arvo is emptied.
    if (tyyppi >= 10 && tyyppi <= 19) tyyppi -= 10;
    if (tyyppi == Tyyppi) {
      Teksti = KannanHakuriviAsText(FOrigKanta, Arvo);
    } else {
      Arvo.clear();
      ShowIconMessage(LocText(7598, QStringLiteral("Valitsemasi kenttä on eri tyyppiä kuin vertailtava tieto")),
                      LocText(7599, QStringLiteral("Vääräntyyppinen kenttä")), IDI_EXCLAMATION, this);
    }
  } else {
    Arvo.clear();
  }
}

// ---------------------------------------------------------------------------
// The prompts, one per parameter letter

namespace {

const TLinkKysely& Linkki(QChar Kirjain) {
  for (const TLinkKysely& l : kLinkit)
    if (l.Kirjain == Kirjain) return l;
  // A letter missing from the table falls back to the first row, so a new letter needs its own row
  // before a prompt uses it.
  return kLinkit[0];
}

}  // namespace

int32_t TCustomHakuruutu::KysyKurssi() {
  if (!FValitseKurssiForm) FValitseKurssiForm = new TValitseKurssi(this);
  FValitseKurssiForm->KayttajanMaarittelemaKurssi->SetVisible(FVakiot.Contains(24));
  // The form is kept between calls, so the course of the previous prompt is cleared before it is
  // shown again.
  FValitseKurssiForm->SetKurssi(0);
  FValitseKurssiForm->ShowModal();
  return FValitseKurssiForm->Kurssi();
}

static int32_t KysyLinkkiKirjaimella(const TVakiot& Vakiot, QChar Kirjain) {
  const TLinkKysely& l = Linkki(Kirjain);
  return KysyLinkki(LocText(l.Otsikko, QString::fromUtf8(l.OletusOtsikko)), QString::fromLatin1(l.Kanta),
                    QString::fromLatin1(l.Muoto), Vakiot.Contains(l.Vakio));
}

int32_t TCustomHakuruutu::KysyOpiskelija() { return KysyLinkkiKirjaimella(FVakiot, u'O'); }
int32_t TCustomHakuruutu::KysyKurssityyppi() { return KysyLinkkiKirjaimella(FVakiot, u'T'); }
int32_t TCustomHakuruutu::KysyKeskiarvo() { return KysyLinkkiKirjaimella(FVakiot, u'M'); }
int32_t TCustomHakuruutu::KysyArvosana() { return KysyLinkkiKirjaimella(FVakiot, u'A'); }
int32_t TCustomHakuruutu::KysyOpiskelijalaji() { return KysyLinkkiKirjaimella(FVakiot, u'S'); }
int32_t TCustomHakuruutu::KysyPoissaololuokitus() { return KysyLinkkiKirjaimella(FVakiot, u'R'); }
int32_t TCustomHakuruutu::KysyRahoitusmuoto() { return KysyLinkkiKirjaimella(FVakiot, u'F'); }
int32_t TCustomHakuruutu::KysyKoulu() { return KysyLinkkiKirjaimella(FVakiot, u'C'); }

int32_t TCustomHakuruutu::KysyKeskiarvoTapa() {
  return KysyLista(this, 5952, "Valitse keskiarvon laskentatapa", kKeskiarvoTavat, FVakiot.Contains(33));
}

int32_t TCustomHakuruutu::KysyLaajuustyyppi() {
  return KysyLista(this, 9926, "Valitse laajuustyyppi", kLaajuusTyypit, FVakiot.Contains(34));
}

int32_t TCustomHakuruutu::KysyPaluuarvonTyyppi() {
  // This list offers no user-defined choice, so a negative answer is folded into 0, which
  // KysyParametrit refuses.
  return std::max<int32_t>(0, KysyLista(this, 11558, "Valitse paluuarvon tyyppi", kPaluuarvot, false));
}

// Picks a card from a register named in the parameter string. Returns 0, the same as no choice, if
// the registers are not available or the name is not among them. Without a display form, K2 is
// used.
int32_t TCustomHakuruutu::KysyKortti(const QString& Kanta, const QString& Muoto) {
  TClientKannat* kannat = ClientKannat();
  if (!kannat || !kannat->FindRekByName(Kanta)) return 0;
  return KysyLinkki(LocText(107, QStringLiteral("Valitse kortti")), Kanta, Muoto.isEmpty() ? QStringLiteral("K2") : Muoto,
                    false);
}

// Laskuri selects only the wording: 1 asks for a start date, 2 for an end date, other values for a
// plain date. An empty result means that nothing was given.
QString TCustomHakuruutu::KysyPaivamaara(int32_t Laskuri) {
  const QString kysymys = Laskuri == 1   ? LocText(5963, QStringLiteral("Anna alkupäivä"))
                          : Laskuri == 2 ? LocText(5962, QStringLiteral("Anna loppupäivä"))
                                         : LocText(5964, QStringLiteral("Anna päivämäärä"));
  // Lets the prompt open the field chooser: the shown text goes back through Teksti and the value
  // as the return value.
  auto hakuNappi = [this](QString& Teksti, int Tyyppi) {
    QString arvo;
    KysyKenttaParametriksi(arvo, Teksti, Tyyppi);
    return arvo;
  };
  QString vastaus;
  QByteArray valinta;
  if (!AskTextOptions(kysymys, vastaus, valinta, this, QString(), true, hakuNappi, 4, QString(), -1, false))
    return QString();
  const QString pvm = NormalizePvmText(vastaus);
  // A valid date wins and is returned as its day number in digits. Only then is a chosen option
  // looked at, with its four-character "#OPT" mark cut off; failing both, the text goes back as
  // typed.
  if (!pvm.isEmpty()) return QString::number(static_cast<int32_t>(PvmTextToDate(pvm)));
  if (valinta.startsWith("#OPT")) return QString::fromUtf8(valinta.mid(4));
  return vastaus;
}

QString TCustomHakuruutu::KysyLukuvuosi() {
  auto hakuNappi = [this](QString& Teksti, int Tyyppi) {
    QString arvo;
    KysyKenttaParametriksi(arvo, Teksti, Tyyppi);
    return arvo;
  };
  const int32_t nyt = NykyinenLukuvuosi();
  QString vastaus = QString::number(nyt);
  for (;;) {
    QByteArray valinta;
    if (!AskTextOptions(LocText(6182, QStringLiteral("Valinnan lukuvuosi")), vastaus, valinta, this, QString(), false,
                        hakuNappi, 1, QString(), -1, false))
      return QString();
    bool ok = false;
    const int32_t v = vastaus.trimmed().toInt(&ok);
    // With the current year 2020, the years 2010 to 2030 pass and 2009 is asked again. 0 is let
    // through as a value of its own. Text that is no number skips this test and may still be
    // accepted below as a field code.
    if (ok && v != 0 && std::abs(v - nyt) > 10) continue;
    const QString koodi = valinta.startsWith("#OPT") ? QString::fromUtf8(valinta.mid(4)) : QString();
    if (!koodi.isEmpty() && (koodi.startsWith('F') || koodi.startsWith('K') || koodi.startsWith('V'))) return koodi;
    if (!ok) continue;
    return QString::number(v);
  }
}

QString TCustomHakuruutu::KysyKentta() {
  QString arvo;
  QString naytto;
  // KysyKenttaParametriksi strips the quotes from a constant's value but keeps them in the text
  // shown for type 0, so naytto is what gives a constant away.
  KysyKenttaParametriksi(arvo, naytto, 0);
  // A constant is no field.
  if (arvo.startsWith('"') || naytto.startsWith('"')) arvo.clear();
  return arvo;
}

// Unlike KysyKentta, this makes a window of its own for each call, frees it on return and takes
// the line as it is, without a type test. A cancel gives an empty string.
QString TCustomHakuruutu::KysyVertailuKentta() {
  std::unique_ptr<TCustomHakuruutu> r(LuoApuRuutu());
  r->SetCaption(LocText(7597, QStringLiteral("Valitse vertailutietona käytettävä kenttä")));
  r->SetKanta(FOrigKanta);
  r->SetRuutuTyyppi(rtAakk);
  r->SetHakuRivi(QString());
  r->ShowModal();
  return r->ClickedOk() ? r->HakuRivi() : QString();
}

// Walks the function's parameter-type string and shows one prompt per letter, collecting the
// answers in Params in the same order. The first refused prompt ends the walk with false, and
// Params may then hold part of the answers, so it is usable only when the result is true.
bool TCustomHakuruutu::KysyParametrit(int32_t Numero, QStringList& Params) {
  Params.clear();
  TSelkarKentat* kentat = SelkarKentat();
  // The function is looked up in the register FTilakone is currently in, which need not be
  // FOrigKanta.
  TKanta* kanta = FTilakone->GetNykKanta();
  TKenttaMaaritys* f = kentat && kanta ? kentat->Funktio(kanta, Numero) : nullptr;
  if (!f) return false;
  const QString tyypit = f->Parametrit();
  // A function without parameters succeeds at once; otherwise the result follows the latest
  // prompt.
  bool tulos = tyypit.isEmpty();
  // Two dates in a row are a period: the counter starts from 1, so the first P asks for the start
  // date and the second for the end date. A lone P gets 0 and the plain wording.
  int32_t laskuri = tyypit.contains(QStringLiteral("PP")) ? 1 : 0;
  bool ryhmassa = false;
  bool muotoon = false;
  QString ryhmaKanta;
  QString ryhmaMuoto;
  for (const QChar c : tyypit) {
    // Inside angle brackets the characters are names, not prompt letters. "<Arvosana,L2>" collects
    // the register Arvosana and the display form L2, and the closing bracket opens the picker.
    // Only the first comma separates; later ones belong to the form.
    if (ryhmassa) {
      if (c == u'>') {
        ryhmassa = false;
        const int32_t kortti = KysyKortti(ryhmaKanta, ryhmaMuoto);
        Params.append(QString::number(kortti));
        tulos = kortti > 0;
        if (!tulos) return false;
      } else if (c == u',' && !muotoon) {
        muotoon = true;
      } else if (muotoon) {
        ryhmaMuoto += c;
      } else {
        ryhmaKanta += c;
      }
      continue;
    }
    if (c == u'<') {
      ryhmassa = true;
      muotoon = false;
      ryhmaKanta.clear();
      ryhmaMuoto.clear();
      continue;
    }
    // Stores a card or list number. The user-defined choice -1 becomes a reference to the
    // constant, so a course answered with -1 is stored as "V24". vakio has to match the number the
    // prompt checked in FVakiot.
    auto numero = [&](int32_t n, int32_t vakio) {
      tulos = n > 0 || n == -1;
      if (n == -1)
        Params.append(QStringLiteral("V") + QString::number(vakio));
      else
        Params.append(QString::number(n));
    };
    // An empty answer is a cancel and is not stored.
    auto teksti = [&](const QString& arvo) {
      tulos = !arvo.isEmpty();
      if (tulos) Params.append(arvo);
    };
    switch (c.unicode()) {
      case u'K': numero(KysyKurssi(), 24); break;
      case u'O': numero(KysyOpiskelija(), 25); break;
      case u'T': numero(KysyKurssityyppi(), 26); break;
      case u'M': numero(KysyKeskiarvo(), 27); break;
      case u'A': numero(KysyArvosana(), 28); break;
      case u'S': numero(KysyOpiskelijalaji(), 29); break;
      case u'R': numero(KysyPoissaololuokitus(), 30); break;
      case u'F': numero(KysyRahoitusmuoto(), 31); break;
      case u'C': numero(KysyKoulu(), 32); break;
      case u'L': numero(KysyKeskiarvoTapa(), 33); break;
      case u'Y': numero(KysyLaajuustyyppi(), 34); break;
      case u'B': {
        const int32_t n = KysyPaluuarvonTyyppi();
        tulos = n > 0;
        Params.append(QString::number(n));
        break;
      }
      case u'P': teksti(KysyPaivamaara(laskuri++)); break;
      case u'V': teksti(KysyLukuvuosi()); break;
      case u'X': teksti(KysyKentta()); break;
      case u'Z': teksti(KysyVertailuKentta()); break;
      default:
        // An unknown letter asks nothing and leaves tulos as the previous prompt set it.
        break;
    }
    if (!tulos) return false;
  }
  return tulos;
}
